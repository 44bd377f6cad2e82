/*
 * Renews, stores and drops the national system's token. RenewToken runs challenge, signature and
 * sign-in through the shared sign-in variables, then either keeps the new token or calls
 * DropToken. The token lives in CurrentToken and in the secret store, its end in TokenExpiry and
 * the settings, and the functions here change these together. A flag lets one renewal run at a
 * time.
 */
#include "services/token_service.h"

#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/secret_store.h"
#include "services/detached_sign.h"
#include "services/secret_mask.h"
#include "services/service_texts.h"
#include "services/sign_in.h"

namespace {

// The token's name in the secret store.
const QString kTokenSecret = QStringLiteral("TokenCRPT");
// One token at a time is masked in the logs: a renewed one replaces the old.
const char *const kTokenSlot = "TrueApiToken";

bool g_renewing = false;

// Clears the flag on each way out of RenewToken, exceptions included; left set, it would turn
// later renewals into AlreadyRunning.
struct RenewingScope {
    RenewingScope() { g_renewing = true; }
    ~RenewingScope() { g_renewing = false; }
};

// The renewal failed: no token in memory or in the settings; TokenExpiry keeps its value.
TokenRenewal DropToken(int status, const QString &reply)
{
    CurrentToken.clear();
    ForgetStoredToken();
    TIniFile ini(SettingsFileName());
    WriteSetting(ini, keys::TokenDate, QString());
    if (status == 400 && ReplyText(reply, "description").contains(QStringLiteral("Организация не зарегистрирована")))
        return {TokenRenewal::Outcome::NotRegistered, QStringLiteral("(400) Организация не зарегистрирована в ГИС МТ")};
    return {TokenRenewal::Outcome::Refused, QString()};
}

} // namespace

QString TokenEndText()
{
    // The seconds are a literal 00, so the end is rounded down to the minute: a token obtained at
    // 18:47:32 ends at 04:47:00 the next day.
    return Now().addSecs(10 * 3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:00"));
}

void StoreToken(const QString &token, const QString &tokenDate)
{
    RegisterSecret(token, kTokenSlot);
    StoreSecret(kTokenSecret, token);
    TIniFile ini(SettingsFileName());
    if (SettingExists(ini, keys::TokenCrpt))
        DeleteSetting(ini, keys::TokenCrpt);
    WriteSetting(ini, keys::TokenDate, tokenDate);
}

QString LoadStoredToken()
{
    TIniFile ini(SettingsFileName());
    // The old key is deleted even when its value is empty, so this move happens once; after it the
    // token comes from the secret store alone.
    if (SettingExists(ini, keys::TokenCrpt)) {
        const QString old = ReadSetting(ini, keys::TokenCrpt);
        DeleteSetting(ini, keys::TokenCrpt);
        if (!old.isEmpty())
            StoreSecret(kTokenSecret, old);
    }
    const QString token = LoadSecret(kTokenSecret);
    RegisterSecret(token, kTokenSlot);
    return token;
}

void ForgetStoredToken()
{
    DeleteSecret(kTokenSecret);
    TIniFile ini(SettingsFileName());
    if (SettingExists(ini, keys::TokenCrpt))
        DeleteSetting(ini, keys::TokenCrpt);
}

bool TokenRenewalRunning()
{
    return g_renewing;
}

TokenRenewal RenewToken(const QString &thumbprint, const QString &mchdInn)
{
    // Checked before any shared variable is touched, so a nested call can't replace the uuid or
    // signature the running renewal is about to post.
    if (g_renewing)
        return {TokenRenewal::Outcome::AlreadyRunning, QString()};
    RenewingScope renewing;

    MchdInn = mchdInn;
    int status = 0;
    QString reply;
    GetAuthKey(status, reply);
    if (status == 0)
        return {TokenRenewal::Outcome::NoConnection, kTrueApiUnreachable};
    // A refused challenge or a failed signature leaves nothing fit to send:
    // an old uuid and signature would only be refused again.
    if (status != 200)
        return DropToken(status, reply);
    TakeChallenge(reply);
    const Signature signature = SignAttached(thumbprint, SignData.toUtf8());
    SignResult = signature.text;
    if (signature.result != CadesResult::Ok) {
        // Called for its clean-up only: the outcome returned comes from the signature, so the
        // status and reply passed here don't matter.
        DropToken(0, QString());
        return {signature.result == CadesResult::CertificateNotFound ? TokenRenewal::Outcome::NoCertificate
                                                                     : TokenRenewal::Outcome::SignatureFailed,
                signature.error};
    }

    // SimpleSignIn leaves status alone when there is no connection, so the 200 of the challenge
    // must be cleared first or it would pass for the sign-in's own answer.
    status = 0;
    SimpleSignIn(status, MchdInn, reply);
    const QString token = status == 200 ? ReplyText(reply, "token") : QString();
    if (token.isEmpty())
        return DropToken(status, reply);
    CurrentToken = token;
    // Set before StoreToken, so memory and settings hold the same end time.
    TokenExpiry = TokenEndText();
    StoreToken(CurrentToken, TokenExpiry);
    return {TokenRenewal::Outcome::Renewed, QString()};
}
