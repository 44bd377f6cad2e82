#include "services/sign_in.h"

#include "app/windows.h"
#include "services/secret_mask.h"
#include "services/service_hosts.h"
#include "core/sign_state.h"
#include "connection/suz_form.h"
#include "services/web_request.h"
#include "platform/cades.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

const QString kCrpt = QStringLiteral("CRPT");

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
    r.keepAlive = 100;
    r.log = WebRequest::Log::WhenFileExists;
    const WebReply answer = SendRequest(r);
    status = answer.status;
    reply = answer.status == 0 ? QString() : answer.text;
    if (status == 0 && SUZ_Form)
        SUZ_Form->CheckDll();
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
    nlohmann::ordered_json body;
    body["uuid"] = uuid.toStdString();
    body["data"] = signature.toStdString();
    if (!inn.isEmpty())
        body["inn"] = inn.toStdString();
    return QByteArray::fromStdString(body.dump());
}

QString ReplyText(const QString &reply, const char *key)
{
    const nlohmann::json json = nlohmann::json::parse(reply.toStdString(), nullptr, false);
    if (!json.is_object())
        return QString();
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string())
        return QString();
    return QString::fromStdString(it->get<std::string>());
}

void TakeChallenge(const QString &reply)
{
    SignData = ReplyText(reply, "data");
    AuthUuid = ReplyText(reply, "uuid");
}

QString SignChallenge(const QString &data, bool thumbprintFromSettings)
{
    if (SUZ_Form)
        return SUZ_Form->CreateSignTached(data, thumbprintFromSettings);
    const QString thumbprint =
        TPlatformIniFile(SettingsFileName()).ReadString(kCrpt, QStringLiteral("ThumbPrint"), QString());
    QString signature;
    QString error;
    // Signed as the window signs it: UTF-8 bytes, the vendor's time-stamp
    // address with the signer (a BES signature carries no stamp).
    const QString tsa = QStringLiteral("http://") + ServiceHost(Service::TimeStamp) + QStringLiteral("/tsp/tsp.srf");
    switch (CadesSign(thumbprint, data.toUtf8(), false, tsa, signature, error)) {
    case CadesResult::Ok:
        return signature;
    case CadesResult::CertificateNotFound:
        ShowMessage(QStringLiteral("Не найден сертификат, сохраненный в настройках. Настройте связь заново."));
        return QString();
    case CadesResult::Failed:
        ShowMessage(error);
        return QString();
    }
    return QString();
}

QString GetSuzToken()
{
    if (!SUZ_Form)
        return QString();
    QLabel *lbErr = SUZ_Form->lbErr;
    lbErr->clear();

    int status = 0;
    QString reply;
    GetAuthKey(status, reply);
    if (status == 0) {
        ShowMessage(QStringLiteral("Сервер честного знака не отвечает или отсутствует интернет"));
        SignData.clear();
        AuthUuid.clear();
        return QString();
    }
    if (reply.isEmpty()) {
        SignData.clear();
        AuthUuid.clear();
        return QString();
    }
    if (status != 200) {
        lbErr->setText(reply);
        return QString();
    }
    TakeChallenge(reply);
    SignResult = SignChallenge(SignData, false);
    // Without a signature the sign-in can only be refused: the signing has
    // said why.
    if (SignResult.isEmpty())
        return QString();

    MchdInn = TPlatformIniFile(SettingsFileName()).ReadString(kCrpt, QStringLiteral("MCHdINN"), QString());
    status = 0;
    SuzSignIn(SUZ_Form->edIdConnect->text(), MchdInn, status, reply);
    if (status == 0) {
        lbErr->setText(QStringLiteral("Станция управления заказами (СУЗ) не доступна или отсутствует интернет"));
        return QString();
    }
    if (status == 200) {
        const QString token = ReplyText(reply, "token");
        RegisterSecret(token);
        return token;
    }
    if (status == 400) {
        if (ReplyText(reply, "description").contains(QStringLiteral("Организация не зарегистрирована")))
            lbErr->setText(QStringLiteral("Ошибка (400) Организация не зарегистрирована в ГИС МТ"));
        else
            lbErr->setText(ReplyText(reply, "error_message"));
    }
    return QString();
}

QString SuzTokenSecretName(const QString &inn)
{
    return QStringLiteral("SuzToken_") + inn;
}
