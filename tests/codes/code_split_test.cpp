/*
 * Tests the cutting of a code file into numbered part files, first through direct calls of
 * SplitCodeFile and then through the window that the N11 action opens. The inputs are written
 * under the temporary program home, and the results are read back as folder listings and raw
 * bytes, so both stray files and changed line ends show up. SplitPartCount and SplitFolder carry
 * the outcome of a cut out to the tests, which preset the count where a stale value could hide a
 * mistake. Messages and file dialogs are read from the log in `dialogs`, which has to be cleared
 * between steps that count its entries.
 */
#include "codes_test.h"

#include "codes/code_split.h"
#include "codes/code_table.h"
#include "codes/drop_form.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// `count` codes, one per line, each line ending in `end`.
QByteArray CodeLines(int count, const QByteArray &end = "\r\n")
{
    // The running number makes each line different, so a lost, doubled or swapped code changes the
    // joined text. The literal is broken after "\x1d" because a hex escape takes in all hex digits
    // that follow, and "93ab" consists of nothing else.
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "0104600000000000215code" + QByteArray::number(i)
                + "\x1d"
                  "93ab"
                + end;
    return text;
}

// Returns a marker instead of empty bytes when the file can't be opened, so a part that was never
// written doesn't pass for an empty one.
QByteArray ReadOrMissing(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The names of the files in the folder, sorted.
QStringList FilesIn(const QString &folder)
{
    // Hidden entries and folders are listed too, so a leftover of any of these kinds breaks the
    // comparison with the expected names.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

using CodeSplitTest = CodesTest;

// Cuts files of several sizes and checks part names, part count, content and order. The digits
// follow the number of parts, not of codes: 10001 codes by 5000 give 3 parts and "_N1", while 120
// by 10 give 12 parts and "_N01".
TEST_F(CodeSplitTest, PartNamesCarryAsManyDigitsAsTheNumberOfParts)
{
    struct Case {
        const char *name;
        int codes;
        int perPart;
        QStringList parts;
        int lastPartCodes;
    };
    // The base name is cut to 14 characters before the suffix: "ten_thousand_and_one" becomes
    // "ten_thousand_a", and "codes.2024.05.31.final" becomes "codes.2024.05.", which keeps its
    // closing dot.
    const QList<Case> cases = {
        {"ten_thousand_and_one.csv",
         10001,
         5000,
         {"ten_thousand_a_N1.csv", "ten_thousand_a_N2.csv", "ten_thousand_a_N3.csv"},
         1},
        {"order_a1b2.txt",
         120,
         10,
         {"order_a1b2_N01.csv", "order_a1b2_N02.csv", "order_a1b2_N03.csv", "order_a1b2_N04.csv", "order_a1b2_N05.csv",
          "order_a1b2_N06.csv", "order_a1b2_N07.csv", "order_a1b2_N08.csv", "order_a1b2_N09.csv", "order_a1b2_N10.csv",
          "order_a1b2_N11.csv", "order_a1b2_N12.csv"},
         10},
        // No empty third part.
        {"even.csv", 10000, 5000, {"even_N1.csv", "even_N2.csv"}, 5000},
        // Fewer codes than a part: one part.
        {"few.csv", 3, 5000, {"few_N1.csv"}, 3},
        // Only the last extension goes; the name is cut after 14 characters, dots included.
        {"codes.2024.05.31.final.csv", 4, 2, {"codes.2024.05._N1.csv", "codes.2024.05._N2.csv"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is named after the number of codes, so that number has to differ between
        // cases. Two cases with the same count would share a folder and find each other's files in
        // the listing.
        const QString folder = QDir(TempProgramHome::Path()).filePath(QStringLiteral("split_%1").arg(c.codes));
        const QString source =
            WriteFile(QStringLiteral("split_%1/").arg(c.codes) + QString::fromUtf8(c.name), CodeLines(c.codes));
        // No case has 99 parts, so the check below passes only if the call itself sets the count.
        SplitPartCount = 99;
        EXPECT_TRUE(SplitCodeFile(source, folder, c.perPart, m->ProgressBar1));
        EXPECT_EQ(SplitPartCount, c.parts.size());
        QStringList expected = c.parts;
        // The source lies in the same folder as its parts and must still be there after the cut.
        expected << QString::fromUtf8(c.name);
        expected.sort();
        EXPECT_EQ(FilesIn(folder), expected);
        // Every code once, in order, across the parts.
        QByteArray joined;
        for (const QString &part : c.parts)
            joined += ReadOrMissing(QDir(folder).filePath(part));
        EXPECT_EQ(joined, CodeLines(c.codes));
        // Each code ends in one CR LF, so counting these pairs counts the codes: 10001 by 5000
        // leaves 1 for the third part.
        EXPECT_EQ(ReadOrMissing(QDir(folder).filePath(c.parts.last())).count("\r\n"), c.lastPartCodes);
        EXPECT_TRUE(m->ProgressBar1->isHidden());
    }
}

// Feeds a file with irregular line ends and compares the parts byte for byte, which shows that the
// codes pass through without any text conversion.
TEST_F(CodeSplitTest, PartsHoldTheNonEmptyLinesAsReadEachEndedByCrLf)
{
    // Mixed line ends, empty lines, a line of blanks, cp1251 bytes and a GS; no end after
    // the last line.
    const QByteArray source = "A1\x1d"
                              "93x\n\r\n\nB2 \xc0\xff\r   \r\n\r\nC3\rD4";
    const QString file = WriteFile(QStringLiteral("lines/in.txt"), source);
    ASSERT_TRUE(SplitCodeFile(file, QFileInfo(file).absolutePath(), 2, nullptr));
    // Five lines are not empty: A1, B2, the three blanks, C3 and D4. Two to a part makes 2 + 2 +
    // 1, so three parts. The line of blanks counts as a code and is kept as it is.
    EXPECT_EQ(SplitPartCount, 3);
    EXPECT_EQ(ReadOrMissing(QFileInfo(file).absolutePath() + "/in_N1.csv"), QByteArray("A1\x1d"
                                                                                       "93x\r\nB2 \xc0\xff\r\n"));
    EXPECT_EQ(ReadOrMissing(QFileInfo(file).absolutePath() + "/in_N2.csv"), QByteArray("   \r\nC3\r\n"));
    // D4 has no line end in the source but gets one here, as the other codes do.
    EXPECT_EQ(ReadOrMissing(QFileInfo(file).absolutePath() + "/in_N3.csv"), QByteArray("D4\r\n"));
    // The source is left as it was.
    EXPECT_EQ(ReadOrMissing(file), source);
}

TEST_F(CodeSplitTest, PartsReplaceOlderFilesOfTheirNames)
{
    const QString file = WriteFile(QStringLiteral("again/c.csv"), CodeLines(3));
    const QString folder = QFileInfo(file).absolutePath();
    // The old part is far longer than three codes, so writing over it without truncating would
    // leave a tail of "x" behind.
    WriteFile(QStringLiteral("again/c_N1.csv"), QByteArray(100000, 'x'));
    ASSERT_TRUE(SplitCodeFile(file, folder, 5, nullptr));
    EXPECT_EQ(ReadOrMissing(folder + "/c_N1.csv"), CodeLines(3));
    EXPECT_EQ(FilesIn(folder), (QStringList{"c.csv", "c_N1.csv"}));
}

// Separates a refused cut, which returns false and creates no files, from a cut of a file without
// codes, which succeeds with zero parts.
TEST_F(CodeSplitTest, MissingFileOrNoCodesPerPartCutsNothing)
{
    // A refused cut has to leave the previous count alone, so 7 must survive both calls below.
    SplitPartCount = 7;
    EXPECT_FALSE(SplitCodeFile(TempProgramHome::Path() + "/none.csv", TempProgramHome::Path(), 10, nullptr));
    EXPECT_EQ(SplitPartCount, 7);
    // A folder is no code file.
    QDir(TempProgramHome::Path()).mkpath(QStringLiteral("dir.csv"));
    EXPECT_FALSE(SplitCodeFile(TempProgramHome::Path() + "/dir.csv", TempProgramHome::Path(), 10, nullptr));
    EXPECT_EQ(SplitPartCount, 7);

    const QString file = WriteFile(QStringLiteral("zero/c.csv"), CodeLines(3));
    EXPECT_FALSE(SplitCodeFile(file, QFileInfo(file).absolutePath(), 0, nullptr));
    EXPECT_EQ(FilesIn(QFileInfo(file).absolutePath()), QStringList{"c.csv"});

    // A file of empty lines has no part.
    const QString empty = WriteFile(QStringLiteral("empty/e.csv"), "\r\n\r\n\n");
    EXPECT_TRUE(SplitCodeFile(empty, QFileInfo(empty).absolutePath(), 10, nullptr));
    // Here the 7 is replaced by 0, since the cut did take place and found only empty lines.
    EXPECT_EQ(SplitPartCount, 0);
    EXPECT_EQ(FilesIn(QFileInfo(empty).absolutePath()), QStringList{"e.csv"});
    EXPECT_TRUE(dialogs->Log().isEmpty());
}

// The files are created first because the result depends on them: a path that doesn't exist gives
// an empty name, just as an empty path does.
TEST_F(CodeSplitTest, FileBaseNameDropsFolderAndLastExtension)
{
    const QString folder = TempProgramHome::Path();
    WriteFile(QStringLiteral("a.b.csv"), "x");
    WriteFile(QStringLiteral("plain"), "x");
    WriteFile(QStringLiteral(".hidden"), "x");
    EXPECT_EQ(FileBaseName(folder + "/a.b.csv"), QStringLiteral("a.b"));
    EXPECT_EQ(FileBaseName(folder + "/plain"), QStringLiteral("plain"));
    // The only dot is the first character, so the whole name counts as the extension and nothing
    // remains.
    EXPECT_EQ(FileBaseName(folder + "/.hidden"), QString());
    EXPECT_EQ(FileBaseName(folder + "/missing.csv"), QString());
    EXPECT_EQ(FileBaseName(QString()), QString());
}

TEST_F(CodeSplitTest, SplitWindowFromTheMenuCutsTheLoadedFile)
{
    const QString file = WriteFile(QStringLiteral("menu/loaded codes.csv"), CodeLines(7));
    // The window takes its file from the text of this status bar panel, so the path has to be set
    // before the action is triggered.
    m->sBarPanel1->setText(file);
    WithModal([&] { m->N11->trigger(); },
              [&](QWidget *w) {
                  auto *drop = qobject_cast<TfrmDrop *>(w);
                  ASSERT_NE(drop, nullptr);
                  EXPECT_EQ(drop->windowTitle(), QStringLiteral("Дробление файла csv"));
                  EXPECT_EQ(Control<QLabel>(drop, "lbQuestion")->text(), QStringLiteral("?"));
                  EXPECT_EQ(Control<QLabel>(drop, "lbWarning")->text(),
                            QStringLiteral("При загрузке больших файлов вывод на печать будет происходить\n"
                                           "очень  долго  и велика  вероятность нехватки  памяти  Вашего ПК"));
                  EXPECT_EQ(Control<QLabel>(drop, "lbAdvice")->text(),
                            QStringLiteral("Лучше разделить файл на блоки размером не более  5000  кодов.\n"
                                           "Исходный файл при этом не изменится. В папке рядом с ним \n"
                                           "будут созданы несколько файлов с суффиксом _Nxx, где хх номер\n"
                                           "блока по порядку. Из этих файлов и следует печатать этикетки"));
                  auto *edit = Control<QLineEdit>(drop, "EditCutFile");
                  auto *kol = Control<QLineEdit>(drop, "edKol");
                  auto *ok = Control<QPushButton>(drop, "BitBtn1");
                  EXPECT_EQ(edit->text(), file);
                  EXPECT_EQ(kol->text(), QStringLiteral("5000"));
                  EXPECT_EQ(kol->maxLength(), 6);
                  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
                  EXPECT_TRUE(ok->isDefault());
                  EXPECT_NE(Control<QPushButton>(drop, "SpeedButton1"), nullptr);
                  EXPECT_NE(Control<QPushButton>(drop, "BitBtn2"), nullptr);

                  // Only digits and backspace are typed.
                  kol->selectAll();
                  // Only "3" gets through from "3a-", the backspace removes it, and "2 x," then
                  // adds just the "2".
                  QTest::keyClicks(kol, QStringLiteral("3a-"));
                  QTest::keyClick(kol, Qt::Key_Backspace);
                  QTest::keyClicks(kol, QStringLiteral("2 x,"));
                  EXPECT_EQ(kol->text(), QStringLiteral("2"));
                  kol->selectAll();
                  // Eight digits are typed, but the maximum length of 6 drops the last two.
                  QTest::keyClicks(kol, QStringLiteral("12345678"));
                  EXPECT_EQ(kol->text(), QStringLiteral("123456"));
                  kol->selectAll();
                  // Three codes to a part cut the 7 loaded codes into 3 + 3 + 1, hence the three
                  // files and the number in the message below.
                  QTest::keyClicks(kol, QStringLiteral("3"));
                  ok->click();
              });
    EXPECT_FALSE(frmDrop->isVisible());
    const QString folder = QFileInfo(file).absolutePath();
    EXPECT_EQ(FilesIn(folder),
              (QStringList{"loaded codes.csv", "loaded codes_N1.csv", "loaded codes_N2.csv", "loaded codes_N3.csv"}));
    EXPECT_EQ(SplitFolder, folder);
    EXPECT_EQ(dialogs->Texts(), QStringList{"Файл успешно разделен на 3 частей."});

    // Opened again and cancelled: no success is reported for the earlier split.
    dialogs->Clear();
    WithModal([&] { m->N11->trigger(); }, [&](QWidget *w) { Control<QPushButton>(w, "BitBtn2")->click(); });
    EXPECT_TRUE(dialogs->Texts().isEmpty());
}

// Walks through the inputs that OK must refuse while the window stays open: a blank file name,
// then a part size that is missing or zero.
TEST_F(CodeSplitTest, SplitWindowAsksForAFileAndForAPartSize)
{
    m->sBarPanel1->clear();
    const QString file = WriteFile(QStringLiteral("ask/c.csv"), CodeLines(4));
    // Starts from a known count of no parts, so the cancel at the end isn't judged with a number
    // left by an earlier cut.
    SplitPartCount = 0;
    WithModal([&] { m->N11->trigger(); },
              [&](QWidget *w) {
                  auto *edit = Control<QLineEdit>(w, "EditCutFile");
                  auto *kol = Control<QLineEdit>(w, "edKol");
                  auto *ok = Control<QPushButton>(w, "BitBtn1");
                  // Blanks alone count as no file, and the focus returns to the file field for
                  // correction.
                  edit->setText(QStringLiteral("  "));
                  ok->click();
                  EXPECT_TRUE(w->isVisible());
                  EXPECT_EQ(dialogs->Texts(), QStringList{"Вы не выбрали файл, который нужно разделить."});
                  EXPECT_EQ(w->focusWidget(), edit);

                  // No size or a size of 0 cuts nothing and leaves the window open.
                  edit->setText(file);
                  for (const QString &size : {QString(), QStringLiteral("0"), QStringLiteral("000")}) {
                      // The log is emptied for each size, so the single entry expected below
                      // belongs to this click.
                      dialogs->Clear();
                      kol->setText(size);
                      ok->click();
                      EXPECT_TRUE(w->isVisible());
                      EXPECT_EQ(dialogs->Texts().size(), 1);
                      EXPECT_EQ(FilesIn(QFileInfo(file).absolutePath()), QStringList{"c.csv"});
                  }
                  Control<QPushButton>(w, "BitBtn2")->click();
              });
    EXPECT_FALSE(frmDrop->isVisible());
    // The one entry left is the refusal of "000", the last size tried.
    EXPECT_EQ(dialogs->Texts().size(), 1) << "cancel reports no parts";
}

TEST_F(CodeSplitTest, FileButtonOpensTheImportDialogForOneFile)
{
    const QString file = WriteFile(QStringLiteral("pick/chosen.txt"), CodeLines(2));
    // One file is queued for two clicks on the button: the first receives it, and the second finds
    // the queue empty and acts as a cancelled dialog.
    dialogs->QueueFile(file);
    WithModal([&] { m->N11->trigger(); },
              [&](QWidget *w) {
                  Control<QPushButton>(w, "SpeedButton1")->click();
                  EXPECT_EQ(Control<QLineEdit>(w, "EditCutFile")->text(), file);
                  EXPECT_EQ(SplitFolder, QFileInfo(file).absolutePath());
                  // Cancelled: the file stays.
                  m->Codes().OpenDialogTitle = QStringLiteral("Последний заголовок");
                  // Title and filter are changed between the clicks to show that the button reads
                  // them anew each time it opens the dialog.
                  m->Codes().OpenDialogFilter = QStringLiteral("Коды|*.csv");
                  Control<QPushButton>(w, "SpeedButton1")->click();
                  EXPECT_EQ(Control<QLineEdit>(w, "EditCutFile")->text(), file);
                  Control<QPushButton>(w, "BitBtn2")->click();
              });
    ASSERT_EQ(dialogs->Log().size(), 2);
    const auto &first = dialogs->Log()[0];
    EXPECT_EQ(first.kind, QStringLiteral("open"));
    EXPECT_EQ(first.text, QStringLiteral("Файл с кодами маркировки"));
    EXPECT_TRUE(first.filter.startsWith(QStringLiteral("Файлы полученные из СУЗ ЧЗ (*.csv, *.txt)|*.csv;*.txt|")));
    // Names and patterns alternate with a bar between them, so n pairs need 2n - 1 bars, and 13
    // bars stand for 7 pairs.
    EXPECT_EQ(first.filter.count(QLatin1Char('|')), 13);
    EXPECT_EQ(dialogs->Log()[1].text, QStringLiteral("Последний заголовок"));
    EXPECT_EQ(dialogs->Log()[1].filter, QStringLiteral("Коды|*.csv"));
    // The second dialog starts in the folder of the file chosen in the first.
    EXPECT_EQ(dialogs->Log()[1].dir, QFileInfo(file).absolutePath());
}

// Five codes by 2 need three parts. The first is written, the second fails because a folder holds
// its name, and the third is not begun.
TEST_F(CodeSplitTest, PartThatCannotBeWrittenStopsTheCutAndLeavesNoHalfFile)
{
    const QString file = WriteFile(QStringLiteral("blocked/c.csv"), CodeLines(5));
    const QString folder = QFileInfo(file).absolutePath();
    // A folder stands where the second part would go.
    QDir(folder).mkpath(QStringLiteral("c_N2.csv"));
    m->sBarPanel1->setText(file);
    WithModal([&] { m->N11->trigger(); },
              [&](QWidget *w) {
                  Control<QLineEdit>(w, "edKol")->setText(QStringLiteral("2"));
                  Control<QPushButton>(w, "BitBtn1")->click();
              });
    // The listing includes folders, so "c_N2.csv" appears in it although it is the obstacle and
    // not a part; the next check confirms that it is still a folder.
    EXPECT_EQ(FilesIn(folder), (QStringList{"c.csv", "c_N1.csv", "c_N2.csv"}));
    EXPECT_TRUE(QFileInfo(folder + "/c_N2.csv").isDir());
    EXPECT_EQ(ReadOrMissing(folder + "/c_N1.csv"), CodeLines(2));
    EXPECT_EQ(dialogs->Texts(), (QStringList{"Не удалось нарезать файл", "Файл успешно разделен на 1 частей."}));
    // The progress bar has to be hidden after a failed cut as well as after a complete one.
    EXPECT_TRUE(m->ProgressBar1->isHidden());
}

TEST_F(CodeSplitTest, FileButtonShowsTheOpenDialogAsTheLastCommandLeftIt)
{
    // The terminal view's dialog, cancelled, is the last one the main window showed.
    m->nTSD->trigger();
    // Drops the entry of the terminal view's own dialog, so the one counted below comes from the
    // button in the split window.
    dialogs->Clear();
    WithModal([&] { m->N11->trigger(); },
              [&](QWidget *w) {
                  Control<QPushButton>(w, "SpeedButton1")->click();
                  Control<QPushButton>(w, "BitBtn2")->click();
              });
    ASSERT_EQ(dialogs->Log().size(), 1);
    // Title and filter are those set by the nTSD command, carried over because opening the split
    // window doesn't reset them.
    EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Файл выгрузки из ТСД"));
    EXPECT_EQ(dialogs->Log()[0].filter, QStringLiteral("Файлы выгрузки из ТСД|*.*"));
}
