/*
 * Fills a certificate store folder with certificates issued on the spot by a test CA, then lists
 * the store and signs with its keys. Signatures are checked by a separate path through OpenSSL
 * CMS, so the signing code isn't judged by itself. The store folder is named in the settings file,
 * which outlives a test, so the fixture sets the key before and deletes it after. PIN questions go
 * to scripted dialogs: answers are queued before the call and the log is read after it. An
 * unlocked key stays known for the run, so the order of listing and signing inside a test matters.
 */
#include "platform/cades.h"
#include "platform/cert_store.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include "fake/test_ca.h"
#include "support/scripted_dialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace {

using Subject = QList<QPair<QString, QString>>;

// The thumbprint as the store reports it: SHA-1 over the DER bytes, 40 hex digits in upper case.
// The case matters, since the signing finds nothing for a lower-case one.
QString Thumb(const TestCertificate &c)
{
    return QString::fromLatin1(QCryptographicHash::hash(c.CertDer(), QCryptographicHash::Sha1).toHex().toUpper());
}

// Turns a certificate time into a QDateTime in UTC, to be compared with the dates in the listing.
QDateTime Utc(const ASN1_TIME *t)
{
    struct tm tm {
    };
    ASN1_TIME_to_tm(t, &tm);
    // The tm year counts from 1900 and its month from 0, so 126 and 2 mean March 2026.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     QTimeZone::utc());
}

// The end date comes before the start date in the parameters, so an expired certificate can be
// asked for with its end alone; swapping the two still compiles.
TestCertificate IssueRsa(const Subject &subject, const QDateTime &notAfter = {}, const QDateTime &notBefore = {})
{
    CertificateRequest r;
    r.subject = subject;
    r.notAfter = notAfter;
    r.notBefore = notBefore;
    return TestCa::Instance().Issue(r);
}

// The key NID selects the 256-bit or the 512-bit GOST key, and with it the digest expected in the
// signature.
TestCertificate IssueGost(const Subject &subject, int keyNid = NID_id_GostR3410_2012_256)
{
    CertificateRequest r;
    r.subject = subject;
    return TestCa::Instance().IssueGost(r, keyNid);
}

// Packs the key and its certificate into a PKCS#12. With encryptCerts false only the key needs the
// password and the certificates can be read without it; with true the certificates are hidden too.
// The PIN tests rest on this difference.
QByteArray Pkcs12(const TestCertificate &c, const char *password, bool withCa, bool encryptCerts = true)
{
    // The stack only borrows the CA certificate, so it's freed below with sk_X509_free, which
    // leaves its elements alone.
    STACK_OF(X509) *cas = sk_X509_new_null();
    if (withCa)
        sk_X509_push(cas, TestCa::Instance().CaCert());
    // A certificate NID of -1 means no encryption for the certificates, and 0 the library's
    // default. The key NID stays 0, so the key is encrypted in both cases.
    PKCS12 *p12 = PKCS12_create(password, "key", c.key.get(), c.cert.get(), cas, 0, encryptCerts ? 0 : -1, 0, 0, 0);
    sk_X509_free(cas);
    if (!p12)
        throw std::runtime_error("PKCS12_create failed");
    // Given a null pointer, i2d_PKCS12 allocates the buffer itself; it's copied and then released
    // with OPENSSL_free.
    unsigned char *der = nullptr;
    const int len = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    QByteArray out(reinterpret_cast<const char *>(der), len);
    OPENSSL_free(der);
    return out;
}

// The PKCS#12 with one bit of its MAC flipped: it still parses, but its check
// fails for every password.
QByteArray FlipMac(QByteArray der)
{
    // The parser moves the pointer it's given, so it gets one of its own.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    const ASN1_OCTET_STRING *mac = nullptr;
    if (p12)
        PKCS12_get0_mac(&mac, nullptr, nullptr, nullptr, p12);
    // The parsed structure gives the MAC's value but not its place, so its bytes are searched for
    // in the DER, from the end because the MAC follows the content. The search must come before
    // PKCS12_free, as mac points into p12.
    const qsizetype at = mac ? der.lastIndexOf(QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(mac)),
                                                          ASN1_STRING_length(mac)))
                             : -1;
    PKCS12_free(p12);
    if (at < 0)
        throw std::runtime_error("no MAC in the PKCS#12");
    // Flipping a bit in place, such as 0x5A to 0x5B, keeps the lengths in the DER valid.
    der[at] = char(der[at] ^ 0x01);
    return der;
}

// The key alone as an encrypted PKCS#8 PEM. The password is handed over directly, so OpenSSL has
// no need of a callback to ask for it.
QByteArray EncryptedKeyPem(const TestCertificate &c, const char *password)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PKCS8PrivateKey(bio, c.key.get(), EVP_aes_256_cbc(), password, int(strlen(password)), nullptr,
                                  nullptr);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // The data still belongs to the BIO and must be copied before BIO_free.
    QByteArray out(data, int(len));
    BIO_free(bio);
    return out;
}

// What Verify found out. The defaults stand for a signature that couldn't be parsed; signingCertV2
// and digestNid also keep them unless there is exactly one signer.
struct Verified {
    bool ok = false;
    QByteArray content; // what an attached signature holds
    bool signingCertV2 = false;
    int digestNid = NID_undef;
    QList<QByteArray> certs; // DER of the certificates carried
};

// Checks a signature with OpenSSL CMS, the test CA as the only trust anchor.
Verified Verify(const QString &signature, const QByteArray &detachedContent)
{
    Verified v;
    // Strict decoding gives an empty array on any foreign character, so broken Base64 fails at the
    // parsing below instead of being silently repaired.
    const QByteArray der = QByteArray::fromBase64(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    CMS_ContentInfo *cms = d2i_CMS_ContentInfo(nullptr, &p, long(der.size()));
    if (!cms)
        return v;
    X509_STORE *store = X509_STORE_new();
    X509_STORE_add_cert(store, TestCa::Instance().CaCert());
    // Null and empty differ here: a null array means an attached signature, whose content is read
    // from the CMS itself, while an empty one that isn't null would be detached content of no
    // bytes. The BIO doesn't copy the bytes.
    BIO *content =
        detachedContent.isNull() ? nullptr : BIO_new_mem_buf(detachedContent.constData(), int(detachedContent.size()));
    BIO *out = BIO_new(BIO_s_mem());
    // No certificates are passed in, so the signer's must travel inside the signature. CMS_BINARY
    // keeps OpenSSL from converting line ends, and the checked content is written to out for both
    // kinds of signature.
    v.ok = CMS_verify(cms, nullptr, store, content, out, CMS_BINARY) == 1;
    char *data = nullptr;
    const long len = BIO_get_mem_data(out, &data);
    v.content = QByteArray(data, int(len));

    // The signer infos belong to cms and aren't freed here, unlike the certificates taken below.
    STACK_OF(CMS_SignerInfo) *infos = CMS_get0_SignerInfos(cms);
    if (sk_CMS_SignerInfo_num(infos) == 1) {
        CMS_SignerInfo *si = sk_CMS_SignerInfo_value(infos, 0);
        // The search gives the index of the attribute, so 0 is a hit and a negative number means
        // it's missing.
        v.signingCertV2 = CMS_signed_get_attr_by_NID(si, NID_id_smime_aa_signingCertificateV2, -1) >= 0;
        X509_ALGOR *digest = nullptr;
        CMS_SignerInfo_get0_algs(si, nullptr, nullptr, &digest, nullptr);
        const ASN1_OBJECT *obj = nullptr;
        X509_ALGOR_get0(&obj, nullptr, nullptr, digest);
        v.digestNid = OBJ_obj2nid(obj);
    }
    // This call takes references of its own, hence sk_X509_pop_free below, which releases the
    // certificates along with the stack. With no certificates the stack is null, its count is -1
    // and the loop doesn't run.
    STACK_OF(X509) *certs = CMS_get1_certs(cms);
    for (int i = 0; i < sk_X509_num(certs); ++i) {
        unsigned char *c = nullptr;
        const int n = i2d_X509(sk_X509_value(certs, i), &c);
        v.certs << QByteArray(reinterpret_cast<const char *>(c), n);
        OPENSSL_free(c);
    }
    sk_X509_pop_free(certs, X509_free);
    BIO_free(out);
    BIO_free(content);
    X509_STORE_free(store);
    CMS_ContentInfo_free(cms);
    // A failed check leaves entries in the thread's OpenSSL error queue; they're dropped so that a
    // later call doesn't report them as its own.
    ERR_clear_error();
    return v;
}

// The CA certificate in DER, to look for among the certificates a signature carries.
QByteArray CaDer()
{
    unsigned char *c = nullptr;
    const int n = i2d_X509(TestCa::Instance().CaCert(), &c);
    QByteArray out(reinterpret_cast<const char *>(c), n);
    OPENSSL_free(c);
    return out;
}

// A store folder of its own for every test, named by the settings file.
class CertStoreTest : public ::testing::Test
{
protected:
    // Removes the folder and its files when the fixture is destroyed.
    QTemporaryDir store;

    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        TIniFile(SettingsFileName()).WriteString(QStringLiteral("Crypto"), QStringLiteral("CertStore"), store.path());
    }
    void TearDown() override
    {
        // Without this the setting would go on naming a folder that is deleted with the fixture.
        TIniFile(SettingsFileName()).DeleteKey(QStringLiteral("Crypto"), QStringLiteral("CertStore"));
    }

    // Writes a file into the store, replacing one of the same name. The file is closed on return,
    // so the bytes are on disk before the next listing.
    void Put(const QString &name, const QByteArray &bytes)
    {
        QFile f(store.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Reads the store anew at each call, so files put in between two calls are seen. A failure to
    // open is recorded here and the test goes on with what the list holds.
    QList<StoreCertificate> List()
    {
        QList<StoreCertificate> out;
        QString error;
        EXPECT_TRUE(OpenCertificateStore(out, &error)) << error.toStdString();
        return out;
    }
    // The result points into the list passed in, so keep the list in a variable to use the
    // certificate later. With a temporary, as in Find(List(), ...), it may only be tested within
    // the same expression. Null when the thumbprint isn't listed.
    static const StoreCertificate *Find(const QList<StoreCertificate> &list, const QString &thumbprint)
    {
        for (const StoreCertificate &c : list)
            if (c.thumbprint == thumbprint)
                return &c;
        return nullptr;
    }
};

// A certificate lists when its own private key lies in the same file or in a .key file of the same
// base name. Expiry doesn't hide it, while a missing key or the key of another certificate does.
TEST_F(CertStoreTest, ListsPersonalCertificatesOfEveryFileKind)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const TestCertificate inPfx = IssueRsa({{"CN", "В PKCS12"}});
    // Valid from a year ago until yesterday; the end is passed first.
    const TestCertificate expired = IssueRsa({{"CN", "Просрочен"}}, now.addDays(-1), now.addYears(-1));
    const TestCertificate withSiblingKey = IssueRsa({{"CN", "С ключом рядом"}});
    const TestCertificate keyless = IssueRsa({{"CN", "Без ключа"}});
    const TestCertificate twice = IssueRsa({{"CN", "Дважды"}});
    const TestCertificate foreignKey = IssueRsa({{"CN", "Чужой ключ"}});

    Put("a.pfx", Pkcs12(inPfx, "", true));
    Put("b.pem", expired.CertPem() + expired.KeyPem());
    Put("c.crt", withSiblingKey.CertDer()); // DER, key beside it
    Put("c.key", withSiblingKey.KeyPem());
    Put("ca.pem", TestCa::Instance().CaPem());
    Put("d.cer", keyless.CertPem());
    // This file does hold a key, but that of the certificate in a.pfx, so finding some key in the
    // file isn't enough: it must match the certificate.
    Put("e.pem", foreignKey.CertPem() + inPfx.KeyPem());
    // The same certificate and key in two files must give one entry, and the check at the end
    // expects that entry to name f2.pem.
    Put("f1.p12", Pkcs12(twice, "", false));
    Put("f2.pem", twice.CertPem() + twice.KeyPem());
    Put("notes.txt", "CN=nothing");

    const QList<StoreCertificate> list = List();
    QStringList thumbs;
    for (const StoreCertificate &c : list)
        thumbs << c.thumbprint;
    // Compared as a list, so the order counts too: it follows the file names a, b, c and f.
    EXPECT_EQ(thumbs, QStringList({Thumb(inPfx), Thumb(expired), Thumb(withSiblingKey), Thumb(twice)}));

    const StoreCertificate *e = Find(list, Thumb(expired));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->subjectName, QStringLiteral("CN=Просрочен"));
    // Compared with the dates in the certificate and not with now, because certificate times hold
    // whole seconds and now has milliseconds.
    EXPECT_EQ(e->validTo, Utc(X509_get0_notAfter(expired.cert.get())));
    EXPECT_EQ(e->validFrom, Utc(X509_get0_notBefore(expired.cert.get())));
    EXPECT_LT(e->validTo, now);
    EXPECT_TRUE(e->hasPrivateKey);
    EXPECT_EQ(e->file, store.filePath("b.pem"));
    const ASN1_INTEGER *serial = X509_get0_serialNumber(expired.cert.get());
    // Two digits for each byte, so a leading zero stays: the byte 0x0A gives "0A".
    EXPECT_EQ(e->serialNumber,
              QString::fromLatin1(
                  QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(serial)), ASN1_STRING_length(serial))
                      .toHex()
                      .toUpper()));
    EXPECT_EQ(Find(list, Thumb(twice))->file, store.filePath("f2.pem"));
}

// The name is shown in the reverse of its order in the certificate, with Windows' short keys such
// as S for ST and G for GN. A value with a comma, a quote, a plus, an equals sign or blanks at its
// ends is put in quotes, and quotes inside are doubled. An attribute without a known key shows as
// OID and its number, as in OID.1.2.3.4="x=y".
TEST_F(CertStoreTest, SubjectNamesRenderAsTheWindowsStoreShowsThem)
{
    const struct {
        Subject subject;
        const char *expected;
    } cases[] = {
        {{{"C", "RU"},
          {"ST", "77 г. Москва"},
          {"L", "Москва"},
          {"street", "ул. Ленина, д. 1"},
          {"O", "ООО \"Ромашка\""},
          {"title", "Генеральный директор"},
          {"1.2.643.100.4", "7701234567"},
          {"OGRN", "1027700000000"},
          {"SNILS", "12345678901"},
          {"INN", "007701234567"},
          {"emailAddress", "info@romashka.ru"},
          {"GN", "Иван Иванович"},
          {"SN", "Иванов"},
          {"CN", "ООО \"Ромашка\""}},
         "CN=\"ООО \"\"Ромашка\"\"\", SN=Иванов, G=Иван Иванович, E=info@romashka.ru, INN=007701234567, "
         "SNILS=12345678901, OGRN=1027700000000, INNLE=7701234567, T=Генеральный директор, "
         "O=\"ООО \"\"Ромашка\"\"\", STREET=\"ул. Ленина, д. 1\", L=Москва, S=77 г. Москва, C=RU"},
        {{{"OU", "a+b"}, {"OGRNIP", "304500116000157"}, {"1.2.3.4", "x=y"}, {"CN", " ИП Петров "}},
         "CN=\" ИП Петров \", OID.1.2.3.4=\"x=y\", OGRNIP=304500116000157, OU=\"a+b\""},
        {{{"CN", "Plain"}}, "CN=Plain"},
    };
    for (const auto &c : cases) {
        const TestCertificate cert = IssueRsa(c.subject);
        // The certificates of earlier rows stay in the store, so each row has a file name of its
        // own and is looked up by thumbprint, not by its place in the list.
        Put(Thumb(cert) + ".pem", cert.CertPem() + cert.KeyPem());
        const QList<StoreCertificate> list = List();
        const StoreCertificate *found = Find(list, Thumb(cert));
        ASSERT_TRUE(found) << c.expected;
        EXPECT_EQ(found->subjectName, QString::fromUtf8(c.expected));
    }
}

// The digest must follow the key: SHA-256 for RSA, and the GOST digest of the matching length for
// GOST keys. Detached and attached signatures are both checked against the CA, which reaches the
// signing from inside a PKCS#12 or from a separate file.
TEST_F(CertStoreTest, SignsVerifiablyWithRsaAndGostKeys)
{
    const TestCertificate rsa = IssueRsa({{"CN", "Подписант RSA"}});
    const TestCertificate gost = IssueGost({{"CN", "Подписант ГОСТ"}, {"INN", "007701234567"}});
    const TestCertificate gost512 = IssueGost({{"CN", "ГОСТ 512"}}, NID_id_GostR3410_2012_512);
    Put("rsa.pfx", Pkcs12(rsa, "", true)); // the CA travels inside the PKCS#12
    Put("gost.crt", gost.CertPem());       // here it lies in a file of its own
    Put("gost.key", gost.KeyPem());
    Put("gost512.p12", Pkcs12(gost512, "", false));
    Put("root.cer", TestCa::Instance().CaPem());

    // The filler takes the content past 64 KiB (65536 bytes), and the first part brings non-ASCII
    // bytes and a CR LF.
    const QByteArray content = QByteArray("{\"документ\":\"тело\"}\r\n") + QByteArray(70000, 'x');
    const struct {
        const TestCertificate *cert;
        bool detached;
        int digest;
    } cases[] = {
        {&rsa, true, NID_sha256},
        {&rsa, false, NID_sha256},
        {&gost, true, NID_id_GostR3411_2012_256},
        {&gost, false, NID_id_GostR3411_2012_256},
        {&gost512, true, NID_id_GostR3411_2012_512},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << OBJ_nid2sn(c.digest) << (c.detached ? " detached" : " attached"));
        QString signature, error;
        // The time-stamp host lies in a domain reserved for examples and can't be reached, so Ok
        // also means that the signing doesn't depend on its answer.
        ASSERT_EQ(CadesSign(Thumb(*c.cert), content, c.detached, QStringLiteral("http://tsa.example/tsp/tsp.srf"),
                            signature, error),
                  CadesResult::Ok)
            << error.toStdString();
        // The Base64 must be one unbroken line.
        EXPECT_FALSE(signature.contains(QLatin1Char('\r')) || signature.contains(QLatin1Char('\n')));
        const Verified v = Verify(signature, c.detached ? content : QByteArray());
        EXPECT_TRUE(v.ok);
        EXPECT_EQ(v.content, content);
        EXPECT_TRUE(v.signingCertV2);
        EXPECT_EQ(v.digestNid, c.digest);
        EXPECT_TRUE(v.certs.contains(c.cert->CertDer()));
        EXPECT_TRUE(v.certs.contains(CaDer()));
        // Just the signer and the CA: the other certificates in the store stay out, and the CA
        // isn't added twice although the RSA file and root.cer both hold it.
        EXPECT_EQ(v.certs.size(), 2);
        if (c.detached) {
            // One more blank at the end must break the signature. An attached one has no outside
            // content to change.
            EXPECT_FALSE(Verify(signature, content + ' ').ok);
        }
    }
}

TEST_F(CertStoreTest, UnknownThumbprintIsNotFound)
{
    const TestCertificate rsa = IssueRsa({{"CN", "Есть"}});
    const TestCertificate keyless = IssueRsa({{"CN", "Без ключа"}});
    Put("rsa.pem", rsa.CertPem() + rsa.KeyPem());
    Put("keyless.pem", keyless.CertPem());
    // Four ways to miss: the right thumbprint in lower case, a certificate that is there without a
    // key, an unknown value and an empty one.
    for (const QString &thumbprint : {Thumb(rsa).toLower(), Thumb(keyless), QStringLiteral("00"), QString()}) {
        QString signature, error;
        EXPECT_EQ(CadesSign(thumbprint, "data", true, QString(), signature, error), CadesResult::CertificateNotFound)
            << thumbprint.toStdString();
        EXPECT_TRUE(signature.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(CertStoreTest, MissingStoreFolderFailsWithAText)
{
    // A configured store that isn't there can't be read.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Crypto"), QStringLiteral("CertStore"), ProgramFile(QStringLiteral("NoSuchStore")));
    QList<StoreCertificate> list;
    QString error;
    EXPECT_FALSE(OpenCertificateStore(list, &error));
    // The text must name the folder, so the user can tell which setting is wrong.
    EXPECT_TRUE(error.contains(QStringLiteral("NoSuchStore"))) << error.toStdString();
    QString signature;
    // A store that can't be read is Failed and not CertificateNotFound, though the thumbprint is
    // unknown as well; the two results tell the caller different things.
    EXPECT_EQ(CadesSign(QStringLiteral("00"), "data", true, QString(), signature, error), CadesResult::Failed);

    // The default store beside the program is made empty when missing.
    TIniFile(SettingsFileName()).DeleteKey(QStringLiteral("Crypto"), QStringLiteral("CertStore"));
    // A folder left by an earlier run would hide whether the listing makes it.
    QDir(ProgramFile(QStringLiteral("Certificates"))).removeRecursively();
    EXPECT_TRUE(OpenCertificateStore(list, &error));
    EXPECT_TRUE(list.isEmpty());
    const TestCertificate rsa = IssueRsa({{"CN", "По умолчанию"}});
    // QFile doesn't create folders, so opening this file works only because the listing above made
    // the folder.
    QFile f(ProgramFile(QStringLiteral("Certificates/my.pem")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rsa.CertPem() + rsa.KeyPem());
    // Writes out the buffered bytes before the store is read again.
    f.close();
    EXPECT_TRUE(OpenCertificateStore(list, &error));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].thumbprint, Thumb(rsa));
    QDir(ProgramFile(QStringLiteral("Certificates"))).removeRecursively();
}

// A locked key asks its PIN at the first signing and keeps the key for the run.
TEST_F(CertStoreTest, LockedKeyAsksThePinOncePerRun)
{
    const TestCertificate inPfx = IssueRsa({{"CN", "Пароль PKCS12"}});
    const TestCertificate inPem = IssueRsa({{"CN", "Пароль PEM"}});
    // The certificates stay readable and only the key is locked; otherwise the listing itself
    // would ask for the PIN.
    Put("locked.pfx", Pkcs12(inPfx, "1234", true, false));
    Put("locked.pem", inPem.CertPem() + EncryptedKeyPem(inPem, "1234"));

    ScriptedDialogs dialogs;
    const QList<StoreCertificate> list = List(); // the certificates show without the PIN
    EXPECT_TRUE(Find(list, Thumb(inPfx)) && Find(list, Thumb(inPem)));
    EXPECT_TRUE(dialogs.Log().isEmpty());

    for (const TestCertificate *c : {&inPfx, &inPem}) {
        dialogs.Clear();
        // A wrong PIN and then the right one: two dialogs are expected, the second opening with
        // the text about the wrong PIN.
        dialogs.QueueText(QStringLiteral("12345"));
        dialogs.QueueText(QStringLiteral("1234"));
        QString signature, error;
        ASSERT_EQ(CadesSign(Thumb(*c), "one", true, QString(), signature, error), CadesResult::Ok)
            << error.toStdString();
        EXPECT_TRUE(Verify(signature, "one").ok);
        ASSERT_EQ(dialogs.Log().size(), 2);
        EXPECT_EQ(dialogs.Log()[0].kind, QStringLiteral("secret"));
        EXPECT_TRUE(dialogs.Log()[1].text.startsWith(QStringLiteral("Неверный PIN-код")));

        dialogs.Clear();
        // No answer is queued now, so a question would be cancelled and the signing would fail.
        // The other mode and content show that the key is kept, not the earlier signature.
        ASSERT_EQ(CadesSign(Thumb(*c), "two", false, QString(), signature, error), CadesResult::Ok);
        EXPECT_TRUE(Verify(signature, QByteArray()).ok);
        EXPECT_TRUE(dialogs.Log().isEmpty());
    }
}

TEST_F(CertStoreTest, CancelledOrWrongPinFailsCleanly)
{
    const TestCertificate c = IssueRsa({{"CN", "Отмена"}});
    Put("locked.pfx", Pkcs12(c, "1234", false, false));
    ScriptedDialogs dialogs;
    // Starts with a text to show that a failed signing empties the signature instead of leaving
    // the old one.
    QString signature = QStringLiteral("old"), error;
    // With no answer queued the dialog counts as cancelled, which ends the signing after one
    // question.
    EXPECT_EQ(CadesSign(Thumb(c), "data", true, QString(), signature, error), CadesResult::Failed);
    EXPECT_EQ(error, QStringLiteral("Операция отменена пользователем"));
    EXPECT_TRUE(signature.isEmpty());
    EXPECT_EQ(dialogs.Log().size(), 1);

    dialogs.Clear();
    // Four wrong answers are ready but only three dialogs may appear: the signing gives up after
    // the third attempt.
    for (int i = 0; i < 4; ++i)
        dialogs.QueueText(QStringLiteral("0000"));
    EXPECT_EQ(CadesSign(Thumb(c), "data", true, QString(), signature, error), CadesResult::Failed);
    EXPECT_EQ(error, QStringLiteral("Неверный PIN-код"));
    EXPECT_EQ(dialogs.Log().size(), 3);

    dialogs.Clear();
    dialogs.QueueText(QStringLiteral("1234"));
    // Neither the cancelling nor the three failures lock the key for the run: a new signing asks
    // again and takes the right PIN.
    EXPECT_EQ(CadesSign(Thumb(c), "data", true, QString(), signature, error), CadesResult::Ok) << error.toStdString();
}

// Certificates encrypted inside a PKCS#12 (the usual export) need the PIN to be
// listed at all: the listing asks once per run, the signing then asks nothing.
TEST_F(CertStoreTest, HiddenCertificatesAskThePinAtTheFirstListing)
{
    const TestCertificate shown = IssueGost({{"CN", "Скрытый ГОСТ"}});
    const TestCertificate declined = IssueRsa({{"CN", "Не открыт"}});
    // The Cyrillic password also checks how a PIN outside ASCII is passed to OpenSSL. Both files
    // hide their certificates, so the first listing has to ask for each.
    Put("a.pfx", Pkcs12(shown, "пароль", true));
    Put("b.pfx", Pkcs12(declined, "1234", false));

    ScriptedDialogs dialogs;
    dialogs.QueueText(QStringLiteral("пароль")); // a.pfx; b.pfx is cancelled
    QList<StoreCertificate> list = List();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].thumbprint, Thumb(shown));
    EXPECT_EQ(dialogs.Log().size(), 2);

    dialogs.Clear();
    // The second listing asks for neither file: a.pfx is already open, and the refusal for b.pfx
    // is remembered too.
    list = List();
    EXPECT_EQ(list.size(), 1);
    QString signature, error;
    ASSERT_EQ(CadesSign(Thumb(shown), "data", false, QString(), signature, error), CadesResult::Ok)
        << error.toStdString();
    const Verified v = Verify(signature, QByteArray());
    EXPECT_TRUE(v.ok);
    EXPECT_TRUE(v.certs.contains(CaDer()));
    // The declined certificate was never listed, so the signing reports it as not found and
    // doesn't ask for its PIN. The log checked next covers the second listing and both signings.
    EXPECT_EQ(CadesSign(Thumb(declined), "data", false, QString(), signature, error), CadesResult::CertificateNotFound);
    EXPECT_TRUE(dialogs.Log().isEmpty());
}

// A PKCS#12 whose bytes changed opens with no PIN: the user is told the file
// is damaged instead of being asked for a PIN again and again. A wrong PIN is
// still a wrong PIN.
TEST_F(CertStoreTest, ADamagedPkcs12IsReportedInsteadOfAskingThePinForever)
{
    const TestCertificate locked = IssueRsa({{"CN", "С паролем"}});
    const TestCertificate open = IssueRsa({{"CN", "Без пароля"}});
    // Both files keep their certificates unencrypted, so they list without a PIN and the damage
    // shows up only at the signing.
    Put("locked.pfx", FlipMac(Pkcs12(locked, "1234", false, false)));
    Put("open.pfx", FlipMac(Pkcs12(open, "", false, false)));
    const QString damaged = QStringLiteral("Файл ключа «%1» повреждён. Получите файл заново.");

    ScriptedDialogs dialogs;
    const QList<StoreCertificate> list = List();
    EXPECT_TRUE(Find(list, Thumb(locked)) && Find(list, Thumb(open)));
    EXPECT_TRUE(dialogs.Log().isEmpty());

    dialogs.QueueText(QStringLiteral("0000"));
    // The changed MAC fails for the wrong PIN and the right one alike, yet the results must
    // differ: "0000" brings the question back with the wrong-PIN text, and "1234" ends it with the
    // report of damage.
    dialogs.QueueText(QStringLiteral("1234"));
    QString signature, error;
    EXPECT_EQ(CadesSign(Thumb(locked), "data", true, QString(), signature, error), CadesResult::Failed);
    EXPECT_EQ(error, damaged.arg(QStringLiteral("locked.pfx")));
    ASSERT_EQ(dialogs.Log().size(), 2);
    EXPECT_TRUE(dialogs.Log()[1].text.startsWith(QStringLiteral("Неверный PIN-код")));

    // Once known, the damage is reported straight away; a file without a
    // password asks nothing at all.
    for (const char *file : {"locked.pfx", "open.pfx"}) {
        dialogs.Clear();
        // The loop runs over file names because the error text holds them; the certificate is
        // picked to match. No answers are queued, so the empty log shows that the result needed no
        // question.
        const QString thumbprint = Thumb(QLatin1String(file) == QLatin1String("open.pfx") ? open : locked);
        EXPECT_EQ(CadesSign(thumbprint, "data", true, QString(), signature, error), CadesResult::Failed);
        EXPECT_EQ(error, damaged.arg(QLatin1String(file)));
        EXPECT_TRUE(signature.isEmpty());
        EXPECT_TRUE(dialogs.Log().isEmpty()) << file;
    }
}

// Certificates hidden behind the password of a damaged file: the PIN asked at
// the listing opens them, the user is told of the damage, and the certificate
// lists so the signing can say the same.
TEST_F(CertStoreTest, ADamagedPkcs12WithHiddenCertificatesIsReportedAtTheListing)
{
    const TestCertificate hidden = IssueRsa({{"CN", "Скрытый"}});
    // Here the certificates are encrypted as well, so unlike in the test above the PIN is needed
    // at the listing and the damage is met there.
    Put("hidden.p12", FlipMac(Pkcs12(hidden, "пароль", false)));
    const QString damaged = QStringLiteral("Файл ключа «hidden.p12» повреждён. Получите файл заново.");

    ScriptedDialogs dialogs;
    dialogs.QueueText(QStringLiteral("пароль"));
    EXPECT_TRUE(Find(List(), Thumb(hidden)));
    // One question for the PIN and one message about the damage; the certificate is listed all the
    // same.
    ASSERT_EQ(dialogs.Log().size(), 2);
    EXPECT_EQ(dialogs.Log()[0].kind, QStringLiteral("secret"));
    EXPECT_EQ(dialogs.Log()[1].text, damaged);

    dialogs.Clear();
    // The second listing neither asks nor repeats the message, as the log checked at the end
    // covers it along with the signing.
    EXPECT_TRUE(Find(List(), Thumb(hidden)));
    QString signature, error;
    EXPECT_EQ(CadesSign(Thumb(hidden), "data", true, QString(), signature, error), CadesResult::Failed);
    EXPECT_EQ(error, damaged);
    EXPECT_TRUE(dialogs.Log().isEmpty());
}

// Signing is binary: bare LF and lone CR are signed as they stand. Text mode
// would sign them as CR LF, and the signature would verify only against bytes
// that were never sent.
TEST_F(CertStoreTest, LineEndsAreSignedAsTheyStand)
{
    const TestCertificate rsa = IssueRsa({{"CN", "Концы строк"}});
    Put("rsa.pem", rsa.CertPem() + rsa.KeyPem());
    // Bare LF, lone CR, and a mix with CR LF, a doubled LF and LF before CR, so that converting
    // any of them would change the bytes.
    for (const QByteArray &content :
         {QByteArray("{\n\"doc\":\"тело\"\n}\n"), QByteArray("one\rtwo\r"), QByteArray("a\r\n\nb \r c\n\r")}) {
        for (const bool detached : {true, false}) {
            // Percent encoding makes the line ends visible in a failure message: LF prints as %0A
            // and CR as %0D.
            SCOPED_TRACE(testing::Message()
                         << content.toPercentEncoding().constData() << (detached ? " detached" : ""));
            QString signature, error;
            ASSERT_EQ(CadesSign(Thumb(rsa), content, detached, QString(), signature, error), CadesResult::Ok)
                << error.toStdString();
            const Verified v = Verify(signature, detached ? content : QByteArray());
            EXPECT_TRUE(v.ok);
            // For an attached signature this compares the bytes stored inside it, so a converted
            // line end would show even if the signature itself verified.
            EXPECT_EQ(v.content, content);
        }
    }
}

} // namespace
