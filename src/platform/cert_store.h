#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <openssl/types.h>
#include <vector>

// The certificate store is a folder ([Crypto] CertStore of the settings file,
// "Certificates/" beside the program by default) of PKCS#12 files (.pfx, .p12)
// and PEM files: certificate and key in one .pem, or a certificate
// (.pem/.cer/.crt, PEM or DER) with its key in a sibling .key. Certificates
// without a key (CA and intermediates) serve the chains.
struct StoreCertificate {
    QString thumbprint;   // upper-case hex SHA-1 of the DER, as Windows shows it
    QString subjectName;  // SubjectNameText()
    QString serialNumber; // upper-case hex
    QDateTime validTo;    // UTC
    QDateTime validFrom;  // UTC
    bool hasPrivateKey = false;
    QString file;
};

// The store folder in use, ending with '/'.
QString CertificateStoreFolder();

// The personal certificates of the store (those with a private key; expired
// ones included), in file-name order; a certificate held by several files is
// listed once, with the last file. False, with an error text, when the folder
// can't be read. A PKCS#12 file that hides its certificates behind a password
// asks the PIN through the dialogs once per run.
bool OpenCertificateStore(QList<StoreCertificate> &out, QString *error);

// What the signing layer needs of a personal certificate.
struct SigningMaterial {
    std::shared_ptr<X509> cert;
    std::shared_ptr<EVP_PKEY> key;
    std::vector<std::shared_ptr<X509>> chain; // issuers from the store, nearest first
};

enum class SignerLookup { Ok, NotFound, Failed };

// The personal certificate of exactly this thumbprint (the last file wins),
// its key unlocked (the empty password first, then the PIN asked through the
// dialogs, at most three times; an unlocked key stays in memory for the run)
// and its chain. Error texts are short and in Russian.
SignerLookup FindSigner(const QString &thumbprint, SigningMaterial &out, QString &error);

// Loads the "gost" OpenSSL engine once and makes it the default for its
// algorithms. False, with an error naming the package to install, when the
// engine can't be loaded.
bool EnsureGostEngine(QString *error);
