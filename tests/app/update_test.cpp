#include "app/markirovka.h"
#include "app/update.h"
#include "app/windows.h"
#include "connection/suz_form.h"
#include "fake/fake_services.h"
#include "fake/test_ca.h"
#include "platform/program_dir.h"
#include "support/program_test.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QtTest/QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

using KeyPtr = std::shared_ptr<EVP_PKEY>;

KeyPtr NewKey()
{
    return KeyPtr(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
}

QByteArray PublicPem(const KeyPtr &key)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key.get());
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

QByteArray Sign(const KeyPtr &key, const QByteArray &data)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
    size_t size = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(data.constData());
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
    return done();
}

const QString kVersionPath = QStringLiteral("/files/VersionKorvana.txt");
const QByteArray kOldProgram = "old program";
const QByteArray kNewProgram = QByteArray("new program \x00\x01\x02", 15).repeated(1000);

// The maker's site is a fake trusted through ExtraCA; the process exit and the
// update key are replaced.
class UpdateTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        PointMakerAt(fake.Host());
        SetUpdateKeyForTest(PublicPem(key));
        SetProcessExitForTest([this](int code) { exitCode = code; });
    }

    void TearDown() override
    {
        ProgramTest::TearDown();
        SetUpdateKeyForTest(QByteArray());
        SetProcessExitForTest(nullptr);
    }

    static void PointMakerAt(const QString &host)
    {
        WriteSettings(QStringLiteral("[Hosts]\nMaker=%1\nExtraCA=%2\n").arg(host, TestCaPemPath()));
    }

    QString FilePath() const { return QStringLiteral("/files/") + UpdateProgramFileName(); }
    static bool Exists(const QString &name) { return QFileInfo::exists(ProgramFile(name)); }

    // Offers the update and starts the download; waits until it has ended.
    void Download()
    {
        fake.Answer(QStringLiteral("GET"), kVersionPath, Body(200, "9.9.9.9"));
        Markirovka->N12Click();
        ASSERT_NE(NewVers, nullptr);
        QTest::mouseClick(NewVers->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(Until([&] { return !dialogs->Texts().isEmpty(); }));
    }

    FakeService fake;
    KeyPtr key = NewKey();
    std::optional<int> exitCode;
};

TEST_F(UpdateTest, CheckOffersANewVersionOrSaysTheProgramIsCurrent)
{
    const QString local = ProgramVersionText();
    ASSERT_FALSE(local.isEmpty());
    const struct {
        int status;
        QByteArray body;
        bool offered;
        bool current;
    } cases[] = {
        {200, "1.0.0.8", true, false},
        {200, local.toUtf8() + "\r\n", true, false}, // a line end makes another text
        {200, local.toUtf8(), false, true},
        {200, "", false, false},
        {404, local.toUtf8(), false, false},
        {500, "1.0.0.8", false, false},
    };
    Start();
    for (const auto &c : cases) {
        fake.Clear();
        dialogs->Clear();
        fake.Answer(QStringLiteral("GET"), kVersionPath, Body(c.status, c.body));
        Markirovka->N12Click();
        const std::string label = std::to_string(c.status) + " " + c.body.toStdString();
        ASSERT_EQ(fake.Received(QStringLiteral("GET"), kVersionPath).size(), 1) << label;
        QString memo = QString::fromUtf8(c.body);
        memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); // a memo keeps lines
        EXPECT_EQ(SUZ_Form->Memo1->toPlainText(), memo) << label;
        EXPECT_EQ(NewVers != nullptr, c.offered) << label;
        if (c.offered) {
            EXPECT_TRUE(NewVers->isVisible());
            EXPECT_FALSE(NewVers->isModal());
            EXPECT_EQ(NewVers->windowTitle(), U("Обновление Korvana"));
            EXPECT_EQ(NewVers->BitBtn1->text(), U("Обновить Korvana"));
            EXPECT_EQ(NewVers->lbMyVers->text(), local);
            EXPECT_EQ(NewVers->lbNewVers->text(), QString::fromUtf8(c.body));
            EXPECT_TRUE(NewVers->ProgressBar1->isHidden());
            EXPECT_TRUE(NewVers->Label2->text().endsWith(QStringLiteral("/changelog/")));
            QPointer<TNewVers> window = NewVers;
            QTest::mouseClick(NewVers->BitBtn2, Qt::LeftButton);
            EXPECT_EQ(NewVers, nullptr);
            EXPECT_TRUE(Until([&] { return window.isNull(); })); // freed once closed
        }
        // The first letter is the Latin B.
        const QStringList expected =
            c.current ? QStringList{QStringLiteral("B") + U("ы используете актуальную версию ") + local}
                      : QStringList{};
        EXPECT_EQ(dialogs->Texts(), expected) << label;
    }
}

TEST_F(UpdateTest, CheckWithoutConnectionShowsNothing)
{
    PointMakerAt(QStringLiteral("127.0.0.1:1"));
    Start();
    Markirovka->N12Click();
    EXPECT_EQ(NewVers, nullptr);
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(UpdateTest, ASignedDownloadReplacesTheProgramFile)
{
    Start();
    WriteProgramFile(UpdateProgramFileName(), kOldProgram);
    WriteProgramFile(QStringLiteral("KorvanaOld"), "from the update before");
    fake.Answer(QStringLiteral("GET"), FilePath(), Body(200, kNewProgram));
    fake.Answer(QStringLiteral("GET"), FilePath() + QStringLiteral(".sig"), Body(200, Sign(key, kNewProgram)));
    Download();
    ASSERT_TRUE(Until([&] { return exitCode.has_value(); }));
    EXPECT_EQ(*exitCode, 0);
    EXPECT_EQ(dialogs->Texts(), QStringList{U("Программа будет закрыта. Для обновления запустите ее заново")});
    EXPECT_EQ(ReadProgramFile(UpdateProgramFileName()), kNewProgram);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("KorvanaOld")), kOldProgram);
    EXPECT_FALSE(Exists(UpdateNewFileName()));
    EXPECT_TRUE(QFileInfo(ProgramFile(UpdateProgramFileName())).isExecutable());
    EXPECT_EQ(NewVers, nullptr);

    const auto got = fake.Received(QStringLiteral("GET"), FilePath());
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].headers.value(QStringLiteral("accept")), QStringLiteral("application/exe"));
}

TEST_F(UpdateTest, NothingIsInstalledWithoutAVerifiedSignature)
{
    const KeyPtr stranger = NewKey();
    QByteArray tampered = kNewProgram;
    tampered[100] = 'X';
    FakeService untrusted{false};
    const struct {
        const char *name;
        int fileStatus;
        int signatureStatus;
        QByteArray signature;
        bool untrustedPeer;
    } cases[] = {
        {"file missing", 404, 200, Sign(key, kNewProgram), false},
        {"signature missing", 200, 404, {}, false},
        {"signed by another key", 200, 200, Sign(stranger, kNewProgram), false},
        {"signature of other bytes", 200, 200, Sign(key, tampered), false},
        {"signature cut short", 200, 200, Sign(key, kNewProgram).left(63), false},
        {"peer not trusted", 200, 200, Sign(key, kNewProgram), true},
    };
    Start();
    WriteProgramFile(UpdateProgramFileName(), kOldProgram);
    for (const auto &c : cases) {
        fake.Clear();
        untrusted.Clear();
        dialogs->Clear();
        PointMakerAt(fake.Host());
        WriteProgramFile(UpdateNewFileName(), "left from an earlier try");
        for (FakeService *site : {&fake, &untrusted}) {
            site->Answer(QStringLiteral("GET"), FilePath(), Body(c.fileStatus, kNewProgram));
            site->Answer(QStringLiteral("GET"), FilePath() + QStringLiteral(".sig"),
                         Body(c.signatureStatus, c.signature));
        }
        fake.Answer(QStringLiteral("GET"), kVersionPath, Body(200, "9.9.9.9"));
        Markirovka->N12Click();
        ASSERT_NE(NewVers, nullptr) << c.name;
        if (c.untrustedPeer)
            PointMakerAt(untrusted.Host());
        QTest::mouseClick(NewVers->BitBtn1, Qt::LeftButton);
        ASSERT_TRUE(Until([&] { return !dialogs->Texts().isEmpty(); })) << c.name;
        Until([&] { return NewVers->BitBtn1->isEnabled(); });

        EXPECT_EQ(dialogs->Texts(), QStringList{U("He удалось обновить Korvana автоматически. Обновите программу "
                                                  "самостоятельно")})
            << c.name;
        EXPECT_TRUE(dialogs->Texts()[0].startsWith(QStringLiteral("He"))) << "Latin H and e";
        EXPECT_FALSE(Exists(UpdateNewFileName())) << c.name;
        EXPECT_FALSE(Exists(QStringLiteral("KorvanaOld"))) << c.name;
        EXPECT_EQ(ReadProgramFile(UpdateProgramFileName()), kOldProgram) << c.name;
        EXPECT_FALSE(exitCode.has_value()) << c.name;
        EXPECT_NE(NewVers, nullptr) << c.name; // the window stays for another try
        if (c.untrustedPeer) {
            EXPECT_TRUE(untrusted.Received(QStringLiteral("GET"), FilePath()).isEmpty());
        }
        NewVers->close();
    }
}

TEST_F(UpdateTest, AFailedSwapKeepsTheProgramRunning)
{
    Start();
    WriteProgramFile(UpdateProgramFileName(), kOldProgram);
    fake.Answer(QStringLiteral("GET"), FilePath(), Body(200, kNewProgram));
    fake.Answer(QStringLiteral("GET"), FilePath() + QStringLiteral(".sig"), Body(200, Sign(key, kNewProgram)));
    fake.Answer(QStringLiteral("GET"), kVersionPath, Body(200, "9.9.9.9"));
    Markirovka->N12Click();
    ASSERT_NE(NewVers, nullptr);
    // A folder where the old program would go: neither removed nor replaced.
    ASSERT_TRUE(QDir(ProgramDir()).mkpath(QStringLiteral("KorvanaOld/keep")));
    QTest::mouseClick(NewVers->BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(Until([&] { return dialogs->Texts().size() == 2; }));
    EXPECT_EQ(dialogs->Texts()[1], U("He удалось обновить Korvana автоматически. Обновите программу самостоятельно"));
    EXPECT_FALSE(exitCode.has_value());
    EXPECT_EQ(ReadProgramFile(UpdateProgramFileName()), kOldProgram);
    EXPECT_FALSE(Exists(UpdateNewFileName()));
    EXPECT_EQ(NewVers, nullptr);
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
