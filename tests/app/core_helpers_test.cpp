/*
 * Checks the helpers under the main window: the log line format and log file writer, the product
 * group lookups and the check of the participant's INN. Pure functions run as plain TEST cases.
 * Those that touch files, dialogs or the main form use fixtures over ProgramTest, which supply a
 * temporary home folder and a recorder of shown messages, and Start() builds the main window where
 * one is needed.
 */
#include "app/main_helpers.h"
#include "app/markirovka.h"
#include "app/windows.h"
#include "core/product_groups.h"
#include "core/program_log.h"
#include "platform/cp1251.h"
#include "support/program_test.h"
#include "widgets/required_field.h"

#include <QDir>
#include <QLineEdit>

TEST(ProgramLog, LineFormatPadsTheMillisecondsToSevenCharacters)
{
    const QDate d(2026, 1, 2);
    struct Case {
        int ms;
        const char *expected;
    };
    // The filling blanks go after the closing bracket. Counted with the blank before it, " [456] "
    // and " [7]   " both take seven characters, so the messages start in one column.
    for (const Case &c : {Case{456, "02.01.2026 03:04:05 [456] msg"}, Case{45, "02.01.2026 03:04:05 [45]  msg"},
                          Case{7, "02.01.2026 03:04:05 [7]   msg"}, Case{0, "02.01.2026 03:04:05 [0]   msg"}})
        EXPECT_EQ(LogLine(QDateTime(d, QTime(3, 4, 5, c.ms)), QStringLiteral("msg"), true),
                  QString::fromLatin1(c.expected));
    EXPECT_EQ(LogLine(QDateTime(d, QTime(3, 4, 5)), QStringLiteral("msg"), false), QStringLiteral("msg"));
}

class ProgramLogTest : public ProgramTest
{
};

TEST_F(ProgramLogTest, WritesCp1251LinesAndDropsLevelsAboveThree)
{
    const QString file = TempProgramHome::Path() + QStringLiteral("/x.log");
    // The level-4 line leaves no trace although it asks for a time stamp, while level 3 is still
    // written. The fourth argument switches the stamp on, the fifth starts the file afresh.
    WriteLog(file, QStringLiteral("первая"), 1, true, false);
    WriteLog(file, QStringLiteral("уровень 4"), 4, true, false);
    WriteLog(file, QStringLiteral("вторая"), 3, false, false);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("x.log")),
              ToCp1251(QStringLiteral("15.03.2026 10:20:30 [456] первая\r\nвторая\r\n")));
    WriteLog(file, QStringLiteral("заново"), 1, false, true);
    EXPECT_EQ(ReadProgramFile(QStringLiteral("x.log")), ToCp1251(QStringLiteral("заново\r\n")));
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

TEST_F(ProgramLogTest, AFailedOpenShowsEveryFailureAndGoesOn)
{
    // A folder where the log should be: it exists and can't be opened.
    QDir(TempProgramHome::Path()).mkdir(QStringLiteral("dir.log"));
    // Opening fails, yet the writer still tries to write and to close, so one call gives three
    // messages.
    WriteLog(TempProgramHome::Path() + QStringLiteral("/dir.log"), QStringLiteral("m"), 1, true, false);
    EXPECT_EQ(dialogs->Texts(),
              (QStringList{QStringLiteral("error appending message m"), QStringLiteral("error writing message m"),
                           QStringLiteral("error closing message m")}));
    dialogs->Clear();
    // With no file there the writer creates instead of appending, so the first message names
    // rewriting.
    WriteLog(TempProgramHome::Path() + QStringLiteral("/no/such/folder.log"), QStringLiteral("m"), 1, true, false);
    EXPECT_EQ(dialogs->Texts().value(0), QStringLiteral("error rewriting message m"));
}

TEST(ProductGroupTables, LookupsByExactCode)
{
    struct Case {
        const char *code, *id, *query;
        const char16_t *name;
    };
    // Id, query and name are looked up independently: gadgets has a query but no id, pharma has
    // both but no name. "BIO" finds nothing, as case counts.
    const Case cases[] = {
        {"bio", "17", "?productGroupId=17", u"Биологически активные добавки"},
        {"gadgets", "", "?productGroupId=51", u"Ноутбуки и смартфоны"},
        {"clothes", "", "/all", u"Одежда, белье"},
        {"pharma", "7", "?productGroupId=7", u"Не определена"},
        {"furslp", "", "?productGroupId=49", u"Натуральный мех"},
        {"BIO", "", "/all", u"Не определена"},
        {"", "", "/all", u"Не определена"},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(ProductGroupIdOf(code), QString::fromLatin1(c.id)) << c.code;
        EXPECT_EQ(ProductGroupQueryOf(code), QString::fromLatin1(c.query)) << c.code;
        EXPECT_EQ(TovarGruppaOf(code), QString::fromUtf16(c.name)) << c.code;
    }
    ASSERT_EQ(GroupProfiles().size(), 16);
    EXPECT_EQ(GroupProfiles()[6].caption, QStringLiteral("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"));
}

class ParticipantInnTest : public ProgramTest
{
};

TEST_F(ParticipantInnTest, ChecksTheFieldBeforeADocument)
{
    Start();
    struct Case {
        const char *inn;
        bool ok;
        const char16_t *message;
    };
    // A wrong length gives the same message as an empty field. In 5400011119 the weighted sum is
    // 53, and 53 modulo 11 is 9, the last digit; 5400011118 fails on that digit.
    const Case cases[] = {
        {"5400011119", true, u""},
        {"540001111016", true, u""},
        {"", false, u"Необходимо указать ИНН УОТ (участника оборота торговли)"},
        {"54000111", false, u"Необходимо указать ИНН УОТ (участника оборота торговли)"},
        {"5400011118", false, u"Введен некорректный ИНН УОТ (участника оборота торговли)"},
    };
    for (const Case &c : cases) {
        dialogs->Clear();
        Markirovka->INN_CZ->setText(QString::fromLatin1(c.inn));
        EXPECT_EQ(CheckParticipantINN(), c.ok) << c.inn;
        if (c.ok) {
            EXPECT_TRUE(dialogs->Log().isEmpty());
        } else {
            EXPECT_EQ(dialogs->Texts(), QStringList{QString::fromUtf16(c.message)}) << c.inn;
            EXPECT_EQ(PaintedColor(Markirovka->INN_CZ), QColor(255, 0, 0));
            EXPECT_EQ(Markirovka->focusWidget(), Markirovka->INN_CZ);
        }
    }
}
