/*
 * Supplies test certificate folders, canned replies for the document and suggestion endpoints, and
 * checks on what the fake service received. Certificates come from the shared TestCa, and
 * VerifyCms trusts that same root, so a signature made with a key from a CertificateFolder can be
 * traced back by its thumbprint. For the document endpoint a test either scripts the replies with
 * AnswerDocuments or lets a DocumentOffice keep state, number the documents and answer queries
 * about them. SentDocuments reads back the recorded posts, whichever of the two answered.
 */
#include "fake/true_api_docs_fake.h"

#include "fake/json_reply_fake.h"
#include "fake/true_api_fake.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <nlohmann/json.hpp>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

namespace TrueApiDocsFake {

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

TestCertificate Issue(const Subject &subject, const QDateTime &notAfter, const QDateTime &notBefore)
{
    CertificateRequest request;
    request.subject = subject;
    request.notAfter = notAfter;
    request.notBefore = notBefore;
    return TestCa::Instance().Issue(request);
}

// Writes PKCS#8 encrypted with AES-256-CBC under a key derived from password. The password is
// passed with its length, so no callback prompts for it here; a reader of the file has to supply
// it.
QByteArray EncryptedKeyPem(const TestCertificate &c, const QByteArray &password)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PKCS8PrivateKey(bio, c.key.get(), EVP_aes_256_cbc(), password.constData(), int(password.size()),
                                  nullptr, nullptr);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    QByteArray out(data, int(len));
    BIO_free(bio);
    return out;
}

} // namespace

// Its destructor deletes the folder with every PEM file in it, so a path from Path() is good only
// while the CertificateFolder lives.
struct CertificateFolder::Dir {
    QTemporaryDir dir;
};

CertificateFolder::CertificateFolder() : m_dir(std::make_unique<Dir>()) { }

CertificateFolder::~CertificateFolder() = default;

QString CertificateFolder::Path() const
{
    return m_dir->dir.path();
}

QString CertificateFolder::Add(const QString &name, const Subject &subject, const QDateTime &notAfter,
                               const QDateTime &notBefore)
{
    const TestCertificate c = Issue(subject, notAfter, notBefore);
    WriteFile(m_dir->dir.filePath(name + QStringLiteral(".pem")), c.CertPem() + c.KeyPem());
    return Thumbprint(c);
}

// The certificate part stays readable without the password; only the key block is encrypted. A
// store can thus list the certificate before anyone enters a PIN.
QString CertificateFolder::AddLocked(const QString &name, const Subject &subject, const QByteArray &password)
{
    const TestCertificate c = Issue(subject, {}, {});
    WriteFile(m_dir->dir.filePath(name + QStringLiteral(".pem")), c.CertPem() + EncryptedKeyPem(c, password));
    return Thumbprint(c);
}

// SHA-1 over the DER form as 40 uppercase hex digits, the same form VerifyCms gives the signer, so
// the two can be compared as plain strings.
QString Thumbprint(const TestCertificate &c)
{
    return QString::fromLatin1(QCryptographicHash::hash(c.CertDer(), QCryptographicHash::Sha1).toHex().toUpper());
}

QString HostSettings(const FakeService &fake, const QString &storeFolder)
{
    // The three-argument arg() fills all places in one pass, so a "%1" inside a folder path isn't
    // expanded again. Both hosts share %1 because one fake plays both services.
    return QStringLiteral("[Hosts]\nTrueApi=%1\nSuggestion=%1\nExtraCA=%2\n[Crypto]\nCertStore=%3\n")
        .arg(fake.Host(), TestCaPemPath(), storeFolder);
}

// Input that isn't base64 or isn't CMS yields the default CmsCheck with both flags false.
// Otherwise detached describes the structure itself, whether or not the signature verifies.
CmsCheck VerifyCms(const QString &base64, const QByteArray &detachedContent)
{
    CmsCheck check;
    const QByteArray der = QByteArray::fromBase64(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &p, long(der.size()));
    if (!cms)
        return check;
    check.detached = CMS_is_detached(cms) == 1;
    X509_STORE *store = X509_STORE_new();
    X509_STORE_add_cert(store, TestCa::Instance().CaCert());
    // Skips the date check, so signatures made with expired or not yet valid test certificates can
    // still verify. The parameter object belongs to the store and isn't freed here.
    X509_VERIFY_PARAM_set_flags(X509_STORE_get0_param(store), X509_V_FLAG_NO_CHECK_TIME);
    // Null and empty differ here: a null array means the content is inside the CMS, an empty but
    // non-null one is detached content of zero bytes.
    BIO *content =
        detachedContent.isNull() ? nullptr : BIO_new_mem_buf(detachedContent.constData(), int(detachedContent.size()));
    BIO *out = BIO_new(BIO_s_mem());
    // CMS_BINARY keeps the bytes as they are, without the line-end conversion meant for text.
    // content may be filled even when the check fails, so look at ok first.
    check.ok = CMS_verify(cms, nullptr, store, content, out, CMS_BINARY) == 1;
    char *data = nullptr;
    const long len = BIO_get_mem_data(out, &data);
    check.content = QByteArray(data, int(len));
    if (check.ok) {
        // Signers are known only after a successful CMS_verify. The list is ours but the
        // certificates in it belong to cms, hence sk_X509_free and not a deep free. With two or
        // more signers the thumbprint stays empty.
        STACK_OF(X509) *signers = CMS_get0_signers(cms);
        if (sk_X509_num(signers) == 1) {
            unsigned char *c = nullptr;
            // Given a null pointer, i2d_X509 allocates the buffer itself, which is why
            // OPENSSL_free follows.
            const int n = i2d_X509(sk_X509_value(signers, 0), &c);
            check.signerThumbprint = QString::fromLatin1(
                QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(c), n), QCryptographicHash::Sha1)
                    .toHex()
                    .toUpper());
            OPENSSL_free(c);
        }
        sk_X509_free(signers);
    }
    BIO_free(out);
    BIO_free(content);
    X509_STORE_free(store);
    CMS_ContentInfo_free(cms);
    // A rejected signature leaves entries in the thread's OpenSSL queue; without this they could
    // turn up in the text of an unrelated later error.
    ERR_clear_error();
    return check;
}

FakeService::Reply Created(const QString &id)
{
    FakeService::Reply r;
    r.status = 201;
    r.body = id.toUtf8();
    r.contentType = QStringLiteral("text/plain; charset=UTF-8");
    return r;
}

FakeService::Reply Refused(int status, const QString &errorMessage)
{
    return JsonReplyFake::ErrorReply(status, errorMessage);
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to its source file.
const QString kCreatePath = QStringLiteral("/api/v3/true-api/lk/documents/create");

// With replies {A, B} and then C, four posts get A, B, C, C.
void AnswerDocuments(FakeService &fake, const QList<FakeService::Reply> &replies, const FakeService::Reply &then)
{
    for (const FakeService::Reply &reply : replies)
        fake.AnswerOnce(QStringLiteral("POST"), kCreatePath, reply);
    fake.Answer(QStringLiteral("POST"), kCreatePath, then);
}

QList<SentDocument> SentDocuments(const FakeService &fake)
{
    QList<SentDocument> sent;
    for (const FakeService::Request &post : fake.Received(QStringLiteral("POST"), kCreatePath)) {
        // The signature is checked against the decoded bytes, not their base64 text. Invalid
        // base64 decodes to an empty document.
        const QByteArray document = QByteArray::fromBase64(
            TrueApiFake::BodyText(post.body, "product_document").toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        sent.push_back({TrueApiFake::BodyText(post.body, "type"), document,
                        VerifyCms(TrueApiFake::BodyText(post.body, "signature"), document)});
    }
    return sent;
}

FakeService::Reply DocInfo(const QString &status, const QStringList &errors, bool asArray)
{
    nlohmann::ordered_json json;
    json["number"] = "doc";
    json["status"] = status.toStdString();
    // Set up as an array first, so that no errors gives [] and not null.
    json["errors"] = nlohmann::ordered_json::array();
    for (const QString &e : errors)
        json["errors"].push_back(e.toStdString());
    if (asArray)
        json = nlohmann::ordered_json::array({json});
    return JsonReplyFake::JsonBody(json);
}

FakeService::Reply Xml(const QByteArray &body, int status)
{
    FakeService::Reply r;
    r.status = status;
    r.body = body;
    r.contentType = QStringLiteral("application/xml; charset=UTF-8");
    return r;
}

// Names are escaped before they go into the XML: A & "B" becomes A &amp; &quot;B&quot;. Each name
// fills two places, %1 the short and %2 the full one, in a single pass.
FakeService::Reply Party(const QString &shortWithOpf, const QString &fullWithOpf)
{
    const QString text = QStringLiteral("<SuggestResponse><suggestions><value>%1</value><unrestricted_value>%2"
                                        "</unrestricted_value><data><inn>7701234567</inn><name><full_with_opf>%2"
                                        "</full_with_opf><short_with_opf>%1</short_with_opf><full>x</full></name>"
                                        "</data></suggestions></SuggestResponse>")
                             .arg(shortWithOpf.toHtmlEscaped(), fullWithOpf.toHtmlEscaped());
    return Xml(text.toUtf8());
}

// Held by shared_ptr because the request handlers capture it too: they can still run after the
// DocumentOffice is gone. The mutex guards filed, which the server thread appends to while a test
// reads it.
struct DocumentOffice::State {
    mutable QMutex mutex;
    QList<FiledDocument> filed;
    std::function<void(const FiledDocument &)> told;
};

// told is set before the handlers are registered, so a request can't arrive ahead of it.
DocumentOffice::DocumentOffice(FakeService &fake, std::function<void(const FiledDocument &)> filed)
    : m_state(std::make_shared<State>())
{
    m_state->told = std::move(filed);
    const std::shared_ptr<State> state = m_state;
    fake.Handle(QStringLiteral("POST"), kCreatePath, [state](const FakeService::Request &r) {
        QMutexLocker lock(&state->mutex);
        FiledDocument document;
        // Entries are never removed, so the count plus one is a fresh number: with two documents
        // filed the next is doc-3. Counting and appending happen under one lock, which keeps ids
        // unique.
        document.id = QStringLiteral("doc-%1").arg(state->filed.size() + 1);
        document.type = TrueApiFake::BodyText(r.body, "type");
        document.productGroup = QUrlQuery(r.query).queryItemValue(QStringLiteral("pg"));
        document.document = QByteArray::fromBase64(TrueApiFake::BodyText(r.body, "product_document").toLatin1());
        state->filed.append(document);
        const auto told = state->told;
        // Unlocked before the callback, which may call Filed(); QMutex isn't recursive, so that
        // would deadlock with the lock still held.
        lock.unlock();
        if (told)
            told(document);
        return Created(document.id);
    });
    fake.Handle(QStringLiteral("GET"), QStringLiteral("/api/v4/true-api/doc/*"),
                [state](const FakeService::Request &r) {
                    QMutexLocker lock(&state->mutex);
                    for (const FiledDocument &d : std::as_const(state->filed))
                        if (r.path == InfoPath(d.id)) {
                            nlohmann::ordered_json json;
                            json["number"] = d.id.toStdString();
                            json["type"] = d.type.toStdString();
                            json["status"] = "CHECKED_OK";
                            json["errors"] = nlohmann::ordered_json::array();
                            return JsonReplyFake::JsonBody(json);
                        }
                    return Refused(404, QStringLiteral("Документ не найден в ГИС МТ"));
                });
}

DocumentOffice::~DocumentOffice() = default;

// Returns a copy taken under the lock, so the caller can go through it while more documents
// arrive.
QList<FiledDocument> DocumentOffice::Filed() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->filed;
}

QString DocumentOffice::InfoPath(const QString &id)
{
    return QStringLiteral("/api/v4/true-api/doc/") + id + QStringLiteral("/info");
}

} // namespace TrueApiDocsFake
