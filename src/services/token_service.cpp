#include "services/token_service.h"

#include "core/shared_state.h"
#include "app/windows.h"
#include "services/secret_mask.h"
#include "services/sign_in.h"
#include "core/sign_state.h"
#include "connection/suz_form.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"

#include <QLabel>

namespace {

const QString kCrpt = QStringLiteral("CRPT");
const QString kTokenKey = QStringLiteral("TokenCRPT");
const QString kTokenDate = QStringLiteral("TokenDate");

bool g_renewing = false;

struct RenewingScope {
    RenewingScope() { g_renewing = true; }
    ~RenewingScope() { g_renewing = false; }
};

// The renewal failed: no token in memory or in the settings; TokenExpiry keeps its value.
void DropToken(int status, const QString &reply)
{
    if (status == 400 && SUZ_Form
        && ReplyText(reply, "description").contains(QStringLiteral("Организация не зарегистрирована")))
        SUZ_Form->lbErr->setText(QStringLiteral("(400) Организация не зарегистрирована в ГИС МТ"));
    CurrentToken.clear();
    ForgetStoredToken();
    TIniFile(SettingsFileName()).WriteString(kCrpt, kTokenDate, QString());
}

} // namespace

QString TokenEndText()
{
    return Now().addSecs(10 * 3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:00"));
}

void StoreToken(const QString &token, const QString &tokenDate)
{
    RegisterSecret(token);
    StoreSecret(kTokenKey, token);
    TIniFile ini(SettingsFileName());
    if (ini.ValueExists(kCrpt, kTokenKey))
        ini.DeleteKey(kCrpt, kTokenKey);
    ini.WriteString(kCrpt, kTokenDate, tokenDate);
}

QString LoadStoredToken()
{
    TIniFile ini(SettingsFileName());
    if (ini.ValueExists(kCrpt, kTokenKey)) {
        const QString old = ini.ReadString(kCrpt, kTokenKey, QString());
        ini.DeleteKey(kCrpt, kTokenKey);
        if (!old.isEmpty())
            StoreSecret(kTokenKey, old);
    }
    const QString token = LoadSecret(kTokenKey);
    RegisterSecret(token);
    return token;
}

void ForgetStoredToken()
{
    DeleteSecret(kTokenKey);
    TIniFile ini(SettingsFileName());
    if (ini.ValueExists(kCrpt, kTokenKey))
        ini.DeleteKey(kCrpt, kTokenKey);
}

bool TokenRenewalRunning()
{
    return g_renewing;
}

bool GetTokenCRPT(const QString &thumbprint)
{
    Q_UNUSED(thumbprint); // the certificate is the one of the settings
    if (g_renewing)
        return false;
    RenewingScope renewing;

    MchdInn = TIniFile(SettingsFileName()).ReadString(kCrpt, QStringLiteral("MCHdINN"), QString());
    int status = 0;
    QString reply;
    GetAuthKey(status, reply);
    if (status == 0) {
        ShowMessage(QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет"));
        return false;
    }
    // A refused challenge or a failed signature leaves nothing fit to send:
    // an old uuid and signature would only be refused again.
    if (status != 200) {
        DropToken(status, reply);
        return false;
    }
    TakeChallenge(reply);
    SignResult = SignChallenge(SignData, true);
    if (SignResult.isEmpty()) {
        DropToken(0, QString());
        return false;
    }

    status = 0;
    SimpleSignIn(status, MchdInn, reply);
    const QString token = status == 200 ? ReplyText(reply, "token") : QString();
    if (token.isEmpty()) {
        DropToken(status, reply);
        return false;
    }
    CurrentToken = token;
    TokenExpiry = TokenEndText();
    StoreToken(CurrentToken, TokenExpiry);
    return true;
}
