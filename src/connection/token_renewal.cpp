// The window side of the national-system token and the order-station token:
// the settings and the chosen certificate go in, what went wrong is shown.
#include "connection/suz_form.h"

#include "connection/shell_links.h"
#include "connection/true_api_page.h"
#include "core/settings_keys.h"
#include "orders/order_station_page.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/sign_in.h"
#include "services/token_service.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

bool GetTokenCRPT(const QString &thumbprint)
{
    Q_UNUSED(thumbprint); // the certificate is the one of the settings
    TIniFile ini(SettingsFileName());
    const TokenRenewal renewal = RenewToken(ReadSetting(ini, keys::ThumbPrint), ReadSetting(ini, keys::MchdInn));
    switch (renewal.outcome) {
    case TokenRenewal::Outcome::Renewed:
    case TokenRenewal::Outcome::AlreadyRunning:
    case TokenRenewal::Outcome::Refused: break;
    case TokenRenewal::Outcome::NoConnection:
        if (SUZ_Form)
            SUZ_Form->CheckDll();
        ShowMessage(renewal.text);
        break;
    case TokenRenewal::Outcome::NoCertificate: ShowMessage(renewal.text); break;
    case TokenRenewal::Outcome::NotRegistered:
        if (SUZ_Form)
            SUZ_Form->lbErr->setText(renewal.text);
        break;
    case TokenRenewal::Outcome::SignatureFailed:
        // Before the window exists nothing else would tell the user.
        if (SUZ_Form)
            SUZ_Form->lbErr->setText(renewal.text);
        else
            ShowMessage(renewal.text);
        break;
    }
    return renewal.renewed();
}

QString TSUZ_Form::GetSuzToken()
{
    lbErr->clear();
    TPlatformIniFile ini(SettingsFileName());
    const SuzTokenReply reply = RequestSuzToken(tsSUZ->edIdConnect->text(), TabSheet2->cmbThumbprint->currentText(),
                                                ReadSetting(ini, keys::MchdInn));
    if (reply.noTrueApi)
        CheckDll();
    if (!reply.message.isEmpty())
        ShowMessage(reply.message);
    if (!reply.error.isEmpty())
        lbErr->setText(reply.error);
    return reply.token;
}
