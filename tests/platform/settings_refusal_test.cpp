// A write the settings file refuses never stops the work that made it: the user is told
// once per run, in Russian, which file and why. Other files still raise.
#include "platform/ini_file.h"
#include "platform/write_failure.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

class SettingsRefusalTest : public ::testing::Test
{
protected:
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        ClearProgramHome();
        ForgetSettingsNotices();
    }
    void TearDown() override
    {
        ClearProgramHome();
        ForgetSettingsNotices();
    }

    static QString NoticeStart()
    {
        return QStringLiteral("Настройки программы не сохранены: не удалось записать файл ")
               + QDir::toNativeSeparators(QFileInfo(SettingsFileName()).absoluteFilePath()) + QStringLiteral(".\r\n");
    }
};

TEST(WriteFailureReasons, TheSystemsNumberElseTheFolderSaysWhy)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString missing = dir.filePath(QStringLiteral("no/such"));
    const QString shown = QDir::toNativeSeparators(folder);
    const QString noAccess = QStringLiteral("Нет доступа на запись в папку ") + shown + QLatin1Char('.');
    const struct {
        int error;
        QString folder;
        QString reason;
    } cases[] = {
        {ENOSPC, folder, QStringLiteral("Недостаточно места на диске.")},
        {EFBIG, folder, QStringLiteral("Недостаточно места на диске.")},
#ifdef EDQUOT
        {EDQUOT, folder, QStringLiteral("Недостаточно места на диске.")},
#endif
        {EROFS, folder, noAccess},
        {EACCES, folder, noAccess},
        {EPERM, folder, noAccess},
        {ENOENT, folder, QStringLiteral("Папка ") + shown + QStringLiteral(" не найдена.")},
        {ENOTDIR, folder, QStringLiteral("Папка ") + shown + QStringLiteral(" не найдена.")},
        // A number that tells nothing known: the folder as it stands.
        {EIO, folder, QStringLiteral("Ошибка записи на диск.")},
        {0, folder, QStringLiteral("Ошибка записи на диск.")},
        {0, missing, QStringLiteral("Папка ") + QDir::toNativeSeparators(missing) + QStringLiteral(" не найдена.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WriteFailureReason(std::error_code(c.error, std::generic_category()), c.folder), c.reason)
            << c.error << ' ' << c.folder.toStdString();
}

TEST_F(SettingsRefusalTest, ARefusedSettingsWriteGoesOnAndIsToldOnceInRussian)
{
    // A folder in the file's place: no write succeeds, whoever runs the test.
    ASSERT_TRUE(QDir(TempProgramHome::Path()).mkdir(QStringLiteral("Korvana.ini")));
    TIniFile ini(SettingsFileName());
    TPlatformIniFile other(SettingsFileName());
    EXPECT_NO_THROW(ini.WriteString(QStringLiteral("Ovner"), QStringLiteral("INN"), QStringLiteral("7701234567")));
    EXPECT_NO_THROW(other.WriteInteger(QStringLiteral("Sticker"), QStringLiteral("TipLabel"), 3));
    EXPECT_NO_THROW(ini.EraseSection(QStringLiteral("Sticker")));
    const QStringList told = dialogs.Texts(QStringLiteral("message"));
    ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[0].startsWith(NoticeStart())) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("Ошибка записи на диск.\r\n"
                                                "Работа продолжается, но изменённые настройки не будут запомнены.")))
        << told[0].toStdString();

    // A new run tells again.
    ForgetSettingsNotices();
    ini.WriteString(QStringLiteral("Ovner"), QStringLiteral("User"), QStringLiteral("x"));
    EXPECT_EQ(dialogs.Texts(QStringLiteral("message")).size(), 2);

    // Another file refused the same way still raises: its caller decides.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cards.ini")));
    TIniFile cards(dir.filePath(QStringLiteral("cards.ini")));
    EXPECT_THROW(cards.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")), EIniFileException);
    EXPECT_EQ(dialogs.Texts(QStringLiteral("message")).size(), 2);
}

TEST_F(SettingsRefusalTest, DuringTheStartTheNoticeIsCollectedOnce)
{
    ASSERT_TRUE(QDir(TempProgramHome::Path()).mkdir(QStringLiteral("Korvana.ini")));
    TIniFile ini(SettingsFileName());
    QStringList collected;
    {
        IniWriteFailures failures;
        ini.WriteString(QStringLiteral("Ovner"), QStringLiteral("INN"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("Ovner"), QStringLiteral("User"), QStringLiteral("2"));
        collected = failures.Messages();
    }
    ASSERT_EQ(collected.size(), 1);
    EXPECT_TRUE(collected[0].startsWith(NoticeStart())) << collected[0].toStdString();
    // Told already: later refusals of this run stay quiet.
    ini.WriteString(QStringLiteral("Ovner"), QStringLiteral("INN"), QStringLiteral("3"));
    EXPECT_EQ(dialogs.Texts(), QStringList());
}

#ifdef Q_OS_UNIX
TEST_F(SettingsRefusalTest, AFullDiskIsNamedAsTheReasonAndTheFileStaysWhole)
{
    const QByteArray before = "[Ovner]\r\nINN=7701234567\r\n";
    WriteProgramFile(QStringLiteral("Korvana.ini"), before);
    TIniFile ini(SettingsFileName());
    {
        FileSizeLimit full(8);
        ini.WriteString(QStringLiteral("Ovner"), QStringLiteral("User"), QString(100, u'x'));
    }
    const QStringList told = dialogs.Texts(QStringLiteral("message"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], NoticeStart()
                           + QStringLiteral("Недостаточно места на диске.\r\n"
                                            "Работа продолжается, но изменённые настройки не будут запомнены."));
    EXPECT_EQ(ReadProgramFile(QStringLiteral("Korvana.ini")), before);
}
#endif

} // namespace
