/*
 * Builds X.509 certificates in memory with OpenSSL, under a test root that exists once per
 * process. Every certificate goes through Build, which makes or borrows a key, fills in the fields
 * and signs last; the public calls differ in the request, signer and default extensions they hand
 * it. The first TestCa::Instance() call makes the root, then the two server certificates, then
 * writes the PEM files into a temporary folder. Failures caught along the way throw
 * std::runtime_error, so a broken setup surfaces from that first call.
 */
#include "fake/test_ca.h"

#include "platform/cert_store.h"

#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>
#include <string>

namespace {

// Takes the earliest error in this thread's OpenSSL queue for the text, then empties the queue so
// that a later failure isn't blamed on leftovers of this one. With nothing queued, the text ends
// after what.
[[noreturn]] void Fail(const std::string &what)
{
    std::string text = "test CA: " + what;
    if (unsigned long code = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        text += ": ";
        text += buf;
    }
    ERR_clear_error();
    throw std::runtime_error(text);
}

// Takes over the caller's reference: X509_free drops it with the last copy, so the caller must not
// free x as well.
std::shared_ptr<X509> OwnCert(X509 *x)
{
    return std::shared_ptr<X509>(x, X509_free);
}
std::shared_ptr<EVP_PKEY> OwnKey(EVP_PKEY *k)
{
    return std::shared_ptr<EVP_PKEY>(k, EVP_PKEY_free);
}

std::shared_ptr<EVP_PKEY> NewRsaKey()
{
    EVP_PKEY *key = EVP_RSA_gen(2048);
    if (!key)
        Fail("RSA key generation failed");
    return OwnKey(key);
}

// Consumes bio. The bytes are copied before it is freed, because BIO_get_mem_data only lends a
// pointer into its buffer.
QByteArray FromBio(BIO *bio)
{
    char *data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    QByteArray out(data, int(len));
    BIO_free(bio);
    return out;
}

void SetTime(ASN1_TIME *field, const QDateTime &when)
{
    if (!ASN1_TIME_set(field, time_t(when.toSecsSinceEpoch())))
        Fail("bad validity time");
}

// Forces the first of 16 random bytes into 0x01..0x7f: 0x80 becomes 0x00 and then 0x01, 0xfe
// becomes 0x7e and then 0x7f. The DER number thus takes exactly 16 bytes, with no leading zero
// dropped and no sign byte added.
void SetRandomSerial(X509 *x)
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        Fail("no random serial");
    bytes[0] &= 0x7f; // positive
    bytes[0] |= 0x01; // and of full length
    BIGNUM *bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    if (!bn || !BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x)))
        Fail("bad serial");
    BN_free(bn);
}

// The context lets OpenSSL derive values from the certificates: "hash" reads the subject's public
// key, "keyid" the issuer's subjectKeyIdentifier. Both must be in place before the call.
void AddExtension(X509 *subject, X509 *issuer, const QString &name, const QString &value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, subject, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_nconf(nullptr, &ctx, name.toUtf8().constData(), value.toUtf8().constData());
    if (!ext)
        Fail("bad extension " + name.toStdString() + "=" + value.toStdString());
    // X509_add_ext stores a copy, at the end for -1, so ext is still ours to free.
    X509_add_ext(subject, ext, -1);
    X509_EXTENSION_free(ext);
}

// Builds a certificate for request.key (or a new key) signed by issuerKey;
// a null issuer makes it self-signed.
TestCertificate Build(const CertificateRequest &request, X509 *issuer, EVP_PKEY *issuerKey,
                      const QList<QPair<QString, QString>> &defaultExtensions, bool leaf)
{
    TestCertificate out;
    if (request.key) {
        // OwnKey will free one reference, so one is added for it and the caller's stays untouched.
        EVP_PKEY_up_ref(request.key);
        out.key = OwnKey(request.key);
    } else {
        out.key = NewRsaKey();
    }
    out.cert = OwnCert(X509_new());
    X509 *x = out.cert.get();
    // The field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(x, 2);
    SetRandomSerial(x);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // With both dates left invalid the certificate spans 31 days, from yesterday to 30 days ahead;
    // the early start tolerates a clock slightly behind.
    SetTime(X509_getm_notBefore(x), request.notBefore.isValid() ? request.notBefore : now.addDays(-1));
    SetTime(X509_getm_notAfter(x), request.notAfter.isValid() ? request.notAfter : now.addDays(30));

    // This is the certificate's own name object, so the entries added below land in x directly. A
    // self-signed certificate also copies it as issuer, which is why the issuer is set only after
    // the loop.
    X509_NAME *name = X509_get_subject_name(x);
    for (const auto &[field, value] : request.subject) {
        const QByteArray v = value.toUtf8();
        if (!X509_NAME_add_entry_by_txt(name, field.toUtf8().constData(), MBSTRING_UTF8,
                                        reinterpret_cast<const unsigned char *>(v.constData()), int(v.size()), -1, 0))
            Fail("bad subject field " + field.toStdString());
    }
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    if (!X509_set_pubkey(x, out.key.get()))
        Fail("key not accepted");

    X509 *signer = issuer ? issuer : x;
    if (leaf)
        AddExtension(x, signer, QStringLiteral("basicConstraints"), QStringLiteral("critical,CA:FALSE"));
    AddExtension(x, signer, QStringLiteral("subjectKeyIdentifier"), QStringLiteral("hash"));
    if (issuer)
        AddExtension(x, signer, QStringLiteral("authorityKeyIdentifier"), QStringLiteral("keyid:always"));
    // A non-empty request list replaces the defaults as a whole: asking for just extendedKeyUsage
    // leaves out keyUsage.
    for (const auto &[extName, extValue] : request.extensions.isEmpty() ? defaultExtensions : request.extensions)
        AddExtension(x, signer, extName, extValue);

    // Comes last because the signature covers everything set above. SHA-256 goes with the signer's
    // key, so a GOST key certified by the RSA root still gets an RSA signature.
    if (!X509_sign(x, issuer ? issuerKey : out.key.get(), EVP_sha256()))
        Fail("signing the certificate failed");
    return out;
}

const QList<QPair<QString, QString>> kSigningExtensions{
    {QStringLiteral("keyUsage"), QStringLiteral("critical,digitalSignature,nonRepudiation")}};

// The subjectAltName covers clients that connect by name and those that use the loopback address.
CertificateRequest ServerRequest(const QString &organisation)
{
    CertificateRequest r;
    r.subject = {{QStringLiteral("O"), organisation}, {QStringLiteral("CN"), QStringLiteral("localhost")}};
    r.extensions = {{QStringLiteral("keyUsage"), QStringLiteral("critical,digitalSignature,keyEncipherment")},
                    {QStringLiteral("extendedKeyUsage"), QStringLiteral("serverAuth")},
                    {QStringLiteral("subjectAltName"), QStringLiteral("DNS:localhost,IP:127.0.0.1")}};
    return r;
}

void WriteCaFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        Fail("cannot write " + path.toStdString());
}

} // namespace

QByteArray TestCertificate::CertPem() const
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert.get());
    return FromBio(bio);
}

QByteArray TestCertificate::CertDer() const
{
    BIO *bio = BIO_new(BIO_s_mem());
    i2d_X509_bio(bio, cert.get());
    return FromBio(bio);
}

QByteArray TestCertificate::KeyPem() const
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return FromBio(bio);
}

// QTemporaryDir removes the folder and its contents when destroyed, which ties the PEM files to
// the life of TestCa.
struct TestCa::Files {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/korvana-ca-XXXXXX")};
};

// Other threads wait while the first call runs the constructor. If that throws, the next call
// tries again.
TestCa &TestCa::Instance()
{
    static TestCa ca;
    return ca;
}

TestCa::TestCa() : m_files(std::make_unique<Files>())
{
    if (!m_files->dir.isValid())
        Fail("no temporary folder");

    CertificateRequest root;
    root.subject = {{QStringLiteral("O"), QStringLiteral("Korvana tests")},
                    {QStringLiteral("CN"), QStringLiteral("Korvana Test Root CA")}};
    root.notAfter = QDateTime::currentDateTimeUtc().addYears(10);
    root.extensions = {{QStringLiteral("basicConstraints"), QStringLiteral("critical,CA:TRUE")},
                       {QStringLiteral("keyUsage"), QStringLiteral("critical,keyCertSign,cRLSign")}};
    // The root must exist before Issue below, which signs with m_ca. leaf is false so that Build
    // doesn't add CA:FALSE next to the CA:TRUE requested here.
    m_ca = Build(root, nullptr, nullptr, {}, false);
    m_server = Issue(ServerRequest(QStringLiteral("Korvana tests")));
    m_untrusted = SelfSigned(ServerRequest(QStringLiteral("Nobody")));

    WriteCaFile(CaPemPath(), m_ca.CertPem());
    WriteCaFile(ServerCertPath(), m_server.CertPem());
    WriteCaFile(ServerKeyPath(), m_server.KeyPem());
    WriteCaFile(UntrustedCertPath(), m_untrusted.CertPem());
    WriteCaFile(UntrustedKeyPath(), m_untrusted.KeyPem());
}

TestCa::~TestCa() = default;

TestCertificate TestCa::Issue(const CertificateRequest &request) const
{
    return Build(request, m_ca.cert.get(), m_ca.key.get(), kSigningExtensions, true);
}

TestCertificate TestCa::CnOnlyServer(const QString &name) const
{
    CertificateRequest r = ServerRequest(QStringLiteral("Korvana tests"));
    r.subject = {{QStringLiteral("O"), QStringLiteral("Korvana tests")}, {QStringLiteral("CN"), name}};
    // keyUsage and extendedKeyUsage remain, so the list isn't empty and Build keeps the signing
    // defaults out.
    r.extensions.removeIf([](const QPair<QString, QString> &e) { return e.first == QLatin1String("subjectAltName"); });
    return Issue(r);
}

TestCertificate TestCa::SelfSigned(const CertificateRequest &request)
{
    return Build(request, nullptr, nullptr, kSigningExtensions, true);
}

TestCertificate TestCa::IssueGost(CertificateRequest request, int keyNid) const
{
    QString error;
    if (!EnsureGostEngine(&error))
        throw std::runtime_error(error.toStdString());
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(keyNid, nullptr);
    EVP_PKEY *key = nullptr;
    // A null context or a failed step stops the chain, so key is used only when every step
    // succeeded. The context is freed either way; freeing null does nothing.
    const bool made = ctx && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_CTX_ctrl_str(ctx, "paramset", "A") > 0
                      && EVP_PKEY_keygen(ctx, &key) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!made)
        Fail("GOST key generation failed");
    request.key = key;
    TestCertificate c = Issue(request);
    // Build took its own reference for the certificate, so this drops only ours and the key lives
    // on in c.
    EVP_PKEY_free(key);
    return c;
}

QString TestCa::Folder() const
{
    return m_files->dir.path();
}
QString TestCa::FilePath(const char *name) const
{
    return m_files->dir.filePath(QString::fromLatin1(name));
}
QString TestCa::CaPemPath() const
{
    return FilePath("ca.pem");
}
QString TestCa::ServerCertPath() const
{
    return FilePath("server.pem");
}
QString TestCa::ServerKeyPath() const
{
    return FilePath("server.key");
}
QString TestCa::UntrustedCertPath() const
{
    return FilePath("untrusted.pem");
}
QString TestCa::UntrustedKeyPath() const
{
    return FilePath("untrusted.key");
}

void TrustTestCa()
{
    const QList<QSslCertificate> ours = QSslCertificate::fromData(TestCa::Instance().CaPem());
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = conf.caCertificates();
    // Makes repeated calls harmless: the CA is added to the default list once.
    if (cas.contains(ours.first()))
        return;
    // Naming CAs ends Qt's on-demand loading of the system ones, so list them too.
    if (cas.isEmpty())
        cas = QSslConfiguration::systemCaCertificates();
    conf.setCaCertificates(cas + ours);
    QSslConfiguration::setDefaultConfiguration(conf);
}

QString TestCaPemPath()
{
    return TestCa::Instance().CaPemPath();
}
