// The token state of the main window: the stored token restored or renewed at
// activation, the send controls of the token-held and no-token states, and the
// token watch.
#include "app/markirovka.h"

#include "connection/core/suz_text.h"
#include "connection/national_system.h"
#include "core/settings_keys.h"
#include "core/sign_state.h"
#include "documents/volume_sort_panel.h"
#include "pages/shell_page.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/exchange_log.h"
#include "services/token_service.h"
#include "services/web_request.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Whether the end a settings or token date names still lies ahead; an
// unreadable one counts as now, so it has come.
bool Ahead(const QString &text)
{
    const std::optional<QDateTime> at = ReadDateTime(text);
    return at && Now() < *at;
}

} // namespace

void TMarkirovka::ActivateToken()
{
    TIniFile ini(SettingsFileName());
    const QString date = ReadSetting(ini, keys::TokenDate);
    if (!date.isEmpty() && Ahead(date)) {
        const QString token = LoadStoredToken();
        // A date without its token (a secret store that kept it for one run
        // only) is no token: it is renewed below.
        if (!token.isEmpty()) {
            TokenExpiry = date;
            CurrentToken = token;
            Timer2->start();
            GoodToken();
            return;
        }
    }

    // One attempt per activation, none while a request or a renewal runs, and
    // none right after a failed one: its message box closing activates the
    // window again.
    const bool skip = m_skipNextRenewal || WebBusy() || TokenRenewalRunning();
    m_skipNextRenewal = false;
    const QString thumbprint = ReadSetting(ini, keys::ThumbPrint);
    if (!thumbprint.isEmpty() && !skip) {
        bool renewed = false;
        try {
            renewed = GetTokenCRPT(thumbprint);
        } catch (const EExchangeLogError &e) {
            // The renewal stopped at its exchange log, which says why: the
            // certificate is not to blame and stays chosen.
            ShowMessage(e.UserMessage());
        } catch (...) {
            WriteSetting(ini, keys::ThumbPrint, QString());
        }
        m_skipNextRenewal = !renewed;
    }
    if (!CurrentToken.isEmpty()) {
        Timer2->start();
        GoodToken();
    } else {
        Timer2->stop();
        ResetToken();
    }
}

void TMarkirovka::GoodToken()
{
    if (!sgKod->Cells(1, 0).trimmed().isEmpty()) {
        btnCheck->show();
        btnCheckGS->show();
        N9->setVisible(true);
    } else {
        btnCheck->hide();
        btnCheckGS->hide();
    }

    TokenOk = true;

    ApplyTokenToPages(true);
}

void TMarkirovka::ApplyTokenToPages(bool held)
{
    TokenView view;
    view.held = held;
    view.codes = !sgKod->Cells(1, 0).trimmed().isEmpty();
    view.volumeSortRows = !pOSU->sgOSU->Cells(2, 1).trimmed().isEmpty();
    for (ShellPage *page : ShellPages())
        page->ApplyToken(view);
}

void TMarkirovka::ResetToken()
{
    btnCheck->hide();
    btnCheckGS->hide();
    N9->setVisible(false);

    ApplyTokenToPages(false);

    CurrentToken.clear();
    TokenExpiry.clear();
    TokenOk = false;

    ForgetStoredToken();
    TIniFile ini(SettingsFileName());
    if (SettingExists(ini, keys::TokenDate))
        DeleteSetting(ini, keys::TokenDate);
}

void TMarkirovka::Timer2Timer()
{
    // A renewal waits for its reply or for a message of its own: the next
    // tick comes soon enough.
    if (WebBusy() || TokenRenewalRunning() || QApplication::activeModalWidget())
        return;
    if (!TokenExpiry.isEmpty() && Ahead(TokenExpiry))
        return;
    TIniFile ini(SettingsFileName());
    const QString thumbprint = ReadSetting(ini, keys::ThumbPrint);
    if (thumbprint.isEmpty()) {
        ResetToken();
        return;
    }
    try {
        GetTokenCRPT(thumbprint);
    } catch (...) {
        // The state follows the token as the renewal left it.
    }
    if (!CurrentToken.isEmpty())
        GoodToken();
    else
        ResetToken();
}
