// Handlers of the order page whose own files are not written yet. Each group
// moves into its file as it is built.
#include "connection/suz_form.h"

// Order creation.
void TSUZ_Form::btnZakasCreateClick() {}
QString TSUZ_Form::CreateOrders(const QStringList &)
{
    return QStringLiteral("Error");
}
void TSUZ_Form::PostOrder(int &, QString &reply)
{
    reply.clear();
}
QString TSUZ_Form::OrderTemplateId() const
{
    return QString();
}

// Order list, status and readiness.
void TSUZ_Form::btnStatusClick() {}
void TSUZ_Form::btnAccessClick() {}
void TSUZ_Form::FillStatusFilter() {}
void TSUZ_Form::cbStatusZakazSelect() {}
void TSUZ_Form::GetOrderProducts(const QString &, int &, QString &reply)
{
    reply.clear();
}
void TSUZ_Form::FillOrderLineAttributes() {}
void TSUZ_Form::tmZakazTimer() {}
void TSUZ_Form::tmr2Timer() {}

// Catalogue cards.
void TSUZ_Form::InfoOneTovarGS1(const QString &, int) {}
void TSUZ_Form::sbSearchGtinClick() {}
