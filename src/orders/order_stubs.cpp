// Handlers of the order page whose own files are not written yet. Each group
// moves into its file as it is built.
#include "connection/suz_form.h"

// New-order form.
void TSUZ_Form::SetOrderKindLists() {}
void TSUZ_Form::cbMetodChange() {}
void TSUZ_Form::actionAddGtinZakazExecute() {}
void TSUZ_Form::cbTipKMSelect() {}
void TSUZ_Form::cbShortClick() {}
void TSUZ_Form::edQuantityExit() {}
void TSUZ_Form::sgNewDblClick() {}
void TSUZ_Form::sgNewClick() {}
void TSUZ_Form::edFIOChange() {}
void TSUZ_Form::edProdInnExit() {}
void TSUZ_Form::cbSposobKMChange() {}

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

// Order tables, search and deleting lines.
void TSUZ_Form::sbOpenXlsClick() {}
bool TSUZ_Form::OpenXLSX_Suz(const QString &)
{
    return false;
}
void TSUZ_Form::LoadCsvOrderFile(const QString &) {}
void TSUZ_Form::LoadCsvToZakazGrid(const QString &) {}
void TSUZ_Form::sbSaveGtinXlsClick() {}
void TSUZ_Form::sbSearchClick() {}
void TSUZ_Form::cbSearchDropDown() {}
void TSUZ_Form::sbDelStringClick() {}
void TSUZ_Form::MenuItem1Click() {}
void TSUZ_Form::DeleteARow(StringGrid *, int) {}
void TSUZ_Form::sbClearZClick() {}
