// The EDO document viewer.
#include "edo/edo_viewer.h"

#include "widgets/form_builder.h"

#include <QLineEdit>

using namespace ui;

Tfrm_EDO::Tfrm_EDO(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_EDO"));
    Make(edEDO_id, "edEDO_id", this);
    edEDO_id->hide();
}

void Tfrm_EDO::ReadEDOString(const QString &) { }
