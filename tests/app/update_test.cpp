/*
 * Tests the updater end to end and in parts: the version check started from the menu, the download
 * of a release with its signature, the swap of the program file, and the host, version and
 * signature rules beneath them. The fixture points the maker's host at a local fake service, swaps
 * in a fresh key and redirects the program path and process exit, so a test can serve a release,
 * click through the window and read the outcome from files, dialogs and the recorded exit code.
 * Overrides are set before the program starts and undone after each test. The plain tests at the
 * end call the path, version and signature functions directly, without a window.
 */
#include "app/markirovka.h"
#include "app/update.h"
#include "app/windows.h"
#include "connection/shell_links.h"
#include "connection/suz_form.h"
#include "connection/true_api_page.h"
#include "fake/fake_services.h"
#include "fake/test_ca.h"
#include "platform/program_dir.h"
#include "services/service_hosts.h"
#include "services/web_request.h"
#include "support/program_test.h"
#include "support/test_text.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>

namespace {

using KeyPtr = std::shared_ptr<EVP_PKEY>;

KeyPtr NewKey()
{
    // The shared pointer carries EVP_PKEY_free as its deleter, so copies held by the fixture and
    // by a test share one key and the last of them frees it.
    return KeyPtr(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
}

QByteArray PublicPem(const KeyPtr &key)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key.get());
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The pointer got from the BIO still belongs to the BIO, so the bytes are copied into the
    // result before bio is destroyed on return.
    return QByteArray(data, int(size));
}

QByteArray Sign(const KeyPtr &key, const QByteArray &data)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 does its own hashing: the digest argument must be null, and the data must go in
    // whole through EVP_DigestSign, not piece by piece.
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
    size_t size = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
    // With a null output buffer this call only reports the signature size, 64 bytes for Ed25519.
    // The second call reads that size as the room available and writes the signature.
    EVP_DigestSign(ctx.get(), nullptr, &size, in, size_t(data.size()));
    QByteArray signature(int(size), '\0');
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(signature.data()), &size, in, size_t(data.size()));
    return signature;
}

FakeService::Reply Body(int status, const QByteArray &body)
{
    FakeService::Reply r;
    r.status = status;
    r.body = body;
    r.contentType = QStringLiteral("application/octet-stream");
    return r;
}

// Runs the event loop until done() holds; the deadline only guards a hang.
template <class F>
bool Until(F done)
{
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // The condition is asked once more after the loop, so one that comes true just as the 60
    // seconds run out still counts. A false result means the deadline passed.
    return done();
}

const QString kVersionPath = QStringLiteral("/files/VersionKorvana.txt");
const QString kFilePath = QStringLiteral("/files/Korvana");
const QString kSignaturePath = QStringLiteral("/files/Korvana.sig");
const QByteArray kOldProgram = "old program";
// The length is given because the text holds a NUL, at which a plain C string would end: 12
// characters and 3 control bytes make 15, repeated to 15000 bytes. A download cut at the first NUL
// would therefore not compare equal.
const QByteArray kNewProgram = QByteArray("new program \x00\x01\x02", 15).repeated(1000);
// The first two letters are the Latin H and e, not Cyrillic. The dialogs are compared with this
// text exactly, so retyping it on a Russian layout breaks the comparisons.
const QString kFailed =
    QString::fromUtf8("He удалось обновить Korvana автоматически. Обновите программу самостоятельно");

// The maker's signature of a release: the file's name on the site and the
// version, each ending in LF, then the bytes.
QByteArray SignRelease(const KeyPtr &key, const QByteArray &version, const QByteArray &file,
                       const QByteArray &name = "Korvana")
{
    return Sign(key, name + '\n' + version + '\n' + file);
}

// The maker's site is a fake trusted through ExtraCA; the process exit and the
// update key are replaced, and the running program's file is a copy in a
// folder of its own, apart from the settings folder.
class UpdateTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(bin.isValid());
        SetProgramFilePathForTest(Beside(QStringLiteral("korvana")));
        // The tests overwrite and replace whatever ProgramFilePath() names. If the override did
        // not hold, that would be the running test executable itself, so the setup stops here.
        ASSERT_NE(ProgramFilePath(), QCoreApplication::applicationFilePath());
        PointMakerAt(fake.Host());
        SetUpdateKeyForTest(PublicPem(key));
        SetProcessExitForTest([this](int code) { exitCode = code; });
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        SetUpdateKeyForTest(QByteArray());
        // The handler captures this fixture, so it must not stay installed once the fixture is
        // gone.
        SetProcessExitForTest(nullptr);
        SetProgramFilePathForTest(QString());
    }

    static void PointMakerAt(const QString &host)
    {
        // This rewrites the settings and can be called in the middle of a test: the untrusted peer
        // case moves the maker's host between the offer and the download.
        WriteSettings(QStringLiteral("[Hosts]\nMaker=%1\nExtraCA=%2\n").arg(host, TestCaPemPath()));
    }

    // A file in the executable's folder.
    QString Beside(const QString &name) const { return bin.filePath(name); }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        // The marker differs from the program contents used here, so a file that is gone fails a
        // comparison instead of passing as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A failed assertion leaves only this function. The calling test carries on, though it is
        // already marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // The update check as the user starts it, from the menu; the window offered.
    QPointer<TNewVers> Offer(const QByteArray &version)
    {
        fake.Answer(QStringLiteral("GET"), kVersionPath, Body(200, version));
        Markirovka->N12->trigger();
        // The window is read as soon as trigger() returns, so the tests rely on the check having
        // finished by then. The QPointer turns null when the window is deleted, which lets callers
        // tell a closed window from a live one.
        return NewVers;
    }

    void Serve(FakeService &site, int fileStatus, int signatureStatus, const QByteArray &signature)
    {
        // The file body is the same new program in each case; only the two statuses and the
        // signature vary.
        site.Answer(QStringLiteral("GET"), kFilePath, Body(fileStatus, kNewProgram));
        site.Answer(QStringLiteral("GET"), kSignaturePath, Body(signatureStatus, signature));
    }

    QTemporaryDir bin;
    FakeService fake;
    KeyPtr key = NewKey();
    // Empty means no exit was asked for, which a plain int could not tell from exit code 0.
    std::optional<int> exitCode;
};

TEST_F(UpdateTest, CheckOffersANewVersionOrSaysTheProgramIsCurrent)
{
    const QString local = ProgramVersionText();
    ASSERT_FALSE(local.isEmpty());
    // The offer depends on the published text differing from the local one, not on its being
    // later. An empty body or a status other than 200 gives neither a window nor a message, even
    // when the body equals the local version.
    const struct {
        int status;
        QByteArray body;
        bool offered;
        bool current;
    } cases[] = {
        {200, "1.0.0.8", true, false},
        {200, local.toUtf8() + "\r\n", true, false}, // a line end makes another text
        {200, "<b>x</b>", true, false},              // shown as it stands, not as markup
        {200, local.toUtf8(), false, true},
        {200, "", false, false},
        {404, local.toUtf8(), false, false},
        {500, "1.0.0.8", false, false},
    };
    Start();
    for (const auto &c : cases) {
        fake.Clear();
        dialogs->Clear();
        const std::string label = std::to_string(c.status) + " " + c.body.toStdString();
        fake.Answer(QStringLiteral("GET"), kVersionPath, Body(c.status, c.body));
        Markirovka->N12->trigger();
        // The fake was cleared at the top of the loop, so this counts the requests of the current
        // case alone.
        ASSERT_EQ(fake.Received(QStringLiteral("GET"), kVersionPath).size(), 1) << label;
        QString memo = QString::fromUtf8(c.body);
        memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // a memo keeps lines
        EXPECT_EQ(SUZ_Form->TabSheet2->Memo1->toPlainText(), memo) << label;
        const QPointer<TNewVers> window = NewVers;
        EXPECT_EQ(!window.isNull(), c.offered) << label;
        // The expectation above does not stop the test, so the pointer is checked again before it
        // is used.
        if (c.offered && window) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(window->isModal());
            EXPECT_EQ(window->windowTitle(), U("Обновление Korvana"));
            EXPECT_EQ(window->BitBtn1->text(), U("Обновить Korvana"));
            EXPECT_EQ(window->lbMyVers->text(), local);
            EXPECT_EQ(window->lbNewVers->text(), QString::fromUtf8(c.body));
            // Read as markup, "<b>x</b>" would take the width of one bold x.
            EXPECT_GE(window->lbNewVers->sizeHint().width(),
                      window->lbNewVers->fontMetrics().horizontalAdvance(QString::fromUtf8(c.body)))
                << label;
            EXPECT_TRUE(window->ProgressBar1->isHidden());
            EXPECT_TRUE(window->Label2->text().endsWith(QStringLiteral("/changelog/")));
            QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
            // NewVers is cleared during the click, while the window object itself is deleted
            // later, once the event loop runs. That is why the next check has to wait.
            EXPECT_EQ(NewVers, nullptr);
            EXPECT_TRUE(Until([&] { return window.isNull(); })); // freed once closed
        }
        // The first letter is the Latin B.
        const QStringList expected =
            c.current ? QStringList{QStringLiteral("B") + U("ы используете актуальную версию ") + local}
                      : QStringList{};
        // The comparison runs for each case, so the silent ones must show no dialog at all.
        EXPECT_EQ(dialogs->Texts(), expected) << label;
    }
}

TEST_F(UpdateTest, CheckWithoutConnectionShowsNothing)
{
    // The host is set before the start, and nothing is expected to listen on port 1 of the
    // loopback address, so the request fails without any HTTP status.
    PointMakerAt(QStringLiteral("127.0.0.1:1"));
    Start();
    Markirovka->N12->trigger();
    EXPECT_EQ(NewVers, nullptr);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(UpdateTest, ANewerSignedReleaseReplacesTheExecutableNotTheSettingsFolder)
{
    Start();
    Write(ProgramFilePath(), kOldProgram);
    // The old file gets its execute bit here because a file made by Write has none. The check
    // after the update then shows that the new program can be run as well.
    ASSERT_TRUE(QFile::setPermissions(ProgramFilePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // A KorvanaOld left by an earlier update must not block this one: it is replaced, and
    // afterwards holds the program that was just swapped out.
    Write(Beside(QStringLiteral("KorvanaOld")), "from the update before");
    Serve(fake, 200, 200, SignRelease(key, "1.0.0.8", kNewProgram));
    const QPointer<TNewVers> window = Offer("1.0.0.8");
    ASSERT_FALSE(window.isNull());
    // The listing is taken after the start and the offer, so files those steps create are not
    // blamed on the update. Hidden entries are included to catch temporary files too.
    const QStringList home = QDir(ProgramDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    // On a timeout the dialogs shown so far are printed, since a refused update reports itself
    // there and never reaches the exit.
    ASSERT_TRUE(Until([&] { return exitCode.has_value(); })) << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(*exitCode, 0);
    EXPECT_EQ(dialogs->Texts(), QStringList{U("Программа будет закрыта. Для обновления запустите ее заново")});
    EXPECT_EQ(Read(ProgramFilePath()), kNewProgram);
    EXPECT_EQ(Read(Beside(QStringLiteral("KorvanaOld"))), kOldProgram);
    EXPECT_FALSE(QFileInfo::exists(Beside(QStringLiteral("KorvanaNew"))));
    EXPECT_TRUE(QFileInfo(ProgramFilePath()).isExecutable());
    EXPECT_EQ(NewVers, nullptr);
    // The settings folder gained nothing: no program, no KorvanaNew, no KorvanaOld.
    EXPECT_EQ(QDir(ProgramDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), home);

    const auto got = fake.Received(QStringLiteral("GET"), kFilePath);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("accept")), QStringLiteral("application/exe"));
    EXPECT_EQ(fake.Received(QStringLiteral("GET"), kSignaturePath).size(), 1);
}

TEST_F(UpdateTest, NothingIsInstalledWithoutAVerifiedNewerRelease)
{
    const KeyPtr stranger = NewKey();
    QByteArray tampered = kNewProgram;
    // Byte 100 is the m of "program" in the seventh repeat (100 = 6 * 15 + 10), so writing X
    // really changes the data.
    tampered[100] = 'X';
    const QByteArray local = ProgramVersionText().toUtf8();
    FakeService untrusted{false};
    const struct {
        const char *name;
        QByteArray offered; // the published version
        int fileStatus;
        int signatureStatus;
        QByteArray signature;
        bool untrustedPeer;
    } cases[] = {
        {"file missing", "1.0.0.8", 404, 200, SignRelease(key, "1.0.0.8", kNewProgram), false},
        {"signature missing", "1.0.0.8", 200, 404, {}, false},
        {"signed by another key", "1.0.0.8", 200, 200, SignRelease(stranger, "1.0.0.8", kNewProgram), false},
        {"signature of other bytes", "1.0.0.8", 200, 200, SignRelease(key, "1.0.0.8", tampered), false},
        {"signature cut short", "1.0.0.8", 200, 200, SignRelease(key, "1.0.0.8", kNewProgram).left(63), false},
        {"signature of the bare bytes", "1.0.0.8", 200, 200, Sign(key, kNewProgram), false},
        {"older signed release", "1.0.0.6", 200, 200, SignRelease(key, "1.0.0.6", kNewProgram), false},
        {"the running version again", local + "\r\n", 200, 200, SignRelease(key, local, kNewProgram), false},
        {"older release offered as newer", "9.9.9.9", 200, 200, SignRelease(key, "1.0.0.6", kNewProgram), false},
        {"the Windows file", "1.0.0.8", 200, 200, SignRelease(key, "1.0.0.8", kNewProgram, "Korvana.exe"), false},
        {"peer not trusted", "1.0.0.8", 200, 200, SignRelease(key, "1.0.0.8", kNewProgram), true},
    };
    Start();
    Write(ProgramFilePath(), kOldProgram);
    for (const auto &c : cases) {
        fake.Clear();
        untrusted.Clear();
        dialogs->Clear();
        PointMakerAt(fake.Host());
        // A stale KorvanaNew is planted each time, so its absence afterwards shows that a failed
        // try cleans up and does not merely avoid creating one.
        Write(Beside(QStringLiteral("KorvanaNew")), "left from an earlier try");
        Serve(fake, c.fileStatus, c.signatureStatus, c.signature);
        Serve(untrusted, c.fileStatus, c.signatureStatus, c.signature);
        const QPointer<TNewVers> window = Offer(c.offered);
        ASSERT_FALSE(window.isNull()) << c.name;
        // The offer has to come from the trusted fake first, or there would be no window to click.
        // The other service holds the same file with a valid signature, so only the distrust of
        // the peer can stop this update.
        if (c.untrustedPeer)
            PointMakerAt(untrusted.Host());
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return !dialogs->Texts().isEmpty(); })) << c.name;
        // The message may appear before the attempt has fully ended. The button being enabled
        // again, or the window being gone, marks the end, and only then are the files looked at.
        Until([&] { return window.isNull() || window->BitBtn1->isEnabled(); });

        EXPECT_EQ(dialogs->Texts(), QStringList{kFailed}) << c.name;
        EXPECT_TRUE(dialogs->Texts().value(0).startsWith(QStringLiteral("He"))) << "Latin H and e";
        EXPECT_FALSE(QFileInfo::exists(Beside(QStringLiteral("KorvanaNew")))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(Beside(QStringLiteral("KorvanaOld")))) << c.name;
        EXPECT_EQ(Read(ProgramFilePath()), kOldProgram) << c.name;
        EXPECT_FALSE(exitCode.has_value()) << c.name;
        if (c.untrustedPeer) {
            EXPECT_TRUE(untrusted.Received(QStringLiteral("GET"), kFilePath).isEmpty());
        }
        // The window stays for another try.
        ASSERT_FALSE(window.isNull()) << c.name;
        window->close();
    }
}

TEST_F(UpdateTest, AFailedSwapKeepsTheProgramRunning)
{
    Start();
    Write(ProgramFilePath(), kOldProgram);
    Serve(fake, 200, 200, SignRelease(key, "1.0.0.8", kNewProgram));
    const QPointer<TNewVers> window = Offer("1.0.0.8");
    ASSERT_FALSE(window.isNull());
    // A folder where the old program would go: neither removed nor replaced.
    ASSERT_TRUE(QDir(bin.path()).mkpath(QStringLiteral("KorvanaOld/keep")));
    QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
    // A refused release shows one message, but a failure this late shows two, the second being the
    // failure text. The window is closed here too, whereas after a refusal it stays open.
    ASSERT_TRUE(Until([&] { return dialogs->Texts().size() == 2; }));
    EXPECT_EQ(dialogs->Texts()[1], kFailed);
    EXPECT_FALSE(exitCode.has_value());
    EXPECT_EQ(Read(ProgramFilePath()), kOldProgram);
    EXPECT_FALSE(QFileInfo::exists(Beside(QStringLiteral("KorvanaNew"))));
    EXPECT_EQ(NewVers, nullptr);
}

// The version comes from the maker's site, the program file from its "www." host.
TEST_F(UpdateTest, TheProgramFileComesFromTheWwwHost)
{
    const struct {
        const char *setting;
        const char *site;
        const char *files;
    } cases[] = {
        {"korvana.ru", "korvana.ru", "www.korvana.ru"},
        {"korvana.ru:8443", "korvana.ru:8443", "www.korvana.ru:8443"},
        {"WWW.korvana.ru", "WWW.korvana.ru", "WWW.korvana.ru"},
        {"wwwkorvana.ru", "wwwkorvana.ru", "www.wwwkorvana.ru"},
        {"127.0.0.1:8443", "127.0.0.1:8443", "127.0.0.1:8443"}, // an address has no www name
        {"[::1]:8443", "[::1]:8443", "[::1]:8443"},
        {"localhost:8443", "localhost:8443", "localhost:8443"},
    };
    for (const auto &c : cases) {
        WriteSettings(QStringLiteral("[Hosts]\nMaker=%1\n").arg(QString::fromUtf8(c.setting)));
        EXPECT_EQ(ServiceHost(Service::Maker), QString::fromUtf8(c.site)) << c.setting;
        EXPECT_EQ(ServiceHost(Service::MakerWww), QString::fromUtf8(c.files)) << c.setting;
    }
    WriteSettings(QStringLiteral("[Hosts]\nMaker=korvana.ru\n"));
    EXPECT_EQ(RequestUrl(UpdateVersionRequest()), QStringLiteral("https://korvana.ru/files/VersionKorvana.txt"));
    EXPECT_EQ(RequestUrl(UpdateFileRequest()), QStringLiteral("https://www.korvana.ru/files/Korvana"));
    EXPECT_EQ(RequestUrl(UpdateSignatureRequest()), QStringLiteral("https://www.korvana.ru/files/Korvana.sig"));

    WriteSettings(U("[Hosts]\nMaker=корвана.рф\n"));
    // A Cyrillic host is turned into its ASCII form, starting with xn--. The prefix stands in
    // front of the converted name and is not converted itself.
    EXPECT_EQ(ServiceHost(Service::MakerWww), QStringLiteral("www.") + ServiceHost(Service::Maker));
    EXPECT_TRUE(ServiceHost(Service::Maker).startsWith(QStringLiteral("xn--")));
}

TEST(UpdateProgramFile, IsTheExecutableWhateverTheSettingsFolder)
{
    // An empty path removes the override, so the real executable's path is what gets compared.
    SetProgramFilePathForTest(QString());
    EXPECT_EQ(ProgramFilePath(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(UpdateProgramFile(), QCoreApplication::applicationFilePath());
    EXPECT_FALSE(ProgramFilePath().startsWith(ProgramDir()));
    EXPECT_EQ(UpdateDownloadPath(), kFilePath);
}

TEST(UpdateVersion, OnlyALaterVersionNumberIsNewer)
{
    const struct {
        const char *published;
        const char *local;
        bool newer;
    } cases[] = {
        {"1.0.0.8", "1.0.0.7", true},    {"1.0.0.10", "1.0.0.9", true}, // numbers, not texts
        {"2.0.0.0", "1.9.9.9", true},    {" 1.0.0.8\r\n", "1.0.0.7", true},
        {"1.0.0.7", "1.0.0.7", false},   {"1.0.0.7\r\n", "1.0.0.7", false},
        {"01.0.0.7", "1.0.0.7", false},  {"1.0.0.6", "1.0.0.7", false},
        {"0.9.9.99", "1.0.0.7", false},  {"1.0.0", "1.0.0.7", false},
        {"1.0.0.8.1", "1.0.0.7", false}, {"1.0..8", "1.0.0.7", false},
        {"1.0.0.8a", "1.0.0.7", false},  {"+1.0.0.8", "1.0.0.7", false},
        {"1.0.0.-8", "1.0.0.7", false},  {"65536.0.0.0", "1.0.0.7", false},
        {"<b>x</b>", "1.0.0.7", false},  {"", "1.0.0.7", false},
        {"1.0.0.8", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromUtf8(c.published), QString::fromUtf8(c.local)), c.newer)
            << c.published << " vs " << c.local;
}

TEST(UpdateSignature, OnlyTheUpdateKeysSignatureOfTheSameBytesVerifies)
{
    const KeyPtr key = NewKey();
    const QByteArray data = "program bytes";
    const QByteArray good = Sign(key, data);
    SetUpdateKeyForTest(PublicPem(key));
    EXPECT_TRUE(VerifyUpdateSignature(data, good));
    EXPECT_FALSE(VerifyUpdateSignature(data + "x", good));
    EXPECT_FALSE(VerifyUpdateSignature(data, QByteArray()));
    // The signature is expected as raw bytes; its Base64 text is refused.
    EXPECT_FALSE(VerifyUpdateSignature(data, good.toBase64()));
    EXPECT_FALSE(VerifyUpdateSignature(data, Sign(NewKey(), data)));
    // An RSA key is not an update key.
    KeyPtr rsa(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048)), EVP_PKEY_free);
    SetUpdateKeyForTest(PublicPem(rsa));
    EXPECT_FALSE(VerifyUpdateSignature(data, good));
    // The built-in key knows nothing of the test key.
    SetUpdateKeyForTest(QByteArray());
    EXPECT_FALSE(VerifyUpdateSignature(data, good));
}

} // namespace
