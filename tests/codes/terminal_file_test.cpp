/*
 * Checks the import of data terminal export files on three levels: the SSCC check digit, the rules
 * that cut one line into code and tail, and the menu action that loads a file into the code table.
 * The file tests write a temporary file, queue it as the answer to the open dialog and trigger the
 * action, then compare the table rows, messages, status bar, print range and saved settings. In
 * the expected rows the fields are number, code and tail, parted by "|", with "~" standing for GS.
 */
#include "codes_test.h"

#include "aggregation/core/sscc.h"
#include "codes/core/code_splitter.h"
#include "codes/core/terminal_file.h"
#include "core/shared_state.h"
#include "labels/label_print_page.h"
#include "support/test_text.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <string>

namespace {

// Must stay 44 characters long, since the cut positions below are counted from it. Its first 43
// characters plus "=" give the padded form of the same length.
const std::string kSignature44 = "Abcdefghijklmnopqrstuvwxyz0123456789+/ABCDEF";

TEST(SsccCheckDigit, IsTheGs1Modulo10Digit)
{
    EXPECT_EQ(SsccCheckDigit(QStringLiteral("004609876500000001")), QLatin1Char('8'));
    // A sum of 0 must give the digit 0, not 10.
    EXPECT_EQ(SsccCheckDigit(QStringLiteral("000000000000000000")), QLatin1Char('0'));
    // GS1's own example: (00) 1 0614141 123456789 7.
    EXPECT_EQ(SsccCheckDigit(QStringLiteral("010614141123456789")), QLatin1Char('7'));
    // From the right the weights run 3, 1, 3 and so on: 3 + 5 + 12 + 3 + 6 + 1 + 0 + 6 + 12 = 48,
    // and 2 is missing to the next ten.
    EXPECT_EQ(SsccCheckDigit(QStringLiteral("046012345000000001")), QLatin1Char('2'));
}

// Both parts are compared, so text that is cut off must show up in neither code nor tail.
struct TerminalCase {
    const char *what;
    std::string line;
    std::string code;
    std::string tail;
};

TEST(TerminalRules, CutLinesAsTheTerminalPassedThemOn)
{
    const std::string code = "0104601234567890215abcdefghijkl"; // 31
    const std::string code24 = "010460123456789021abcdef";      // 24
    const std::string code25 = "010460123456789021abcdefg";     // 25
    std::string early = code25 + "93wxyz";
    // Overwrites two characters, so the line stays 31 long and still has "93" at 26. The first
    // "93" is now at 5, and that alone keeps the line whole.
    early.replace(4, 2, "93");
    const std::string tail54 = kGsStd + "91EE10" + kGsStd + "92" + kSignature44; // 1 + 6 + 1 + 46
    // Positions count from 1. In the '==' case the tail is 1 + 6 + 1 + 2 + 86 + 2 = 98 characters
    // long, so the signs sit at 97 and 98 and the cut comes right after them.
    const std::vector<TerminalCase> cases = {
        {"SSCC with 00", "00146012345678901234", "00146012345678901234", ""},
        {"24 characters", code24, code24, ""},
        {"25 characters", code25, code25, ""},
        {"31 with the first 93 at 26", code25 + "93wxyz", code25, "93wxyz"},
        {"31 with 93 at 26 and an earlier one", early, early, ""},
        {"GS: the tail keeps its GS", code + tail54, code, tail54},
        {"GS: text after the signature's '=' at 54", code + tail54.substr(0, 53) + "=" + "\tjunk" + "more", code,
         tail54.substr(0, 53) + "="},
        {"GS: 93 tail cut to 7", code + kGsStd + "93wxyz" + "1234", code, kGsStd + "93wxyz"},
        {"GS: '==' at 97-98", code + kGsStd + "91EE10" + kGsStd + "92" + std::string(86, 'A') + "==" + "tail", code,
         kGsStd + "91EE10" + kGsStd + "92" + std::string(86, 'A') + "=="},
        {"91/92 without GS at 32/38", code + "91EE1092" + kSignature44, code, "91EE1092" + kSignature44},
        {"91/92 without GS, '=' at 52", code + "91EE1092" + kSignature44.substr(0, 43) + "=" + "junk", code,
         "91EE1092" + kSignature44.substr(0, 43) + "="},
        {"91/92 without GS at 25/31", code24 + "91EE1092" + kSignature44, code24, "91EE1092" + kSignature44},
        {"93 at 32", code + "93wxyz" + "rest", code, "93wxyz"},
        {"93 at 25", code24 + "93wxyz" + "rest", code24, "93wxyz"},
        {"93 at 26", code25 + "93wxyz" + "rest", code25, "93wxyz"},
        {"01 and 21 only", code + "1234", code + "1234", ""},
        {"no code", "46012345678901234567890", "", ""},
    };
    std::string scratch;
    for (const TerminalCase &c : cases) {
        const splitter::Cut cut = splitter::SplitLine(TerminalRules(), c.line, {}, scratch);
        EXPECT_EQ(std::string(cut.code), c.code) << c.what;
        EXPECT_EQ(std::string(cut.tail), c.tail) << c.what;
    }
}

class TerminalFileTest : public CodesTest
{
protected:
    // Clears the log first, so Messages() afterwards tells only about this file. The file must be
    // queued before the trigger, which opens the dialog.
    QString Open(const QByteArray &bytes, const QString &name = QStringLiteral("tsd/export.txt"))
    {
        const QString path = WriteFile(name, bytes);
        dialogs->Clear();
        dialogs->QueueFile(path);
        m->nTSD->trigger();
        return path;
    }
};

TEST_F(TerminalFileTest, DialogStartsInTheLastTerminalFolder)
{
    WriteSettings(QStringLiteral("[Application]\nPathTSD=/srv/tsd\n"));
    m->nTSD->trigger(); // cancelled
    ASSERT_EQ(dialogs->Log().size(), 1);
    const auto &shown = dialogs->Log().first();
    EXPECT_EQ(shown.kind, QStringLiteral("open"));
    EXPECT_EQ(shown.text, QStringLiteral("Файл выгрузки из ТСД"));
    EXPECT_EQ(shown.filter, QStringLiteral("Файлы выгрузки из ТСД|*.*"));
    EXPECT_EQ(shown.dir, QStringLiteral("/srv/tsd"));
}

TEST_F(TerminalFileTest, PackagesAndItemsLoadAsTheTerminalWroteThem)
{
    // 18-digit SSCC: 46012345000000001 + check digit 2 is good, 3 is not.
    const QByteArray text = QByteArray("\xEF\xBB\xBF") + "460123450000000012\r\n" + "460123450000000013\r\n"
                            + "00046012345000000012;12\r\n" + "0104601234567890213;xyz1234567890\r\n"
                            + "0104601234567890215abcdefghijkl\t5\t01.02.2024\r\n"
                            + "\xE8\x1d"
                              "0104601234567890215bbbbbbbbbbbb\x1d"
                              "93wxyz\r\n"
                            + "0104601234567890215cccccccccccc\x1d"
                              "91EE10\x1d"
                              "92"
                            + QByteArray::fromStdString(kSignature44.substr(0, 43)) + "=and more\r\n"
                            + "01046012345678902193cdefg93wxyz\r\n" + "12345678901234567\r\n"; // 17 characters: dropped
    const QString path = Open(text);
    EXPECT_TRUE(Messages().isEmpty());
    // The good 18-digit SSCC gains "00" in front, while the one with the wrong check digit keeps
    // its row but loses its code. The text after the tab, the stray byte and GS before "01", and
    // whatever follows the signature's "=" are dropped. A ";" inside an item code stays. In row 8
    // the first "93" is at 19, so the line is not cut.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|00460123450000000012|"), QStringLiteral("2||"),
                                        QStringLiteral("3|00046012345000000012|"),
                                        QStringLiteral("4|0104601234567890213;xyz1234567890|"),
                                        QStringLiteral("5|0104601234567890215abcdefghijkl|"),
                                        QStringLiteral("6|0104601234567890215bbbbbbbbbbbb|~93wxyz"),
                                        QStringLiteral("7|0104601234567890215cccccccccccc|~91EE10~92")
                                            + QString::fromStdString(kSignature44.substr(0, 43)) + QStringLiteral("="),
                                        QStringLiteral("8|01046012345678902193cdefg93wxyz|")}));
    EXPECT_EQ(m->sBarPanel0->text(), QStringLiteral("Загружен файл: "));
    EXPECT_EQ(m->sBarPanel1->text(), path);
    EXPECT_EQ(m->sBar->toolTip(), path);
    EXPECT_EQ(m->tsPrint->edFirstNMB->text(), QStringLiteral("1"));
    // The print range runs over all eight rows, the one with the empty code included.
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("8"));
    EXPECT_EQ(TableMode, QStringLiteral("CZ"));
    // The folder of the opened file is saved under the key that sets where the dialog starts.
    EXPECT_TRUE(Settings().contains(QStringLiteral("PathTSD=") + QFileInfo(path).absolutePath()));

    // The same file without its byte-order mark reads the same.
    const QStringList withMark = TableRows();
    // The mark is three bytes long, so mid(3) removes exactly that.
    Open(text.mid(3));
    EXPECT_EQ(TableRows(), withMark);
}

TEST_F(TerminalFileTest, TailsWithoutGsStayWithoutGs)
{
    Open("010460123456789021abcdefg93wxyz\r\n0104601234567890215abcdefghijkl91EE1092"
         + QByteArray::fromStdString(kSignature44) + "\r\n");
    // There is no "~" in these tails: the cut is made by position, and no GS is put in where the
    // file had none.
    EXPECT_EQ(TableRows(), (QStringList{QStringLiteral("1|010460123456789021abcdefg|93wxyz"),
                                        QStringLiteral("2|0104601234567890215abcdefghijkl|91EE1092")
                                            + QString::fromStdString(kSignature44)}));
}

TEST_F(TerminalFileTest, UnreadableOrEmptyFilesLeaveTheTable)
{
    FillCodes({QStringLiteral("0104601234567890215oldoldoldoldo")});
    const QStringList old = TableRows();

    // An empty file is passed over without a message, unlike the missing one below.
    Open(QByteArray());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(TableRows(), old);

    dialogs->Clear();
    dialogs->QueueFile(QDir(TempProgramHome::Path()).filePath(QStringLiteral("missing.txt")));
    m->nTSD->trigger();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось открыть файл выгрузки из ТСД")});
    EXPECT_EQ(TableRows(), old);

    // The length, 8 + 31 + 2 = 41, is given because the array would otherwise end at the first
    // zero byte. The literal is split so that \x02 does not swallow the digits of the code.
    Open(QByteArray("PK\x03\x04\x00\x00\x01\x02"
                    "0104601234567890215abcdefghijkl\r\n",
                    41));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не удалось открыть файл выгрузки из ТСД")});
    EXPECT_EQ(TableRows(), old);

    // The first line is good, but the second is 1048576 bytes long, past the 65536 named in the
    // message. The whole file is refused, and the good line does not reach the table either.
    Open("0104601234567890215abcdefghijkl\r\n" + QByteArray(1 << 20, '1') + "\r\n");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().first().contains(QStringLiteral("65536")));
    EXPECT_EQ(TableRows(), old);
}

TEST_F(TerminalFileTest, FileOfShortLinesLeavesOneEmptyRow)
{
    FillCodes({QStringLiteral("0104601234567890215oldoldoldoldo")});
    // None of these lines reaches 18 characters. The file itself was readable, so the old rows are
    // replaced all the same, and the one row left has no number either.
    Open("short\r\n\r\n12345678901234567\r\n");
    EXPECT_EQ(TableRows(), QStringList{QStringLiteral("||")});
    EXPECT_EQ(m->tsPrint->edK->text(), QStringLiteral("1"));
}

} // namespace
