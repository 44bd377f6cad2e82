// A new outgoing УПД built from the main window's code table or volume-sort table.
#include "edo/edo_out_form.h"

void TEDO_OutForm::BuildNewUpd() { }

void TEDO_OutForm::FillNamesFromCisInfo(const QByteArray &) { }

QString TEDO_OutForm::NkGoodNameByGtin(const QString &)
{
    return QString();
}
