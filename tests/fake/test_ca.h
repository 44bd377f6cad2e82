#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <openssl/obj_mac.h>
#include <openssl/types.h>

// A certificate with its private key. Copies share the OpenSSL objects.
struct TestCertificate {
    std::shared_ptr<X509> cert;
    std::shared_ptr<EVP_PKEY> key;

    QByteArray CertPem() const;
    QByteArray CertDer() const;
    QByteArray KeyPem() const; // unencrypted PKCS#8
};

// What a new certificate says. Empty or invalid parts take the defaults noted.
struct CertificateRequest {
    // Subject fields in order: short names ("CN", "O", "SN", "GN", "INN",
    // "OGRN", "SNILS", ...) or dotted OIDs; values are UTF-8 text.
    QList<QPair<QString, QString>> subject;
    QDateTime notBefore; // invalid: now - 1 day
    QDateTime notAfter;  // invalid: now + 30 days
    // The key to certify; the certificate holds a reference. A new RSA-2048 key when null.
    EVP_PKEY *key = nullptr;
    // X.509v3 extensions in OpenSSL's config syntax, e.g. ("keyUsage",
    // "critical,digitalSignature"), ("subjectAltName", "DNS:localhost").
    // Empty: a signing certificate (keyUsage digitalSignature, nonRepudiation).
    // basicConstraints CA:FALSE and the key identifiers are always added.
    QList<QPair<QString, QString>> extensions;
};

// The certificate authority of one test program, made at first use: an
// RSA-2048 root, a server certificate it issued for localhost / 127.0.0.1, and
// a self-signed server certificate that nobody trusts. PEM files of all three
// live in a temporary folder for the program's lifetime.
class TestCa
{
public:
    static TestCa &Instance();

    X509 *CaCert() const { return m_ca.cert.get(); }
    EVP_PKEY *CaKey() const { return m_ca.key.get(); }
    QByteArray CaPem() const { return m_ca.CertPem(); }
    QString CaPemPath() const;

    const TestCertificate &Server() const { return m_server; }
    QString ServerCertPath() const;
    QString ServerKeyPath() const;

    // A server certificate of this CA whose only name is its subject's CN
    // (no subjectAltName), e.g. "127.0.0.1" or "localhost".
    TestCertificate CnOnlyServer(const QString &name) const;

    const TestCertificate &Untrusted() const { return m_untrusted; }
    QString UntrustedCertPath() const;
    QString UntrustedKeyPath() const;

    // A leaf certificate issued by this CA. Throws std::runtime_error on an
    // unknown field or extension. Safe to call from any thread.
    TestCertificate Issue(const CertificateRequest &request) const;
    // The same certificate, signed by its own key instead.
    static TestCertificate SelfSigned(const CertificateRequest &request);
    // A leaf certificate issued by this CA for a new GOST R 34.10-2012 key of
    // parameter set A (256 or 512 bits, as keyNid), made through the gost
    // engine; request.key is ignored. Throws std::runtime_error without the engine.
    TestCertificate IssueGost(CertificateRequest request, int keyNid = NID_id_GostR3410_2012_256) const;

    // The temporary folder that holds the PEM files.
    QString Folder() const;

private:
    TestCa();
    ~TestCa();
    TestCa(const TestCa &) = delete;
    TestCa &operator=(const TestCa &) = delete;

    QString FilePath(const char *name) const;

    struct Files;
    std::unique_ptr<Files> m_files;
    TestCertificate m_ca;
    TestCertificate m_server;
    TestCertificate m_untrusted;
};

// Makes Qt's default TLS configuration trust the test CA besides the system
// CAs, so every QNetworkAccessManager made afterwards accepts the fakes.
void TrustTestCa();
// The CA's PEM file, for a setting that names extra trusted CAs.
QString TestCaPemPath();
