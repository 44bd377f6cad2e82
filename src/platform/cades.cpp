/*
 * Signs content with a certificate from the store and returns the CMS structure as Base64.
 * CadesSign gets certificate, key and chain through FindSigner, picks a digest to suit the key,
 * builds a partial CMS, adds the signer and only then feeds the content through CMS_final. When
 * OpenSSL fails, its error queue is read for a reason and emptied, so that an old entry doesn't
 * turn up in a later report.
 */
#include "platform/cades.h"

#include "platform/cert_store.h"
#include "platform/openssl_free.h"

#include <openssl/buffer.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include <limits>
#include <memory>

namespace {

struct CmsFree {
    void operator()(CMS_ContentInfo *c) const { CMS_ContentInfo_free(c); }
};
// Frees the stack only, not the certificates in it: those still belong to signer.chain.
struct CertsFree {
    void operator()(STACK_OF(X509) * s) const { sk_X509_free(s); }
};

QString OpenSslReason()
{
    const unsigned long code = ERR_peek_last_error();
    const char *reason = code ? ERR_reason_error_string(code) : nullptr;
    ERR_clear_error();
    return reason ? QString::fromLatin1(reason) : QString();
}

QString SignFailure()
{
    const QString reason = OpenSslReason();
    return reason.isEmpty() ? QStringLiteral("Не удалось создать подпись")
                            : QStringLiteral("Не удалось создать подпись: ") + reason;
}

// Null means the GOST engine or its digest is missing, and error says which. The digest is looked
// up after the engine is loaded, because the engine supplies it.
const EVP_MD *DigestFor(EVP_PKEY *key, QString &error)
{
    int digest = NID_sha256;
    switch (EVP_PKEY_get_base_id(key)) {
    case NID_id_GostR3410_2012_256: digest = NID_id_GostR3411_2012_256; break;
    case NID_id_GostR3410_2012_512: digest = NID_id_GostR3411_2012_512; break;
    default: return EVP_sha256();
    }
    if (!EnsureGostEngine(&error))
        return nullptr;
    const EVP_MD *md = EVP_get_digestbynid(digest);
    if (!md)
        error = QStringLiteral("Нет алгоритма хэширования ГОСТ Р 34.11-2012");
    return md;
}

} // namespace

CadesResult CadesSign(const QString &thumbprint, const QByteArray &content, bool detached, const QString &tsaUrl,
                      QString &signature, QString &error)
{
    Q_UNUSED(tsaUrl);
    signature.clear();
    error.clear();

    SigningMaterial signer;
    switch (FindSigner(thumbprint, signer, error)) {
    case SignerLookup::Ok: break;
    case SignerLookup::NotFound: return CadesResult::CertificateNotFound;
    case SignerLookup::Failed: return CadesResult::Failed;
    }
    const EVP_MD *md = DigestFor(signer.key.get(), error);
    if (!md)
        return CadesResult::Failed;
    // The memory BIO below takes its length as an int, so 2147483647 bytes is the largest content.
    if (content.size() > std::numeric_limits<int>::max()) {
        error = QStringLiteral("Слишком большой документ для подписи");
        return CadesResult::Failed;
    }

    std::unique_ptr<STACK_OF(X509), CertsFree> chain(sk_X509_new_null());
    for (const auto &c : signer.chain)
        sk_X509_push(chain.get(), c.get()); // CMS takes its own references
    // CMS_BINARY keeps the bytes as they are instead of turning line ends into CRLF. CMS_PARTIAL
    // puts off the finishing, so the signer can be added with its own digest and the CMS_CADES
    // attribute before CMS_final.
    const unsigned kind = CMS_BINARY | (detached ? CMS_DETACHED : 0u);
    std::unique_ptr<CMS_ContentInfo, CmsFree> cms(CMS_sign(nullptr, nullptr, chain.get(), nullptr, kind | CMS_PARTIAL));
    if (!cms
        || !CMS_add1_signer(cms.get(), signer.cert.get(), signer.key.get(), md, kind | CMS_CADES | CMS_NOSMIMECAP)) {
        error = SignFailure();
        return CadesResult::Failed;
    }
    // The content is read in place and hashed once on its way into the CMS.
    std::unique_ptr<BIO, BioFree> in(BIO_new_mem_buf(content.constData(), int(content.size())));
    std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
    if (!in || !out || !CMS_final(cms.get(), in.get(), nullptr, kind) || !i2d_CMS_bio(out.get(), cms.get())) {
        error = SignFailure();
        return CadesResult::Failed;
    }
    BUF_MEM *der = nullptr;
    BIO_get_mem_ptr(out.get(), &der);
    signature = QString::fromLatin1(QByteArray::fromRawData(der->data, qsizetype(der->length)).toBase64());
    return CadesResult::Ok;
}
