/*
 * Trades a signed challenge for a token. GetAuthKey fetches the challenge, TakeChallenge puts its
 * data and uuid into shared variables, the data is signed into SignResult, and one of three
 * sign-in calls posts uuid and signature back. Those calls read the shared variables and not
 * parameters, so the steps must run in this order and two sign-ins must not interleave.
 * RequestSuzToken runs the whole chain for the order station and sorts failures into a message or
 * an error text.
 */
#include "services/sign_in.h"

#include "core/sign_state.h"
#include "services/detached_sign.h"
#include "services/json_reply.h"
#include "services/secret_mask.h"
#include "services/service_texts.h"
#include "services/web_request.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

// The order station's sign-in is built here as well, so it goes to the True API host and not to
// the station's.
WebRequest SignInRequest(const QString &path, const QByteArray &body, WebRequest::Log log)
{
    WebRequest r;
    r.service = Service::TrueApi;
    r.method = QStringLiteral("POST");
    r.path = path;
    r.body = body;
    r.keepAlive = 100;
    r.log = log;
    return r;
}

void Post(WebRequest r, int &status, QString &reply, bool leaveStatus)
{
    const WebReply answer = SendRequest(r);
    // Status 0 means there was no connection. With leaveStatus the caller's own value stays, so a
    // caller that wants to notice this must set status to 0 beforehand.
    if (answer.status == 0) {
        reply.clear();
        if (!leaveStatus)
            status = 0;
        return;
    }
    status = answer.status;
    reply = answer.text;
}

} // namespace

void GetAuthKey(int &status, QString &reply)
{
    WebRequest r;
    r.service = Service::TrueApi;
    r.method = QStringLiteral("GET");
    r.path = QString::fromLatin1(kAuthKeyPath);
    // A GET without a body has no body type: none is sent, and the log line
    // reads "Content-Type: " with nothing after it.
    r.contentType.clear();
    r.keepAlive = 100;
    r.log = WebRequest::Log::WhenFileExists;
    const WebReply answer = SendRequest(r);
    status = answer.status;
    reply = answer.status == 0 ? QString() : answer.text;
}

void SimpleSignIn(int &status, const QString &inn, QString &reply)
{
    WebRequest r = SignInRequest(QString::fromLatin1(kSimpleSignInPath), SignInBody(AuthUuid, SignResult, inn),
                                 WebRequest::Log::WhenFileExists);
    r.logAfterHeaders = QString::fromUtf8(r.body);
    Post(r, status, reply, true);
}

void AuthCert(const QString &inn, int &status, QString &reply)
{
    WebRequest r = SignInRequest(QString::fromLatin1(kAuthCertPath), SignInBody(AuthUuid, SignResult, inn),
                                 WebRequest::Log::WhileSwitchOn);
    r.logAfterHeaders = QString::fromUtf8(r.body);
    Post(r, status, reply, false);
}

void SuzSignIn(const QString &connectionId, const QString &inn, int &status, QString &reply)
{
    // The id comes from the settings: it stays one path segment whatever it holds.
    const QString path = QString::fromLatin1(kSimpleSignInPath) + QLatin1Char('/')
                         + QString::fromLatin1(QUrl::toPercentEncoding(connectionId));
    WebRequest r = SignInRequest(path, SignInBody(AuthUuid, SignResult, inn), WebRequest::Log::WhileSwitchOn);
    r.logAfterHeaders = QStringLiteral("Body: ") + QString::fromUtf8(r.body);
    Post(r, status, reply, false);
}

QByteArray SignInBody(const QString &uuid, const QString &signature, const QString &inn)
{
    // ordered_json writes the keys as inserted: uuid, data, inn. The plain json type would sort
    // them by name, data first.
    nlohmann::ordered_json body;
    body["uuid"] = uuid.toStdString();
    body["data"] = signature.toStdString();
    if (!inn.isEmpty())
        body["inn"] = inn.toStdString();
    return QByteArray::fromStdString(body.dump());
}

QString ReplyText(const QString &reply, const char *key)
{
    const nlohmann::json json = ParseReply(reply);
    if (!json.is_object())
        return QString();
    const auto it = json.find(key);
    // The type is checked before get, which throws on a value that is not a string: {"token": 5}
    // gives an empty text.
    if (it == json.end() || !it->is_string())
        return QString();
    return QString::fromStdString(it->get<std::string>());
}

void TakeChallenge(const QString &reply)
{
    // A member missing from the reply empties its variable, so nothing of an earlier challenge is
    // left to be signed or sent.
    SignData = ReplyText(reply, "data");
    AuthUuid = ReplyText(reply, "uuid");
}

SuzTokenReply RequestSuzToken(const QString &connectionId, const QString &thumbprint, const QString &inn)
{
    SuzTokenReply out;
    int status = 0;
    QString reply;
    GetAuthKey(status, reply);
    if (status == 0) {
        out.noTrueApi = true;
        out.message = kTrueApiNoAnswer;
        SignData.clear();
        AuthUuid.clear();
        return out;
    }
    if (reply.isEmpty()) {
        SignData.clear();
        AuthUuid.clear();
        return out;
    }
    if (status != 200) {
        out.error = reply;
        return out;
    }
    TakeChallenge(reply);
    const Signature signature = SignAttached(thumbprint, SignData.toUtf8());
    // SuzSignIn builds its body from the shared AuthUuid and SignResult, so both must be set
    // before it is called.
    SignResult = signature.text;
    // Without a signature the sign-in can only be refused: say why instead.
    if (signature.result == CadesResult::CertificateNotFound) {
        out.message = signature.error;
        return out;
    }
    if (signature.result != CadesResult::Ok) {
        out.error = signature.error;
        return out;
    }

    MchdInn = inn;
    status = 0;
    SuzSignIn(connectionId, MchdInn, status, reply);
    if (status == 0) {
        out.error = QStringLiteral("Станция управления заказами (СУЗ) не доступна или отсутствует интернет");
        return out;
    }
    if (status == 200) {
        // A 200 reply without a text token leaves out.token empty and sets no error, so a caller
        // must test the token itself.
        out.token = ReplyText(reply, "token");
        RegisterSecret(out.token);
        return out;
    }
    // Only a 400 gets a text here; a refusal with another status returns with token, message and
    // error all empty.
    if (status == 400) {
        if (ReplyText(reply, "description").contains(QStringLiteral("Организация не зарегистрирована")))
            out.error = QStringLiteral("Ошибка (400) Организация не зарегистрирована в ГИС МТ");
        else
            out.error = ReplyText(reply, "error_message");
    }
    return out;
}

QString SuzTokenSecretName(const QString &inn)
{
    // The INN is part of the name, so tokens of several participants are kept side by side.
    return QStringLiteral("SuzToken_") + inn;
}
