#pragma once
#include "fake/fake_services.h"
#include "fake/test_ca.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Certificate stores, document replies of the True API and replies of the
// suggestion service, for the signing, sender and company look-up tests.
namespace TrueApiDocsFake {

using Subject = QList<QPair<QString, QString>>;

// A certificate store folder of its own, filled with personal certificates
// issued by the test CA.
class CertificateFolder
{
public:
    CertificateFolder();
    ~CertificateFolder();
    QString Path() const;
    // Certificate and key as "<name>.pem"; the thumbprint. Invalid dates take
    // the test CA's defaults.
    QString Add(const QString &name, const Subject &subject, const QDateTime &notAfter = {},
                const QDateTime &notBefore = {});
    // The key encrypted with a password, so using it asks for the PIN.
    QString AddLocked(const QString &name, const Subject &subject, const QByteArray &password);

private:
    struct Dir;
    std::unique_ptr<Dir> m_dir;
};

QString Thumbprint(const TestCertificate &c);

// Settings lines pointing the True API and the suggestion service at the fake,
// trusting the test CA, and naming the certificate store.
QString HostSettings(const FakeService &fake, const QString &storeFolder);

// A CMS signature checked by OpenSSL against the test CA (validity dates not
// looked at): whether it verifies, what an attached one holds, who signed.
struct CmsCheck {
    bool ok = false;
    bool detached = false;
    QByteArray content;
    QString signerThumbprint;
};
CmsCheck VerifyCms(const QString &base64, const QByteArray &detachedContent = QByteArray());

// True API replies.
FakeService::Reply Created(const QString &id); // 201, the id as plain text
// A refused document: the status with {"error_message": text}.
FakeService::Reply Refused(int status, const QString &errorMessage);
// A document information reply {"status", "errors"}, optionally inside brackets.
FakeService::Reply DocInfo(const QString &status, const QStringList &errors, bool asArray = false);

// The document endpoint (POST) of the True API.
extern const QString kCreatePath;
// The document endpoint answers the documents to come in turn, replies[0] the next one, then
// `then` every one after them (replies queued before still come first).
void AnswerDocuments(FakeService &fake, const QList<FakeService::Reply> &replies, const FakeService::Reply &then);

// A document as the fake received it at the document endpoint, its detached signature
// checked against the document.
struct SentDocument {
    QString type;
    QByteArray document;
    CmsCheck signature;
};
QList<SentDocument> SentDocuments(const FakeService &fake);

// Suggestion service replies (application/xml).
FakeService::Reply Xml(const QByteArray &body, int status = 200);
FakeService::Reply Party(const QString &shortWithOpf, const QString &fullWithOpf);

// The True API keeping the documents it is sent: each one created gets the id "doc-<n>" (201),
// and its information (GET /api/v4/true-api/doc/<id>/info) answers it processed: its number,
// type and the status CHECKED_OK; an id it did not give is not found (404, "Документ не найден
// в ГИС МТ"). `filed` is called on the server thread with each document taken, before its reply
// leaves, so a documents list can show it.
struct FiledDocument {
    QString id;
    QString type;
    QString productGroup;
    QByteArray document; // product_document decoded
};
class DocumentOffice
{
public:
    explicit DocumentOffice(FakeService &fake, std::function<void(const FiledDocument &)> filed = {});
    ~DocumentOffice();
    DocumentOffice(const DocumentOffice &) = delete;
    DocumentOffice &operator=(const DocumentOffice &) = delete;

    QList<FiledDocument> Filed() const;
    static QString InfoPath(const QString &id);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace TrueApiDocsFake
