/*
 * Scripts the sign-in replies of the True API on a fake service and takes apart what a client
 * sends back. AnswerSignIn registers the challenge and token replies, while a SignerStore supplies
 * a certificate from the shared TestCa and the settings text that points a client at the fake.
 * SignedContent then recovers the data a client signed, and BodyText and BodyKeys read fields out
 * of recorded JSON bodies.
 */
#include "fake/true_api_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/test_ca.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509.h>

namespace TrueApiFake {

using JsonReplyFake::Json;

namespace {

QByteArray Dump(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

} // namespace

FakeService::Reply Challenge(const QString &uuid, const QString &data)
{
    nlohmann::ordered_json json;
    json["uuid"] = uuid.toStdString();
    json["data"] = data.toStdString();
    return Json(200, Dump(json));
}

FakeService::Reply Token(const QString &token)
{
    nlohmann::ordered_json json;
    json["token"] = token.toStdString();
    return Json(200, Dump(json));
}

FakeService::Reply CertToken(const QString &token, bool mchdUser, const QList<QPair<QString, QString>> &organisations)
{
    nlohmann::ordered_json json;
    json["token"] = token.toStdString();
    json["mchdUser"] = mchdUser;
    // Created as an array up front, so an empty list is sent as [] and not null.
    json["organisations"] = nlohmann::ordered_json::array();
    // A braced list of string-keyed pairs becomes a JSON object, so each element is {"fullName":
    // ..., "inn": ...}.
    for (const auto &[fullName, inn] : organisations)
        json["organisations"].push_back({{"fullName", fullName.toStdString()}, {"inn", inn.toStdString()}});
    return Json(200, Dump(json));
}

FakeService::Reply Refusal(int status, const QString &errorMessage, const QString &description)
{
    nlohmann::ordered_json json;
    json["error_message"] = errorMessage.toStdString();
    // An empty description leaves the key out altogether instead of sending an empty string.
    if (!description.isEmpty())
        json["description"] = description.toStdString();
    return Json(status, Dump(json));
}

// simpleSignIn is registered twice, bare and with a further path segment, and both give token. An
// empty certToken makes the certificate sign-in return token as well, so a test that doesn't care
// about the difference can leave it empty.
void AnswerSignIn(FakeService &fake, const QString &token, const QString &certToken, const QString &uuid,
                  const QString &data)
{
    fake.Answer(QStringLiteral("GET"), QStringLiteral("/api/v3/true-api/auth/key"), Challenge(uuid, data));
    fake.Answer(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/auth/simpleSignIn"), Token(token));
    fake.Answer(QStringLiteral("POST"), QStringLiteral("/api/v3/true-api/auth/simpleSignIn/*"), Token(token));
    fake.Answer(QStringLiteral("POST"), QStringLiteral("/api/v3/auth/cert/"),
                CertToken(certToken.isEmpty() ? token : certToken, false));
}

// Owns the folder that Folder() and Settings() name; both go stale once the SignerStore is
// destroyed.
struct SignerStore::Dir {
    QTemporaryDir dir;
};

SignerStore::SignerStore(const QList<QPair<QString, QString>> &subject) : m_dir(std::make_unique<Dir>())
{
    CertificateRequest request;
    request.subject = subject;
    m_cert = TestCa::Instance().Issue(request);
    m_thumbprint =
        QString::fromLatin1(QCryptographicHash::hash(m_cert.CertDer(), QCryptographicHash::Sha1).toHex().toUpper());
    QFile file(m_dir->dir.filePath(QStringLiteral("signer.pem")));
    // Certificate and unencrypted key share one file, so the key can be used without a password.
    if (file.open(QIODevice::WriteOnly))
        file.write(m_cert.CertPem() + m_cert.KeyPem());
}

SignerStore::~SignerStore() = default;

QString SignerStore::Folder() const
{
    return m_dir->dir.path();
}

QString SignerStore::Settings(const FakeService &fake) const
{
    return QStringLiteral("[Hosts]\nTrueApi=") + fake.Host() + QStringLiteral("\nSuggestion=") + fake.Host()
           + QStringLiteral("\nExtraCA=") + TestCaPemPath() + QStringLiteral("\n[Crypto]\nCertStore=") + Folder()
           + QStringLiteral("\n");
}

// A null result means not verified: bad base64, no CMS, a signer outside the test CA or a detached
// signature, since no content is passed in. Unlike TrueApiDocsFake::VerifyCms this leaves the date
// check on, so an expired signer fails too.
QByteArray SignedContent(const QString &base64)
{
    const QByteArray der = QByteArray::fromBase64(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    CMS_ContentInfo *cms = der.isEmpty() ? nullptr : d2i_CMS_ContentInfo(nullptr, &p, long(der.size()));
    if (!cms)
        return QByteArray();
    X509_STORE *store = X509_STORE_new();
    X509_STORE_add_cert(store, TestCa::Instance().CaCert());
    BIO *out = BIO_new(BIO_s_mem());
    QByteArray content;
    if (CMS_verify(cms, nullptr, store, nullptr, out, CMS_BINARY) == 1) {
        char *data = nullptr;
        const long len = BIO_get_mem_data(out, &data);
        content = QByteArray(data, int(len));
        // An empty memory BIO can give a null pointer and thus a null array. Replacing it with an
        // empty non-null one keeps "verified, zero bytes" apart from "not verified".
        if (content.isNull())
            content = QByteArray("");
    }
    BIO_free(out);
    X509_STORE_free(store);
    CMS_ContentInfo_free(cms);
    ERR_clear_error();
    return content;
}

QString BodyText(const QByteArray &body, const char *key)
{
    // With exceptions off, a parse error gives a discarded value, which fails is_object() below.
    // contains() has to come before json[key], as a const object must not be indexed by a missing
    // key. For {"type": 5} the result is a null string, because 5 isn't text.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
    if (!json.is_object() || !json.contains(key) || !json[key].is_string())
        return QString();
    return QString::fromStdString(json[key].get<std::string>());
}

// ordered_json keeps the keys as sent: {"b":1,"a":2} gives b, a, where plain nlohmann::json would
// sort them. A body that isn't a JSON object gives an empty list.
QStringList BodyKeys(const QByteArray &body)
{
    QStringList keys;
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
    if (json.is_object())
        for (const auto &[key, value] : json.items())
            keys << QString::fromStdString(key);
    return keys;
}

} // namespace TrueApiFake
