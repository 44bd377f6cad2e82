// The administrator password and the system-wide settings file that holds it.
#include "app/admin_form.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "platform/system_settings.h"
#include "support/program_test.h"
#include "support/system_settings_scope.h"
#include "support/test_text.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <openssl/evp.h>

#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// "Пароль-42!" hashed by an older program: 100 000 iterations, salt 00 01 .. 0f.
const QString kOldHash = QStringLiteral("pbkdf2$100000$000102030405060708090a0b0c0d0e0f$"
                                        "770956804823b0f0ed09819eec98c0af6165971aefa1f41547adb79fe29489cb");

// Runs the program with its system settings redirected into a temporary folder that belongs to a
// single test. The file sits one level down, in korvana, so a test can look at that folder's mode
// apart from the temporary one.
class AdminPasswordTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_system.emplace(File());
    }
    void TearDown() override
    {
        // The redirection goes last, so the base class cleans up while the settings path still
        // points into the temporary folder.
        ProgramTest::TearDown();
        m_system.reset();
    }

    QString Folder() const { return m_dir.path() + QStringLiteral("/korvana"); }
    QString File() const { return Folder() + QStringLiteral("/system.ini"); }

    // Opens the administrator window from its menu item and acts in it; the
    // window is closed afterwards when the act left it open.
    void InAdminWindow(const std::function<void()> &act)
    {
        bool shown = false;
        // trigger() does not return until the modal window closes, so the act is queued beforehand
        // and runs inside the window's own event loop. The locals caught by reference are still
        // alive then, because this method is waiting in trigger().
        QTimer::singleShot(0, [&] {
            shown = AdminForm->isVisible();
            act();
            // A right password leaves the window open on the journal panel; without this reject()
            // trigger() would go on waiting.
            if (AdminForm->isVisible())
                AdminForm->reject();
        });
        Control<QAction>(Markirovka, "N8")->trigger();
        EXPECT_TRUE(shown);
    }
    void Ok() { QTest::mouseClick(AdminForm->BitBtn1, Qt::LeftButton); }
    // Types the password and presses "ОК": true when the journal panel opened.
    bool Accepted(const QString &typed)
    {
        bool accepted = false;
        InAdminWindow([&] {
            AdminForm->edParol->setText(typed);
            Ok();
            // Has to be read inside the act, since InAdminWindow() closes the window before it
            // returns.
            accepted = AdminForm->isVisible() && AdminForm->Panel4->isVisible();
        });
        return accepted;
    }

private:
    QTemporaryDir m_dir;
    std::optional<SystemSettingsScope> m_system;
};

TEST_F(AdminPasswordTest, ATrailingBlankIsPartOfThePassword)
{
    Start();
    // No hash is stored yet, so the three clicks pass through the password, its repeat and the
    // journal file.
    InAdminWindow([&] {
        AdminForm->edParol->setText(QStringLiteral("secret "));
        Ok();
        AdminForm->edParolDuble->setText(QStringLiteral("secret "));
        Ok();
        AdminForm->Edit1->setText(QStringLiteral("/srv/print.log"));
        Ok();
    });
    ASSERT_FALSE(ReadSystemValue(QStringLiteral("ID_v")).isEmpty());

    // Trimming both the typed and the stored password would let all of these in; trimming the
    // typed one alone would shut out the right one.
    EXPECT_FALSE(Accepted(QStringLiteral("secret")));
    EXPECT_FALSE(Accepted(QStringLiteral(" secret ")));
    EXPECT_TRUE(Accepted(QStringLiteral("secret ")));
    EXPECT_FALSE(AdminPasswordMatches(QStringLiteral("secret "), HashAdminPassword(QStringLiteral("secret"))));
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

TEST_F(AdminPasswordTest, AnOldHashStillOpensAndANewOneTakes600000Iterations)
{
    // Both values have to be in the file before Start(), because the program reads them when its
    // main window is first shown.
    WriteSystemValue(QStringLiteral("ID_v"), kOldHash);
    WriteSystemValue(QStringLiteral("ID_Path"), QStringLiteral("/srv/old.log"));
    Start();
    EXPECT_FALSE(Accepted(U("Пароль-42")));
    QString journal;
    InAdminWindow([&] {
        AdminForm->edParol->setText(U("Пароль-42!"));
        Ok();
        journal = AdminForm->Edit1->text();
    });
    EXPECT_EQ(journal, QStringLiteral("/srv/old.log"));
    // Getting in with an old hash does not replace it by a new one.
    EXPECT_EQ(ReadSystemValue(QStringLiteral("ID_v")), kOldHash);

    const QString fresh = HashAdminPassword(U("Пароль-42!"));
    // Four parts split by "$": the scheme, the iteration count, the salt in hex and the hash in
    // hex.
    const QStringList parts = fresh.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[1], QStringLiteral("600000"));
    // The hash is what PBKDF2-HMAC-SHA256 gives with that count, not only its label.
    const QByteArray password = U("Пароль-42!").toUtf8();
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    QByteArray expected(32, '\0');
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), 600000,
                                EVP_sha256(), int(expected.size()), reinterpret_cast<unsigned char *>(expected.data())),
              1);
    EXPECT_EQ(parts[3], QString::fromLatin1(expected.toHex()));
    EXPECT_TRUE(AdminPasswordMatches(U("Пароль-42!"), fresh));
}

#ifdef Q_OS_UNIX
// Permission bits of the path, or -1 when it can't be examined, so a missing file can't pass for
// one with the expected mode.
int Mode(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST_F(AdminPasswordTest, EveryUserReadsTheSystemSettingsAndOnlyTheOwnerWrites)
{
    Start();
    // Under this mask a plain creation would give 0700 for the folder and 0600 for the file, so
    // 0755 and 0644 below show that the modes are set explicitly.
    const mode_t oldMask = umask(077);
    InAdminWindow([&] {
        AdminForm->edParol->setText(QStringLiteral("admin"));
        Ok();
        AdminForm->edParolDuble->setText(QStringLiteral("admin"));
        Ok();
        AdminForm->Edit1->setText(QStringLiteral("/srv/print.log"));
        Ok();
    });
    const int folderMode = Mode(Folder());
    const int fileMode = Mode(File());

    // A file left writable by everyone is closed again by the next change.
    QFile::setPermissions(File(), QFileDevice::Permissions(0x6666));
    // Qt's 0x6666 has one hex digit each for owner, user, group and others, which comes out as
    // octal 0666. Reading it back proves the file was open before the next save.
    const int loosened = Mode(File());
    // A hash exists by now, so the password is asked once and the journal panel follows at once.
    InAdminWindow([&] {
        AdminForm->edParol->setText(QStringLiteral("admin"));
        Ok();
        AdminForm->Edit1->setText(QStringLiteral("/srv/other.log"));
        Ok();
    });
    const int fileModeAfter = Mode(File());
    // The mask belongs to the whole process, so it is put back before the collected modes are
    // judged.
    umask(oldMask);

    EXPECT_EQ(folderMode, 0755);
    EXPECT_EQ(fileMode, 0644);
    EXPECT_EQ(loosened, 0666);
    EXPECT_EQ(fileModeAfter, 0644);
    EXPECT_EQ(ReadSystemValue(QStringLiteral("ID_Path")), QStringLiteral("/srv/other.log"));
}
#endif

} // namespace
