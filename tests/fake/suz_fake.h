#pragma once
#include "fake/fake_services.h"

#include <QString>

// The order station (СУЗ) on the fake service: the participant's connection and
// the answers every order-station test starts from.
namespace SuzFake {

extern const QString kInn;          // the participant's INN
extern const QString kConnectionId; // 36 characters
extern const QString kOmsId;
extern const QString kClientToken;

// Settings lines for the participant's section: the connection id, the omsId and
// a client-token end one hour after now (the token itself is a secret: see
// StoreClientToken).
QString ConnectionSettings(const QDateTime &now);
// Puts the client token into the secret store as the connection check keeps it.
void StoreClientToken();
// GET /api/v3/ping answered 200, so the connection check passes without a renewal.
void AnswerPing(FakeService &fake);

// A refusal in the station's form: {"globalErrors":[{"error":text}],"success":false}.
FakeService::Reply GlobalError(int status, const QString &error);

} // namespace SuzFake
