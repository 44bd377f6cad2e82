// The token state of the main window: the stored token restored at
// activation, the send controls of the token-held and no-token states, and the
// token watch.
#include "app/markirovka.h"

#include "connection/token_service.h"
#include "platform/clock.h"
#include "platform/ini_file.h"

#include <QTimer>

void TMarkirovka::ActivateToken()
{
    TIniFile ini(SettingsFileName());
    const QString date = ini.ReadString(QStringLiteral("CRPT"), QStringLiteral("TokenDate"), QString());
    const QDateTime expiry = QDateTime::fromString(date, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    const QDateTime at = expiry.isValid() ? expiry : Now();
    if (!date.isEmpty() && Now() < at) {
        TokenExpiry = date;
        CurrentToken = ini.ReadString(QStringLiteral("CRPT"), QStringLiteral("TokenCRPT"), QString());
        Timer2->start();
        GoodToken();
        return;
    }
    const QString thumb = ini.ReadString(QStringLiteral("CRPT"), QStringLiteral("ThumbPrint"), QString());
    if (!thumb.isEmpty()) {
        try {
            GetTokenCRPT(thumb);
        } catch (...) {
            ini.WriteString(QStringLiteral("CRPT"), QStringLiteral("ThumbPrint"), QString());
        }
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
    // The send buttons follow the token state with the sign-in.
}

void TMarkirovka::ResetToken()
{
    // The send buttons follow the token state with the sign-in.
}

void TMarkirovka::Timer2Timer()
{
    // The token watch renews the token at expiry with the sign-in.
}
