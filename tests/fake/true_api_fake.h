#pragma once
#include "fake/fake_services.h"
#include "fake/test_ca.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Canned True API sign-in replies for the fake service.
namespace TrueApiFake {

// The challenge: {"uuid": uuid, "data": data}.
FakeService::Reply Challenge(const QString &uuid, const QString &data);
// A sign-in accepted: {"token": token}.
FakeService::Reply Token(const QString &token);
// The certificate sign-in accepted, with the power-of-attorney part.
FakeService::Reply CertToken(const QString &token, bool mchdUser,
                             const QList<QPair<QString, QString>> &organisations = {});
// A sign-in refused: {"error_message": ..., "description": ...} (description left out when empty).
FakeService::Reply Refusal(int status, const QString &errorMessage, const QString &description = QString());

// Answers the challenge with uuid and data, simpleSignIn (with and without a
// connection id) with token and the certificate sign-in with certToken.
void AnswerSignIn(FakeService &fake, const QString &token, const QString &certToken = QString(),
                  const QString &uuid = QStringLiteral("uuid-1"), const QString &data = QStringLiteral("challenge-1"));

// A personal certificate of the test CA with its key in a certificate store
// folder of its own.
class SignerStore
{
public:
    // Subject fields as for CertificateRequest.
    explicit SignerStore(const QList<QPair<QString, QString>> &subject);
    ~SignerStore();
    QString Folder() const;
    QString Thumbprint() const { return m_thumbprint; }
    // Settings lines that point the True API and the suggestion service at the
    // fake, trust the test CA and name the store: "[Hosts]...\n[Crypto]...\n".
    QString Settings(const FakeService &fake) const;

private:
    struct Dir;
    std::unique_ptr<Dir> m_dir;
    TestCertificate m_cert;
    QString m_thumbprint;
};

// Puts the store's certificate into the national-system window's lists, selected,
// as the listing leaves them for a certificate of "ООО "Ромашка"".
void ChooseSignerCertificate(const SignerStore &store);

// What an attached CMS signature holds, when it verifies against the test CA
// (chain included in the signature); a null array otherwise.
QByteArray SignedContent(const QString &base64);

// A member of a JSON request body as text; the keys of the body in order.
QString BodyText(const QByteArray &body, const char *key);
QStringList BodyKeys(const QByteArray &body);

} // namespace TrueApiFake
