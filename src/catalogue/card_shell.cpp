// The card form's shell: its life (creation, show, activation, close), the header and
// the settings tab with the participant's settings.
#include "catalogue/card_form.h"

#include <QCloseEvent>
#include <QShowEvent>

void CardForm::BuildSettingsTab() { }

void CardForm::ConnectShell() { }

void CardForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}

void CardForm::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}

bool CardForm::event(QEvent *event)
{
    return QDialog::event(event);
}

void CardForm::FormCreate()
{
    CardTableMode = QStringLiteral("AL");
}
void CardForm::FormShow() { }
void CardForm::FormActivate() { }
void CardForm::FormClose() { }
void CardForm::FormDestroy() { }
void CardForm::sbSettingsGSClick() { }
void CardForm::cboxApiKeyClick() { }
void CardForm::PageControl1Change() { }
void CardForm::sbDefaultGSClick() { }
void CardForm::sbSaveGSClick() { }
