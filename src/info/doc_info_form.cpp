// "Информация о документе": the window, its layout and its rendering.
#include "info/doc_info_form.h"

TfrmDoc_info::TfrmDoc_info(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDoc_info"));
    BuildUi();
}

// Filled in by the window's own change.
void TfrmDoc_info::BuildUi() { }
void TfrmDoc_info::FormActivate() { }
void TfrmDoc_info::SpeedButton2Click() { }
void TfrmDoc_info::rb1Click() { }
void TfrmDoc_info::rb2Click() { }
void TfrmDoc_info::SpeedButton1Click()
{
    close();
}
void TfrmDoc_info::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
}
