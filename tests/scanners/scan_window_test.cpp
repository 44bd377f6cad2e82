/*
 * Checks how scanned marking codes are cut, listed, verified, deleted and compared with a
 * terminal's export file. The first tests call the cutting and comparing functions directly on
 * fixed texts. The others fill the main window's table, open the modal scanning window through
 * InScanWindow, type or click inside it, and then read the table rows, messages, balloons,
 * settings and log files. The expected log names depend on a pinned clock. The mode and the phone
 * flag are globals that outlive a test, so the fixture resets them before the next one.
 */
#include "labels/label_print_page.h"
#include "scanners_test.h"
#include "support/test_text.h"

#include "core/shared_state.h"
#include "platform/program_dir.h"
#include "scanners/scan_codes.h"
#include "scanners/tsd_compare.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Exactly 44 characters, because the cutting goes by total length: 24 + 6 ("91EE10") + 2 ("92") +
// 44 gives the 76 of the table below, and codes of 31 and 38 give 83 and 90. Changing the length
// moves those rows off their case.
const QString kSig44 = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789+/ABCDEF");
// The number in these names is the length: 18 characters of "01", a 14-digit number and "21", then
// a serial. Here the serial has 6 characters, so 18 + 6 = 24, and a "93" put after it starts at
// character 25.
const QString kCode24 = QStringLiteral("010460123456789021abcdef");
const QString kCode25 = QStringLiteral("010460123456789021abcdefg");
const QString kCode26 = QStringLiteral("010460123456789021abcdefgh");
const QString kCode38 = QStringLiteral("0104601234567890215abcdefghijkl1234567");

// One text with the result expected from both sets of rules. An empty tail together with a code
// equal to the text means that it was left uncut.
struct ScanCase {
    const char *what;
    QString text;
    QString comCode, comTail;       // the COM-port scanner's cut
    QString windowCode, windowTail; // the scanning window's
};

// The two rule sets differ in the first row alone: 31 + 6 = 37 characters with "93" at 32 are cut
// for the window but stay whole for the COM scanner. The same text with a GS before "93" is cut by
// both. Right length is not enough, as the rows "30 without 93" and "83 without 92" show.
TEST(ScannerRules, EachPathCutsByItsOwnTable)
{
    const QString t93 = QStringLiteral("93wxyz");
    const QString t9192 = QStringLiteral("91EE10") + QStringLiteral("92") + kSig44;
    // The expected tail has a GS before "91" and before "92" although the scanned text has
    // neither: cutting puts the separators back.
    const QString g9192 = kGs + QStringLiteral("91EE10") + kGs + QStringLiteral("92") + kSig44;
    const std::vector<ScanCase> cases = {
        {"37 with 93 at 32: the window only", kCode31 + t93, kCode31 + t93, {}, kCode31, kGs + t93},
        {"30 with 93 at 25", kCode24 + t93, kCode24, kGs + t93, kCode24, kGs + t93},
        {"31 with 93 at 26", kCode25 + t93, kCode25, kGs + t93, kCode25, kGs + t93},
        {"32 with 93 at 27", kCode26 + t93, kCode26, kGs + t93, kCode26, kGs + t93},
        {"44 with 93 at 39", kCode38 + t93, kCode38, kGs + t93, kCode38, kGs + t93},
        {"76 with 91 and 92", kCode24 + t9192, kCode24, g9192, kCode24, g9192},
        {"83 with 91 and 92", kCode31 + t9192, kCode31, g9192, kCode31, g9192},
        {"90 with 91 and 92", kCode38 + t9192, kCode38, g9192, kCode38, g9192},
        {"GS: the code before it", kCode31 + kGs + t93, kCode31, kGs + t93, kCode31, kGs + t93},
        {"30 without 93",
         kCode24 + QStringLiteral("94wxyz"),
         kCode24 + QStringLiteral("94wxyz"),
         {},
         kCode24 + QStringLiteral("94wxyz"),
         {}},
        {"83 without 92",
         kCode31 + QStringLiteral("91EE1093") + kSig44,
         kCode31 + QStringLiteral("91EE1093") + kSig44,
         {},
         kCode31 + QStringLiteral("91EE1093") + kSig44,
         {}},
        {"EAN-13",
         QStringLiteral("4601234567893"),
         QStringLiteral("4601234567893"),
         {},
         QStringLiteral("4601234567893"),
         {}},
    };
    for (const ScanCase &c : cases) {
        const ScannedCode com = SplitScannedCode(c.text, ComScannerRules());
        EXPECT_EQ(com.code, c.comCode) << c.what;
        EXPECT_EQ(com.tail, c.comTail) << c.what;
        const ScannedCode window = SplitScannedCode(c.text, ScanWindowRules());
        EXPECT_EQ(window.code, c.windowCode) << c.what;
        EXPECT_EQ(window.tail, c.windowTail) << c.what;
    }
}

TEST(TsdFile, LinesAreTakenAsTheTerminalWroteThem)
{
    // One file mixes the line ends CRLF, LF and CR, a byte order mark, leading 0xE8 and GS bytes,
    // quotes, bracketed "(01)" and "(21)", blank lines and a repeat. The quoted line of 1 + 31 + 4
    // + 1 = 37 characters loses its quote, while the one of 36 keeps it, so its first 31
    // characters are the quote and 30 of the code.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + "\xE8\x1D" + kCode31.toLatin1() + "\x1D" + "93wxyz\r\n" + "\""
                             + kCode31b.toLatin1() + "1234\"\n" +     // quoted, 37 characters
                             "\"" + kCode31c.toLatin1() + "123\"\r" + // quoted, 36: the quote stays
                             "(01)04601234567890(21)5dddddddddddd" + "\x1D" + "93abcd\r\n" + "   \r\n\r\n"
                             + kCode31.toLatin1() + "\r\n"; // again: once
    // The result is sorted, not in file order: the entry with the quote was third in the file but
    // comes first, since a quote sorts before digits. The repeated code appears once.
    EXPECT_EQ(TsdFileCodes(bytes), (QStringList{QStringLiteral("\"") + kCode31c.left(30), kCode31, kCode31b,
                                                QStringLiteral("0104601234567890215dddddddddddd")}));
    // Only a mark standing first goes.
    EXPECT_EQ(TsdFileCodes(QByteArray("\xBB") + kCode31.toLatin1()), QStringList{kCode31});
    // After an ordinary "x" the byte 0xEF is no longer a mark; it is read as the Cyrillic letter
    // U+043F. The two extra characters push the code along, so 29 of its characters fit in the 31
    // taken.
    EXPECT_EQ(TsdFileCodes(QByteArray("x\xEF") + kCode31.toLatin1()),
              QStringList{QStringLiteral("x") + QString(QChar(0x043F)) + kCode31.left(29)});
}

TEST(TsdCompare, EachCodeCountsOnce)
{
    // The first list is the table, the second the terminal's. Repeats on either side collapse, and
    // the results come out sorted. An empty table cell counts as a missing code, and a code one
    // character short matches nothing, so it is extra.
    const TsdComparison r = CompareWithTsd(
        {kCode31c, kCode31, kCode31, QString(), kCode31b},
        {kCode31b, QStringLiteral("0104601234567890215zzzzzzzzzzzz"), kCode31c, kCode31c, kCode31.left(30)});
    EXPECT_EQ(r.matched, (QStringList{kCode31b, kCode31c}));
    EXPECT_EQ(r.missing, (QStringList{QString(), kCode31}));
    EXPECT_EQ(r.extra, (QStringList{kCode31.left(30), QStringLiteral("0104601234567890215zzzzzzzzzzzz")}));
}

class ScanWindowTest : public ScannersTest
{
protected:
    static QString TodayLog()
    {
        // A log that can't be opened gives an empty string, the same as an empty log. Latin-1
        // keeps the GS byte as one character for comparison.
        QFile f(ScannerLogPath(PinnedNow().date()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(ScanWindowTest, TypedScansGoIntoTheTable)
{
    InScanWindow([&](TfrmSkan *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Сканируем Data Matrix"));
        EXPECT_TRUE(w->rbAdd->isChecked());
        // 31 + 6 = 37 characters, so the window rules cut after 31 and insert a GS. The row text
        // shows it as "~", while the log holds the real 0x1D.
        Scan(w, kCode31 + QStringLiteral("93wxyz"));
        // A scan of blanks adds neither a row nor a log line; the next one loses its surrounding
        // blanks before it is stored.
        Scan(w, QStringLiteral("   "));
        Scan(w, QStringLiteral("  ") + kCode31b + QStringLiteral(" "));
        EXPECT_TRUE(w->edStringScaner->text().isEmpty());
    });
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|") + kCode31 + QStringLiteral("|~93wxyz"),
                                        QStringLiteral("2|") + kCode31b + QStringLiteral("|")}));
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("2"));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    // The literal is split after \x1D because a hex escape takes in all hex digits that follow and
    // would swallow the "93".
    EXPECT_EQ(TodayLog(), kCode31
                              + QStringLiteral("\x1D"
                                               "93wxyz\r\n")
                              + kCode31b + QStringLiteral("\r\n"));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ScanWindowTest, ScanTypedUnderTheRussianLayoutIsTurnedBack)
{
    // The Cyrillic letters sit on the keys a to l, so the serial turns back into "abcdefghijkl".
    // Scan sets this text whole, as it is not ASCII.
    InScanWindow([&](TfrmSkan *w) { Scan(w, QStringLiteral("0104601234567890215фисвуапршолд")); });
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("1|") + kCode31 + QStringLiteral("|")});
}

TEST_F(ScanWindowTest, PrefixesEanAndDuplicates)
{
    FillCodes({kCode31, kCode31b, kCode31c});
    const QStringList before = TableRows();
    InScanWindow([&](TfrmSkan *w) {
        // FNC1 and GS in front go; a code already in row 3 is refused.
        Scan(w, QString(QChar(0xE8)) + kGs + kCode31c);
        EXPECT_EQ(Balloon(), QStringLiteral("Код уже присутствует в таблице (строка 3), он не будет добавлен"));
        EXPECT_EQ(LastTrayBalloon().title, QStringLiteral("Korvana предупреждение!!!"));
        EXPECT_TRUE(w->edStringScaner->text().isEmpty());

        Scan(w, QStringLiteral("4601234567893"));
        EXPECT_EQ(Balloon(), QStringLiteral("Вы отсканировали EAN, вместо DataMatrix"));
        EXPECT_EQ(TableRows(), before);

        // With the box ticked the EAN check no longer refuses: this 8-digit code becomes row 4,
        // where the 13-digit one above was turned away.
        w->cbEanYes->click();
        Scan(w, QStringLiteral("46012345"));
    });
    EXPECT_EQ(TableRows(), before + QStringList{QStringLiteral("4|46012345|")});
}

TEST_F(ScanWindowTest, PhoneBatchTakesRepeatsAndEans)
{
    FillCodes({kCode31});
    // While the flag is set, a code already in row 1 is added again as row 2 and an EAN goes in
    // without its box being ticked by the test. The texts go straight to ReadNewDM, with no window
    // open.
    PhoneTaskActive = true;
    frmSkan->ReadNewDM(kCode31);
    frmSkan->ReadNewDM(QStringLiteral("4601234567893"));
    PhoneTaskActive = false;
    // A text with this marker inside announces the phone scanner in a balloon and adds no row.
    frmSkan->ReadNewDM(QStringLiteral("x_ACS_CFG_y"));
    EXPECT_EQ(LastTrayBalloon().text, QStringLiteral("К программе подключен Android сканер"));
    EXPECT_EQ(TableRows(),
              (QStringList{QStringLiteral("1|") + kCode31 + QStringLiteral("|"),
                           QStringLiteral("2|") + kCode31 + QStringLiteral("|"), QStringLiteral("3|4601234567893|")}));
}

TEST_F(ScanWindowTest, VerifyAndDeleteModes)
{
    FillCodes({kCode31, kCode31b});
    InScanWindow([&](TfrmSkan *w) {
        // Ticked beforehand so that the check after the click proves that choosing verification
        // clears the EAN box.
        w->cbEanYes->setChecked(true);
        w->rbVerify->click();
        EXPECT_FALSE(w->cbEanYes->isChecked());
        EXPECT_TRUE(w->rbVerify->isChecked());
        EXPECT_EQ(ScannerMode, 1);
        // Verification adds a fourth column for the status, with zero width in both the grid and
        // its title row.
        ASSERT_EQ(Grid()->ColCount(), 4);
        EXPECT_EQ(Grid()->ColWidths(3), 0);
        EXPECT_EQ(Titles()->ColWidths(3), 0);

        Scan(w, kCode31b);
        Scan(w, kCode31c);
        EXPECT_EQ(Messages(),
                  QStringList{QStringLiteral("Считанный код не найден в таблице. Попробуйте отсканировать его снова")});

        w->rbDell->click();
        // Deleting row 1 moves the other code up and renumbers it from 2 to 1; the status it got
        // during verification stays with it.
        Scan(w, kCode31);
        Scan(w, kCode31c);
        EXPECT_EQ(Balloon(), QStringLiteral("Отсканированный код не найден в таблице"));
    });
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("1|") + kCode31b + QStringLiteral("||НАЙДЕН")});
    // The settings are expected to hold the verify mode's 1 even though delete mode was chosen
    // after it.
    EXPECT_TRUE(Settings().contains(QStringLiteral("SkanerMode=1")));
}

TEST_F(ScanWindowTest, ModeIsRestoredFromTheSettings)
{
    // The restart comes before FillCodes because it starts the program anew and replaces the main
    // window whose table is filled.
    Restart(QStringLiteral("[Skaner]\nSkanerMode=2\n"));
    FillCodes({kCode31, kCode31b});
    InScanWindow([&](TfrmSkan *w) {
        EXPECT_TRUE(w->rbDell->isChecked());
        Scan(w, kCode31);
    });
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("1|") + kCode31b + QStringLiteral("|")});
}

TEST_F(ScanWindowTest, TerminalComparisonFixture)
{
    // The table is rebuilt from the comparison: missing codes first, then extra, then matched,
    // sorted within a group. The code listed twice here and the one twice in the file shrink to
    // one row each, so five distinct entries are not expected but four, counted 2, 1 and 1.
    FillCodes({kCode31c, kCode31, kCode31b, kCode31});
    const QString path = WriteFile(QStringLiteral("tsd/export.txt"),
                                   "(01)04601234567890(21)5bbbbbbbbbbbb\x1D"
                                   "93abcd\r\n"
                                       + kCode31c.toLatin1()
                                       + "\r\n0104601234567890215zzzzzzzzzzzz\r\n0104601234567890215zzzzzzzzzzzz\r\n");
    dialogs->QueueFile(path);
    InScanWindow([&](TfrmSkan *w) { w->sbCheckTSD->click(); });
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|") + kCode31 + QStringLiteral("||НЕ НАЙДЕН"),
                                        QStringLiteral("2|0104601234567890215zzzzzzzzzzzz||ЛИШНИЙ"),
                                        QStringLiteral("3|") + kCode31b + QStringLiteral("||НАЙДЕН"),
                                        QStringLiteral("4|") + kCode31c + QStringLiteral("||НАЙДЕН")}));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Сверка кодов с ТСД проведена успешно: \r\nСовпадений : "
                                                     "\t\t\t\t2\r\nОтсутствуют: \t\t\t\t1\r\nЛишние в ТСД:\t\t\t\t1")});
    EXPECT_EQ(Titles()->Cells(3, 0), QStringLiteral("Статус"));
    // Column 2 holds the tails; it is given width -1 in both grids, which must agree for titles
    // and cells to line up.
    EXPECT_EQ(Grid()->ColWidths(2), -1);
    EXPECT_EQ(Titles()->ColWidths(2), -1);
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathTSD=") + QFileInfo(path).absolutePath()));
    const auto &open = dialogs->Log().first();
    EXPECT_EQ(open.text, QStringLiteral("Файл выгрузки из ТСД"));
    EXPECT_EQ(open.filter, QStringLiteral("Файлы выгрузки из ТСД|*.*"));
}

TEST_F(ScanWindowTest, TerminalComparisonAllFoundAndUnreadable)
{
    FillCodes({kCode31});
    dialogs->QueueFile(WriteFile(QStringLiteral("all.txt"), kCode31.toLatin1() + "\r\n"));
    dialogs->QueueFile(QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing.txt")));
    InScanWindow([&](TfrmSkan *w) { w->sbCheckTSD->click(); });
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("1|") + kCode31 + QStringLiteral("||НАЙДЕН")});
    const QStringList after = TableRows();
    // Drops the first run's summary, so that the exact list below holds the second run's message
    // alone. The failed opening must leave rows and statuses as they were.
    dialogs->Clear();
    InScanWindow([&](TfrmSkan *w) { w->sbCheckTSD->click(); });
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось открыть файл выгрузки из ТСД")});
    EXPECT_EQ(TableRows(), after);
}

TEST_F(ScanWindowTest, LogIsAppendedAndCopiedOnClosing)
{
    QDir().mkpath(ProgramFile(QStringLiteral("Logs")));
    // The earlier text has no line end, so the expected log shows one being inserted before the
    // new scan. On closing, the whole log, old part included, is copied under a name with the
    // pinned time added.
    WriteProgramFile(QStringLiteral("Logs/Scaner_15.03.2026.txt"), "earlier scan");
    InScanWindow([&](TfrmSkan *w) { Scan(w, kCode31); });
    EXPECT_EQ(TodayLog(), QStringLiteral("earlier scan\r\n") + kCode31 + QStringLiteral("\r\n"));
    EXPECT_EQ(QString::fromLatin1(ReadProgramFile(QStringLiteral("Logs/Scaner_15.03.2026_10.20.30.txt"))), TodayLog());
}

// Each opening shows a scanner's panel exactly when its box is ticked: boxes ticked and
// left unsaved come back cleared, their panels hidden.
TEST_F(ScanWindowTest, PanelsFollowTheirBoxesAtEveryOpening)
{
    InScanWindow([&](TfrmSkan *w) {
        w->UseCOMSkan->click();
        w->cbAndr->click();
        EXPECT_TRUE(w->Panel2->isVisible());
        EXPECT_TRUE(w->pAndr->isVisible());
    });
    // There is no Restart between the two openings, so the cleared boxes come from the opening
    // itself and not from a fresh program start.
    InScanWindow([&](TfrmSkan *w) {
        EXPECT_FALSE(w->UseCOMSkan->isChecked());
        EXPECT_FALSE(w->Panel2->isVisible());
        EXPECT_FALSE(w->bbOpen->isVisible());
        EXPECT_FALSE(w->cbAndr->isChecked());
        EXPECT_FALSE(w->pAndr->isVisible());
    });
}

TEST_F(ScanWindowTest, ClosingOverAnEmptyTableResetsIt)
{
    // No codes are filled in, and the odd column count makes the reset visible: closing brings
    // back 3 columns and the width of the code column. InScanWindow accepts that the callback
    // closes the window itself.
    Grid()->SetColCount(5);
    InScanWindow([&](TfrmSkan *w) { w->bbCloseForm->click(); });
    EXPECT_EQ(Grid()->ColCount(), 3);
    EXPECT_EQ(Grid()->ColWidths(1), 260);
}

} // namespace
