#pragma once
#include <QByteArray>
#include <QString>

// The national system's sign-in: a challenge from the True API, its data signed
// with the participant's certificate (attached CAdES-BES), the signature posted
// back for a token. The requests work without the national-system window, so
// the main window's first activation can renew the token before it exists.

// True API paths of the sign-in.
inline constexpr char kAuthKeyPath[] = "/api/v3/true-api/auth/key";
inline constexpr char kSimpleSignInPath[] = "/api/v3/true-api/auth/simpleSignIn";
inline constexpr char kAuthCertPath[] = "/api/v3/auth/cert/";

// GET the challenge. Without a connection: status 0, reply empty (the window
// that asked then checks its TLS library).
void GetAuthKey(int &status, QString &reply);
// POST simpleSignIn with AuthUuid and SignResult, and "inn" when inn is not
// empty. Without a connection the reply is emptied and the status left as the
// caller set it.
void SimpleSignIn(int &status, const QString &inn, QString &reply);
// POST the certificate sign-in (the program passes an empty inn). Without a
// connection: status 0, reply empty.
void AuthCert(const QString &inn, int &status, QString &reply);
// POST simpleSignIn + "/" + connection id: the order station's client token.
// Without a connection: status 0, reply empty.
void SuzSignIn(const QString &connectionId, const QString &inn, int &status, QString &reply);

// {"uuid": uuid, "data": signature} and "inn" as the third key when inn is not
// empty, built by the JSON library (every value escaped).
QByteArray SignInBody(const QString &uuid, const QString &signature, const QString &inn);

// A text member of a JSON reply object; empty when the reply is no JSON object
// or the member is missing or not a text.
QString ReplyText(const QString &reply, const char *key);

// Puts "data" and "uuid" of a challenge reply into SignData and AuthUuid.
void TakeChallenge(const QString &reply);

// The order station's client token for a connection: the challenge, its data
// signed by the certificate of thumbprint, the sign-in with the connection id
// and inn (the power-of-attorney INN, or empty). Sets SignData, AuthUuid,
// SignResult and MchdInn on its way. The window that asked shows `message` in
// a message box and puts `error` on its status label.
struct SuzTokenReply {
    QString token;          // empty on any failure
    bool noTrueApi = false; // the challenge got no connection
    QString message;
    QString error;
};
SuzTokenReply RequestSuzToken(const QString &connectionId, const QString &thumbprint, const QString &inn);

// Name in the secret store of the order-station token of a participant.
QString SuzTokenSecretName(const QString &inn);
