// The ENGINE API is deprecated in OpenSSL 3, but the gost engine is the only
// GOST R 34.10-2012 signer available to it.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "platform/cert_store.h"

#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/openssl_free.h"
#include "platform/program_dir.h"
#include "platform/subject_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTimeZone>

#include <openssl/engine.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <optional>

namespace {

using X509Ptr = std::shared_ptr<X509>;
using KeyPtr = std::shared_ptr<EVP_PKEY>;

const QString kCancelled = QStringLiteral("Операция отменена пользователем");
const QString kKeyUnreadable = QStringLiteral("Не удалось прочитать закрытый ключ");

X509Ptr OwnCert(X509 *x)
{
    return x ? X509Ptr(x, X509_free) : X509Ptr();
}
KeyPtr OwnKey(EVP_PKEY *k)
{
    return k ? KeyPtr(k, EVP_PKEY_free) : KeyPtr();
}

struct P8Free {
    void operator()(PKCS8_PRIV_KEY_INFO *p) const { PKCS8_PRIV_KEY_INFO_free(p); }
};
using P8Ptr = std::unique_ptr<PKCS8_PRIV_KEY_INFO, P8Free>;

BioPtr ReadBio(const QByteArray &bytes)
{
    return BioPtr(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

bool IsGostKeyNid(int nid)
{
    return nid == NID_id_GostR3410_2012_256 || nid == NID_id_GostR3410_2012_512 || nid == NID_id_GostR3410_2001;
}

bool IsGostDigestNid(int nid)
{
    return nid == NID_id_GostR3411_2012_256 || nid == NID_id_GostR3411_2012_512 || nid == NID_id_GostR3411_94;
}

// Windows-made PKCS#12 files often use RC2 or 3DES, which OpenSSL 3 keeps in
// its legacy provider; the default provider stays available beside it.
void EnsureLegacyProvider()
{
    // The provider is loaded once, on the first PKCS#12 file, and unloaded at exit. A system
    // without it leaves a null pointer, and clearing the queue keeps the failed load out of later
    // error texts.
    static const struct Legacy {
        OSSL_PROVIDER *provider = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        ~Legacy()
        {
            if (provider)
                OSSL_PROVIDER_unload(provider);
        }
    } legacy;
    ERR_clear_error();
}

// A certificate from its DER. The public key of a GOST certificate decodes only
// with the engine loaded, so such a certificate brings the engine in.
X509Ptr DecodeCert(const unsigned char *der, long len)
{
    const unsigned char *p = der;
    X509 *x = d2i_X509(nullptr, &p, len);
    if (!x)
        return {};
    ASN1_OBJECT *alg = nullptr;
    X509_PUBKEY_get0_param(&alg, nullptr, nullptr, nullptr, X509_get_X509_PUBKEY(x));
    if (IsGostKeyNid(OBJ_obj2nid(alg))) {
        ERR_set_mark();
        const bool decoded = X509_get0_pubkey(x) != nullptr;
        ERR_pop_to_mark();
        // OpenSSL keeps the outcome of the first key decoding inside the X509, so loading the
        // engine alone doesn't help: the certificate is parsed again from the start, with p reset
        // because d2i_X509 moved it past the data.
        if (!decoded && EnsureGostEngine(nullptr)) {
            X509_free(x);
            p = der;
            x = d2i_X509(nullptr, &p, len);
        }
    }
    return OwnCert(x);
}

// Takes ownership of x and passes it through DER, so that certificates from PKCS#12 bags get
// DecodeCert's GOST handling too. Empty when x can't be encoded or decoded.
X509Ptr Redecoded(X509 *x)
{
    unsigned char *der = nullptr;
    const int len = i2d_X509(x, &der);
    X509_free(x);
    if (len <= 0)
        return {};
    X509Ptr out = DecodeCert(der, len);
    OPENSSL_free(der);
    return out;
}

// Turns a decrypted PKCS#8 structure into a usable key; the caller still owns p8. An empty result
// comes with a text in error, about either the missing engine or an unreadable key.
KeyPtr DecodeKey(const PKCS8_PRIV_KEY_INFO *p8, QString &error)
{
    const ASN1_OBJECT *alg = nullptr;
    PKCS8_pkey_get0(&alg, nullptr, nullptr, nullptr, p8);
    if (IsGostKeyNid(OBJ_obj2nid(alg)) && !EnsureGostEngine(&error))
        return {};
    KeyPtr key = OwnKey(EVP_PKCS82PKEY(p8));
    if (!key)
        error = kKeyUnreadable;
    ERR_clear_error();
    return key;
}

// PKCS#12 writers commonly put the same id on a key and its certificate, which lets FindKeyOwner
// pair them while the key is still encrypted. Empty when the attribute is absent.
QByteArray LocalKeyId(const PKCS12_SAFEBAG *bag)
{
    const ASN1_TYPE *t = PKCS12_SAFEBAG_get0_attr(bag, NID_localKeyID);
    if (!t || t->type != V_ASN1_OCTET_STRING)
        return {};
    return QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(t->value.octet_string)),
                      ASN1_STRING_length(t->value.octet_string));
}

// A password as PKCS#12 and PKCS#8 take it: UTF-8, or null for the "no
// password" form that some writers use instead of the empty string.
struct Pass {
    const char *data;
    int len;
};

// OpenSSL asks here for the password of an encrypted PEM key. The -1 makes the read fail when
// there is none or it exceeds the buffer; without a callback OpenSSL would prompt on the terminal
// instead.
int PemPasswordCallback(char *buf, int size, int, void *u)
{
    const Pass *pass = static_cast<const Pass *>(u);
    if (!pass || !pass->data || pass->len > size)
        return -1;
    memcpy(buf, pass->data, size_t(pass->len));
    return pass->len;
}

enum class KeyForm { None, Pkcs12, EncryptedPkcs8, TraditionalPem };

// One file of the store as read, kept for the run while its bytes stay the same.
struct StoreFile {
    QString path;
    QByteArray bytes;    // the file
    QByteArray keyBytes; // the sibling .key
    QList<X509Ptr> certs;
    // Parallel to certs for PKCS#12 and left empty for PEM files, so it is read with value(i),
    // which gives an empty array past the end.
    QList<QByteArray> certIds; // PKCS#12 localKeyID of each certificate
    bool keyPresent = false;
    KeyPtr key;                     // set once usable
    QString keyError;               // present but unusable
    QByteArray keyId;               // PKCS#12 localKeyID of the key
    KeyForm locked = KeyForm::None; // what a PIN would unlock
    QByteArray lockedKey;           // encrypted PKCS#8 DER or a traditional PEM block
    bool certsHidden = false;       // PKCS#12 safes that only the password opens
    bool passOpened = false;        // the password decrypted a part of the PKCS#12
    bool askedToList = false;
    // Stays -1 while no certificate fits, which keeps the file out of the list and of signer
    // lookup; its certificates still serve BuildChain as issuers.
    int keyOwner = -1; // the certificate the key belongs to
};
using StoreFilePtr = std::shared_ptr<StoreFile>;

// Runs again after a key is opened, because the guess made for a locked key may prove wrong. With
// certificates [CA, user] and a readable key, the one whose public key matches wins, so keyOwner
// is 1; if none matches it stays -1 and nothing is guessed.
void FindKeyOwner(StoreFile &f)
{
    f.keyOwner = -1;
    if (!f.keyPresent)
        return;
    if (f.key) {
        for (int i = 0; i < f.certs.size(); ++i) {
            ERR_set_mark();
            const bool match = X509_check_private_key(f.certs[i].get(), f.key.get()) == 1;
            ERR_pop_to_mark();
            if (match) {
                f.keyOwner = i;
                return;
            }
        }
        return;
    }
    // A key not readable yet: its localKeyID, else the first end-entity certificate.
    if (!f.keyId.isEmpty()) {
        for (int i = 0; i < f.certs.size(); ++i)
            if (f.certIds.value(i) == f.keyId) {
                f.keyOwner = i;
                return;
            }
    }
    for (int i = 0; i < f.certs.size(); ++i)
        if (X509_check_ca(f.certs[i].get()) == 0) {
            f.keyOwner = i;
            return;
        }
}

enum class Open { Ok, WrongPassword, Error, Damaged };

// Reads the bags; without a password only what is stored in the clear.
Open ReadBags(const STACK_OF(PKCS12_SAFEBAG) * bags, const Pass *pass, bool macChecked, StoreFile &f, QString &error)
{
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
        const PKCS12_SAFEBAG *bag = sk_PKCS12_SAFEBAG_value(bags, i);
        switch (PKCS12_SAFEBAG_get_nid(bag)) {
        case NID_keyBag:
            if (!f.keyPresent) {
                f.keyPresent = true;
                f.keyId = LocalKeyId(bag);
                f.key = DecodeKey(PKCS12_SAFEBAG_get0_p8inf(bag), f.keyError);
            }
            break;
        case NID_pkcs8ShroudedKeyBag:
            if (!f.keyPresent) {
                f.keyPresent = true;
                f.keyId = LocalKeyId(bag);
                if (pass) {
                    P8Ptr p8(PKCS12_decrypt_skey(bag, pass->data, pass->len));
                    ERR_clear_error();
                    if (!p8) {
                        // Once the MAC has matched this password, a failed decryption can't be
                        // blamed on the password and is an error; without that check a wrong
                        // password is the likelier cause.
                        if (!macChecked)
                            return Open::WrongPassword;
                        error = QStringLiteral("Не удалось расшифровать закрытый ключ");
                        return Open::Error;
                    }
                    f.passOpened = true;
                    f.key = DecodeKey(p8.get(), f.keyError);
                }
            }
            break;
        case NID_certBag:
            if (PKCS12_SAFEBAG_get_bag_nid(bag) == NID_x509Certificate) {
                if (X509Ptr x = Redecoded(PKCS12_SAFEBAG_get1_cert(bag))) {
                    f.certs << x;
                    f.certIds << LocalKeyId(bag);
                }
            }
            break;
        case NID_safeContentsBag: {
            const Open r = ReadBags(PKCS12_SAFEBAG_get0_safes(bag), pass, macChecked, f, error);
            if (r != Open::Ok)
                return r;
            break;
        }
        default: break;
        }
    }
    return Open::Ok;
}

// Walks the file's safes, plain or encrypted, and hands their bags to ReadBags. A null pass skips
// the encrypted safes and sets certsHidden, while an empty password is a real attempt at them.
// macChecked says that the MAC matched this password, which decides whether a failed decryption
// counts as an error or as a wrong password. The walk stops at the first result other than Ok, so
// f may then be partly filled.
Open ReadPkcs12(PKCS12 *p12, const Pass *pass, bool macChecked, StoreFile &f, QString &error)
{
    STACK_OF(PKCS7) *safes = PKCS12_unpack_authsafes(p12);
    if (!safes) {
        ERR_clear_error();
        error = QStringLiteral("Не удалось прочитать файл ключа");
        return Open::Error;
    }
    Open result = Open::Ok;
    for (int i = 0; i < sk_PKCS7_num(safes) && result == Open::Ok; ++i) {
        PKCS7 *p7 = sk_PKCS7_value(safes, i);
        STACK_OF(PKCS12_SAFEBAG) *bags = nullptr;
        if (PKCS7_type_is_data(p7)) {
            bags = PKCS12_unpack_p7data(p7);
        } else if (PKCS7_type_is_encrypted(p7)) {
            if (!pass) {
                f.certsHidden = true;
                continue;
            }
            bags = PKCS12_unpack_p7encdata(p7, pass->data, pass->len);
            if (bags)
                f.passOpened = true;
            if (!bags) {
                if (macChecked) {
                    error = QStringLiteral("Не удалось расшифровать файл ключа");
                    result = Open::Error;
                } else {
                    result = Open::WrongPassword;
                }
            }
        }
        ERR_clear_error();
        if (bags)
            result = ReadBags(bags, pass, macChecked, f, error);
        sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
    }
    sk_PKCS7_pop_free(safes, PKCS7_free);
    return result;
}

struct P12Free {
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
};

std::unique_ptr<PKCS12, P12Free> DecodePkcs12(const QByteArray &bytes)
{
    BioPtr bio = ReadBio(bytes);
    PKCS12 *p12 = d2i_PKCS12_bio(bio.get(), nullptr);
    ERR_clear_error();
    return std::unique_ptr<PKCS12, P12Free>(p12);
}

// Opens the whole file with the PIN, or with the empty password (both of its
// forms) when pin is null. Fills f afresh on success.
Open OpenPkcs12(const QByteArray &bytes, const QByteArray *pin, StoreFile &f, QString &error)
{
    auto p12 = DecodePkcs12(bytes);
    if (!p12) {
        error = QStringLiteral("Не удалось прочитать файл ключа");
        return Open::Error;
    }
    EnsureLegacyProvider();
    const bool mac = PKCS12_mac_present(p12.get()) == 1;
    if (mac) {
        // A MAC over a GOST digest can be verified only with the engine, so it is loaded first;
        // otherwise a right PIN would look wrong.
        const X509_ALGOR *macAlg = nullptr;
        PKCS12_get0_mac(nullptr, &macAlg, nullptr, nullptr, p12.get());
        const ASN1_OBJECT *obj = nullptr;
        if (macAlg)
            X509_ALGOR_get0(&obj, nullptr, nullptr, macAlg);
        if (obj && IsGostDigestNid(OBJ_obj2nid(obj)) && !EnsureGostEngine(&error))
            return Open::Error;
    }
    // The two empty forms derive different keys in PKCS#12: "" still adds a two-byte terminator to
    // the hashed password, null adds nothing. A file may have been written with either.
    QList<Pass> candidates;
    if (pin)
        candidates << Pass{pin->constData(), int(pin->size())};
    else
        candidates << Pass{"", 0} << Pass{nullptr, 0};
    // Copies what was read and leaves path, bytes, keyBytes and askedToList alone. Assigning the
    // whole struct would blank them, and ScanStore would then take the file for a changed one and
    // read it again.
    const auto take = [&f](const StoreFile &read) {
        f.certs = read.certs;
        f.certIds = read.certIds;
        f.keyPresent = read.keyPresent;
        f.key = read.key;
        f.keyError = read.keyError;
        f.keyId = read.keyId;
        f.locked = KeyForm::None;
        f.certsHidden = false;
    };
    // A MAC that fails can mean a wrong password or changed bytes. When the
    // password still decrypts what it locks, it is the right one and the file
    // is damaged: no PIN will ever open it. When it locks nothing but the MAC,
    // a wrong password can't be told apart and the PIN is asked.
    std::optional<StoreFile> unchecked;
    // Each candidate fills a fresh StoreFile, so a failed attempt leaves nothing behind in f. For
    // an encrypted file that needs a PIN, with pin null, both empty forms fail the MAC and then
    // the decryption, the loop ends without a result, and WrongPassword tells the caller that a
    // PIN is needed.
    for (const Pass &pass : candidates) {
        // A file without a MAC counts as matching, so only the decryption can reject the password;
        // mac && macOk below is then false.
        const bool macOk = !mac || PKCS12_verify_mac(p12.get(), pass.data, pass.len) == 1;
        ERR_clear_error();
        StoreFile read;
        const Open r = ReadPkcs12(p12.get(), &pass, mac && macOk, read, error);
        if (r == Open::WrongPassword)
            continue;
        if (r == Open::Error)
            return r;
        if (!macOk) {
            if (read.passOpened && !unchecked)
                unchecked = std::move(read);
            continue;
        }
        take(read);
        FindKeyOwner(f);
        return Open::Ok;
    }
    if (!unchecked)
        return Open::WrongPassword;
    // Its certificates still list, so the user sees which key it is; its key is never used.
    take(*unchecked);
    // Set even if no key bag was found: FindKeyOwner gives no owner to a file without a key, and
    // the file would then drop out of the list.
    f.keyPresent = true;
    f.key.reset();
    f.keyError = error =
        QStringLiteral("Файл ключа «%1» повреждён. Получите файл заново.").arg(QFileInfo(f.path).fileName());
    FindKeyOwner(f);
    return Open::Damaged;
}

// First look at a PKCS#12 file, without asking the user. A file that opens with an empty password
// is complete at once; one that needs a PIN keeps what it stores in the clear and is marked
// locked; one that fails otherwise still counts as having a key, so that keyError can be reported
// when its certificate is chosen.
void ReadPkcs12File(StoreFile &f)
{
    QString error;
    switch (OpenPkcs12(f.bytes, nullptr, f, error)) {
    case Open::Ok:
    case Open::Damaged: return;
    case Open::WrongPassword: {
        // What the file shows without its password; the rest waits for the PIN.
        auto p12 = DecodePkcs12(f.bytes);
        QString ignored;
        ReadPkcs12(p12.get(), nullptr, false, f, ignored);
        f.locked = KeyForm::Pkcs12;
        FindKeyOwner(f);
        return;
    }
    case Open::Error:
        if (auto p12 = DecodePkcs12(f.bytes)) {
            QString ignored;
            ReadPkcs12(p12.get(), nullptr, false, f, ignored);
        }
        f.keyPresent = true;
        f.keyError = error;
        FindKeyOwner(f);
        return;
    }
}

struct PemBlock {
    QByteArray name;
    QByteArray header;
    QByteArray data;
};

// Splits the text into blocks without interpreting them. Reading ends at the first failure, the
// end of the data included, so bytes with no PEM in them, such as DER, give an empty list.
QList<PemBlock> ReadPemBlocks(const QByteArray &bytes)
{
    QList<PemBlock> out;
    BioPtr bio = ReadBio(bytes);
    char *name = nullptr, *header = nullptr;
    unsigned char *data = nullptr;
    long len = 0;
    while (PEM_read_bio(bio.get(), &name, &header, &data, &len) == 1) {
        out << PemBlock{QByteArray(name), QByteArray(header),
                        QByteArray(reinterpret_cast<const char *>(data), int(len))};
        OPENSSL_free(name);
        OPENSSL_free(header);
        OPENSSL_free(data);
    }
    ERR_clear_error();
    return out;
}

bool IsKeyBlock(const PemBlock &b)
{
    return b.name.endsWith("PRIVATE KEY");
}

// Leaves f in one of three states: key set, keyError set, or locked with lockedKey kept for
// TryPin. keyPresent is true in each of them.
void ReadKeyBlock(const PemBlock &b, StoreFile &f)
{
    f.keyPresent = true;
    if (b.name == "PRIVATE KEY") {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(b.data.constData());
        P8Ptr p8(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, long(b.data.size())));
        if (p8)
            f.key = DecodeKey(p8.get(), f.keyError);
        else
            f.keyError = kKeyUnreadable;
    } else if (b.name == "ENCRYPTED PRIVATE KEY") {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(b.data.constData());
        X509_SIG *sig = d2i_X509_SIG(nullptr, &p, long(b.data.size()));
        P8Ptr p8(sig ? PKCS8_decrypt(sig, "", 0) : nullptr);
        X509_SIG_free(sig);
        if (p8) {
            f.key = DecodeKey(p8.get(), f.keyError);
        } else {
            f.locked = KeyForm::EncryptedPkcs8;
            f.lockedKey = b.data;
        }
    } else {
        // Traditional RSA / EC / DSA forms, maybe encrypted by their PEM header.
        BioPtr out(BIO_new(BIO_s_mem()));
        // The block is written back as PEM because the cipher and IV of an encrypted key sit in
        // its header, and PEM_read_bio_PrivateKey needs header and data together.
        PEM_write_bio(out.get(), b.name.constData(), b.header.constData(),
                      reinterpret_cast<const unsigned char *>(b.data.constData()), long(b.data.size()));
        char *text = nullptr;
        const long len = BIO_get_mem_data(out.get(), &text);
        const QByteArray pem(text, int(len));
        if (b.header.contains("ENCRYPTED")) {
            f.locked = KeyForm::TraditionalPem;
            f.lockedKey = pem;
        } else {
            BioPtr in = ReadBio(pem);
            f.key = OwnKey(PEM_read_bio_PrivateKey(in.get(), nullptr, PemPasswordCallback, nullptr));
            if (!f.key)
                f.keyError = kKeyUnreadable;
        }
    }
    ERR_clear_error();
}

// Collects the certificates of the file but only one key: the first key block inside it, else the
// first in the sibling .key file. A PEM with a user certificate, a CA and the user's key thus
// gives two certs, and FindKeyOwner at the end picks the user's by the key. Bare DER is tried
// where the main file has no PEM block or the .key file no key block.
void ReadPemFile(StoreFile &f)
{
    const QList<PemBlock> blocks = ReadPemBlocks(f.bytes);
    bool keyDone = false;
    for (const PemBlock &b : blocks) {
        if (b.name == "CERTIFICATE" || b.name == "X509 CERTIFICATE") {
            if (X509Ptr x =
                    DecodeCert(reinterpret_cast<const unsigned char *>(b.data.constData()), long(b.data.size())))
                f.certs << x;
        } else if (IsKeyBlock(b) && !keyDone) {
            ReadKeyBlock(b, f);
            keyDone = true;
        }
    }
    if (blocks.isEmpty()) // a DER certificate
        if (X509Ptr x = DecodeCert(reinterpret_cast<const unsigned char *>(f.bytes.constData()), long(f.bytes.size())))
            f.certs << x;
    ERR_clear_error();
    if (!keyDone && !f.keyBytes.isEmpty()) {
        for (const PemBlock &b : ReadPemBlocks(f.keyBytes))
            if (IsKeyBlock(b)) {
                ReadKeyBlock(b, f);
                keyDone = true;
                break;
            }
        if (!keyDone) { // a DER PKCS#8 key
            const unsigned char *p = reinterpret_cast<const unsigned char *>(f.keyBytes.constData());
            P8Ptr p8(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, long(f.keyBytes.size())));
            ERR_clear_error();
            if (p8) {
                f.keyPresent = true;
                f.key = DecodeKey(p8.get(), f.keyError);
            }
        }
    }
    FindKeyOwner(f);
}

// One attempt with a PIN on a locked key.
Open TryPin(StoreFile &f, const QByteArray &pin, QString &error)
{
    // pass only points into pin, so pin has to stay unchanged until the attempt is over.
    const Pass pass{pin.constData(), int(pin.size())};
    switch (f.locked) {
    case KeyForm::Pkcs12: return OpenPkcs12(f.bytes, &pin, f, error);
    case KeyForm::EncryptedPkcs8: {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(f.lockedKey.constData());
        X509_SIG *sig = d2i_X509_SIG(nullptr, &p, long(f.lockedKey.size()));
        P8Ptr p8(sig ? PKCS8_decrypt(sig, pass.data, pass.len) : nullptr);
        X509_SIG_free(sig);
        ERR_clear_error();
        if (!p8)
            return Open::WrongPassword;
        f.key = DecodeKey(p8.get(), error);
        break;
    }
    case KeyForm::TraditionalPem: {
        BioPtr in = ReadBio(f.lockedKey);
        f.key = OwnKey(PEM_read_bio_PrivateKey(in.get(), nullptr, PemPasswordCallback, const_cast<Pass *>(&pass)));
        ERR_clear_error();
        if (!f.key)
            return Open::WrongPassword;
        break;
    }
    case KeyForm::None: return Open::Error;
    }
    // The PIN was right but the key couldn't be decoded, for example without the gost engine.
    // Error stops the prompting, as another PIN wouldn't help.
    if (!f.key)
        return Open::Error;
    f.locked = KeyForm::None;
    f.lockedKey.clear();
    FindKeyOwner(f);
    return Open::Ok;
}

// Asks the PIN of a locked file until it opens: at most three times.
bool Unlock(StoreFile &f, const QString &label, QString &error)
{
    const QString caption = QStringLiteral("PIN-код");
    QString prompt = QStringLiteral("Введите PIN-код (пароль) ключа «%1»:").arg(label);
    // Only WrongPassword comes round again, with a prompt that says so, and the third one ends the
    // call. Cancelling ends it at once, and so do Error and Damaged, because another PIN wouldn't
    // change them.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QString pin;
        if (!CurrentDialogs().AskSecret(caption, prompt, pin)) {
            error = kCancelled;
            return false;
        }
        QByteArray bytes = pin.toUtf8();
        pin.fill(QChar(0));
        const Open r = TryPin(f, bytes, error);
        bytes.fill('\0');
        if (r == Open::Ok)
            return true;
        if (r == Open::Error || r == Open::Damaged)
            return false;
        prompt = QStringLiteral("Неверный PIN-код. Введите PIN-код (пароль) ключа «%1»:").arg(label);
    }
    error = QStringLiteral("Неверный PIN-код");
    return false;
}

QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files read in this run, by path.
QRecursiveMutex &StoreMutex()
{
    // Recursive, so that a thread holding it can enter the store again, for instance from an event
    // handled while a PIN dialog is open, without blocking itself. It guards StoreCache and the
    // StoreFile objects in it.
    static QRecursiveMutex mutex;
    return mutex;
}

// Keeps parsed files and unlocked keys for the run, so an opened key needs no second PIN. Callers
// must hold StoreMutex.
QHash<QString, StoreFilePtr> &StoreCache()
{
    static QHash<QString, StoreFilePtr> cache;
    return cache;
}

// Lists the store's files in name order, reading each from disk on every call and comparing its
// bytes with the cached copy. An unchanged file keeps its parsed state and opened key; a changed
// one gets a new StoreFile, so its PIN may be asked again. Entries of deleted files stay in the
// cache but aren't returned, as files gathers only what the folder holds now.
bool ScanStore(QList<StoreFilePtr> &files, QString &error)
{
    const QString folder = CertificateStoreFolder();
    // The default store beside the program is simply empty until the user puts
    // certificates there.
    if (folder == ProgramFile(QStringLiteral("Certificates/")) && !QFileInfo::exists(folder))
        QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        error = QStringLiteral("Хранилище сертификатов недоступно: ") + QDir::toNativeSeparators(folder);
        return false;
    }
    const QStringList kinds{QStringLiteral("pfx"), QStringLiteral("p12"), QStringLiteral("pem"), QStringLiteral("cer"),
                            QStringLiteral("crt")};
    QHash<QString, StoreFilePtr> &cache = StoreCache();
    for (const QFileInfo &fi : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
        const QString kind = fi.suffix().toLower();
        if (!kinds.contains(kind))
            continue;
        const QString path = fi.absoluteFilePath();
        const bool pkcs12 = kind == QLatin1String("pfx") || kind == QLatin1String("p12");
        const QByteArray bytes = ReadWhole(path);
        if (bytes.isEmpty())
            continue;
        QByteArray keyBytes;
        if (!pkcs12) {
            // completeBaseName drops only the last suffix: user.2.cer pairs with user.2.key.
            const QString keyPath =
                fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".key");
            if (QFileInfo::exists(keyPath))
                keyBytes = ReadWhole(keyPath);
        }
        StoreFilePtr f = cache.value(path);
        if (!f || f->bytes != bytes || f->keyBytes != keyBytes) {
            f = std::make_shared<StoreFile>();
            f->path = path;
            f->bytes = bytes;
            f->keyBytes = keyBytes;
            if (pkcs12)
                ReadPkcs12File(*f);
            else
                ReadPemFile(*f);
            cache.insert(path, f);
        }
        if (f->certsHidden && !f->askedToList) {
            // Set before the prompt, so a cancelled or failed PIN isn't asked for again on later
            // scans until the file's bytes change.
            f->askedToList = true;
            QString ignored;
            // A PIN that opened a key that can't be used: say why, once.
            if (!Unlock(*f, fi.fileName(), ignored) && !f->keyError.isEmpty())
                CurrentDialogs().ShowMessage(f->keyError);
        }
        files << f;
    }
    return true;
}

// Upper-case hex of the SHA-1 over the certificate's DER, 40 characters. FindSigner compares it as
// text, so a lower-case or spaced thumbprint won't match.
QString Thumbprint(X509 *x)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!X509_digest(x, EVP_sha1(), md, &len))
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(md), int(len)).toHex().toUpper());
}

QDateTime ToDateTime(const ASN1_TIME *t)
{
    struct tm tm {
    };
    if (!t || !ASN1_TIME_to_tm(t, &tm))
        return {};
    // struct tm counts years from 1900 and months from 0: March 2025 arrives as tm_year 125 and
    // tm_mon 2.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     QTimeZone::utc());
}

QString CommonName(X509 *x)
{
    const X509_NAME *name = X509_get_subject_name(x);
    const int i = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    unsigned char *utf8 = nullptr;
    const int len = i < 0 ? -1 : ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i)));
    if (len < 0)
        return {};
    const QString cn = QString::fromUtf8(reinterpret_cast<const char *>(utf8), len);
    OPENSSL_free(utf8);
    return cn;
}

// Issuers of cert among the store's certificates, nearest first, up to a
// self-signed one or the first issuer the store lacks.
std::vector<X509Ptr> BuildChain(X509 *cert, const QList<StoreFilePtr> &files)
{
    // For a user certificate issued by an intermediate under a root, all in the store, the result
    // is {intermediate, root}: the next round finds the root self-signed and stops. cert itself
    // isn't included.
    std::vector<X509Ptr> chain;
    X509 *current = cert;
    // The limit of 16 and the seen check below keep certificates that name each other as issuers
    // from looping.
    for (int depth = 0; depth < 16; ++depth) {
        if (X509_check_issued(current, current) == X509_V_OK)
            break;
        X509Ptr issuer;
        for (const StoreFilePtr &f : files) {
            for (const X509Ptr &c : f->certs)
                if (X509_cmp(c.get(), current) != 0 && X509_check_issued(c.get(), current) == X509_V_OK) {
                    issuer = c;
                    break;
                }
            if (issuer)
                break;
        }
        if (!issuer || X509_cmp(issuer.get(), cert) == 0)
            break;
        bool seen = false;
        for (const X509Ptr &c : chain)
            seen = seen || X509_cmp(c.get(), issuer.get()) == 0;
        if (seen)
            break;
        chain.push_back(issuer);
        current = issuer.get();
    }
    ERR_clear_error();
    return chain;
}

} // namespace

bool EnsureGostEngine(QString *error)
{
    // Initialised once, even with several threads. A failure is remembered too, so an engine
    // installed while the program runs is found only after a restart. ENGINE_set_default makes the
    // engine the default for the algorithms it offers, which is how later EVP and X509 calls reach
    // it without an engine argument.
    static ENGINE *const engine = []() -> ENGINE * {
        ENGINE *e = ENGINE_by_id("gost");
        if (e && !ENGINE_init(e)) {
            ENGINE_free(e);
            e = nullptr;
        }
        if (e) {
            ENGINE_free(e); // the functional reference of ENGINE_init keeps it for the run
            ENGINE_set_default(e, ENGINE_METHOD_ALL);
        }
        ERR_clear_error();
        return e;
    }();
    if (!engine && error)
        *error = QStringLiteral("Нет поддержки ключей ГОСТ: установите пакет libengine-gost-openssl");
    return engine != nullptr;
}

QString CertificateStoreFolder()
{
    TIniFile ini(SettingsFileName());
    QString folder = ini.ReadString(QStringLiteral("Crypto"), QStringLiteral("CertStore"), QString()).trimmed();
    if (folder.isEmpty())
        folder = ProgramFile(QStringLiteral("Certificates/"));
    // An absolute path is kept, a relative one is appended to ProgramDir(): keys becomes the
    // program folder plus keys/. The closing slash matters, because ScanStore compares the result
    // as text with the default folder's path.
    folder = QDir::fromNativeSeparators(folder);
    if (QDir::isRelativePath(folder))
        folder = ProgramDir() + folder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool OpenCertificateStore(QList<StoreCertificate> &out, QString *error)
{
    QMutexLocker lock(&StoreMutex());
    out.clear();
    QList<StoreFilePtr> files;
    QString why;
    if (!ScanStore(files, why)) {
        if (error)
            *error = why;
        return false;
    }
    QHash<QString, int> listed;
    for (const StoreFilePtr &f : files) {
        if (f->keyOwner < 0)
            continue;
        X509 *x = f->certs[f->keyOwner].get();
        StoreCertificate c;
        c.thumbprint = Thumbprint(x);
        c.subjectName = SubjectNameText(X509_get_subject_name(x));
        const ASN1_INTEGER *serial = X509_get0_serialNumber(x);
        c.serialNumber = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial))
                .toHex()
                .toUpper());
        c.validFrom = ToDateTime(X509_get0_notBefore(x));
        c.validTo = ToDateTime(X509_get0_notAfter(x));
        // Having a key is what got the file this far; the key may still be locked or unusable,
        // which comes out only when FindSigner is called.
        c.hasPrivateKey = true;
        c.file = f->path;
        const auto it = listed.constFind(c.thumbprint);
        // A thumbprint met again replaces the earlier entry in its place, so the list names the
        // same file that FindSigner would pick: with a.pfx and b.pfx holding one certificate, both
        // settle on b.pfx.
        if (it != listed.constEnd()) {
            out[*it] = c;
        } else {
            listed.insert(c.thumbprint, int(out.size()));
            out << c;
        }
    }
    return true;
}

SignerLookup FindSigner(const QString &thumbprint, SigningMaterial &out, QString &error)
{
    QMutexLocker lock(&StoreMutex());
    out = {};
    QList<StoreFilePtr> files;
    if (!ScanStore(files, error))
        return SignerLookup::Failed;

    StoreFilePtr hit;
    for (const StoreFilePtr &f : files)
        if (f->keyOwner >= 0 && Thumbprint(f->certs[f->keyOwner].get()) == thumbprint)
            hit = f;
    if (!hit) {
        error = QStringLiteral("Сертификат не найден");
        return SignerLookup::NotFound;
    }
    // A known defect of the key is reported before any prompt, since no PIN would cure it.
    if (!hit->key && !hit->keyError.isEmpty()) {
        error = hit->keyError;
        return SignerLookup::Failed;
    }
    if (!hit->key) {
        const QString cn = CommonName(hit->certs[hit->keyOwner].get());
        if (!Unlock(*hit, cn.isEmpty() ? QFileInfo(hit->path).fileName() : cn, error))
            return SignerLookup::Failed;
        // Unlock succeeds for a PKCS#12 file whose password was right even if its key couldn't be
        // decoded or is absent.
        if (!hit->key) {
            error = hit->keyError.isEmpty() ? kKeyUnreadable : hit->keyError;
            return SignerLookup::Failed;
        }
    }
    // Unlocking may have moved keyOwner. Suppose a file holds A and B, and A was guessed for the
    // locked key and requested: if the opened key fits B, keyOwner becomes 1, the thumbprint
    // differs, and signing as A with B's key is refused.
    if (hit->keyOwner < 0 || Thumbprint(hit->certs[hit->keyOwner].get()) != thumbprint) {
        error = QStringLiteral("Закрытый ключ не соответствует сертификату");
        return SignerLookup::Failed;
    }
    out.cert = hit->certs[hit->keyOwner];
    out.key = hit->key;
    out.chain = BuildChain(out.cert.get(), files);
    return SignerLookup::Ok;
}
