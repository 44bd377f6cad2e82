// Handlers of the order page whose own files are not written yet. Each group
// moves into its file as it is built.
#include "connection/suz_form.h"

// Closing and annulment.
void TSUZ_Form::CloseSubOrder(const QString &, const QString &, int &, QString &reply)
{
    reply.clear();
}
void TSUZ_Form::CloseOrder(const QString &, int &, QString &reply)
{
    reply.clear();
}
void TSUZ_Form::DeleteOrderDocument(const QString &, int &, QString &reply)
{
    reply.clear();
}
void TSUZ_Form::pmCloseZClick() {}
void TSUZ_Form::DelStringClick() {}
void TSUZ_Form::nSignZakazClick() {}
void TSUZ_Form::sbClozeAllZakazClick() {}

// Catalogue cards.
void TSUZ_Form::InfoOneTovarGS1(const QString &, int) {}
void TSUZ_Form::sbSearchGtinClick() {}
