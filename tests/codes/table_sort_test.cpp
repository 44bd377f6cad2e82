/*
 * Drives the code table through its grid, menu actions and search box, and checks sorting by title
 * click, the walk over repeated codes, the removal of rows and the text search. A fixture test
 * fills the table with FillCodes, queues button answers, triggers an action and then reads back
 * the columns, the logged questions and the withdrawal memo. Column 0 holds the row number, column
 * 1 the code and column 2 the tail from the GS byte on. Answers must be queued before the action
 * runs, and the dialog log cleared between cases. The MarkedRows test needs no window and works on
 * bare StringTable objects.
 */
#include "codes_test.h"

#include "codes/code_table.h"
#include "codes/core/duplicates.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/withdrawal_page.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <random>

namespace {

// Twelve codes, all different, each with its own tail (to tell which row of a pair stays).
QStringList TwelveCodes()
{
    QStringList lines;
    // i = 1 gives a code ending in "codeB" with the tail "93t1" after GS, i = 12 gives "codeM" and
    // "93t12". The literal is split after \x1d because a hex escape swallows every hex digit that
    // follows it: "\x1d93" would be a single escape.
    for (int i = 1; i <= 12; ++i)
        lines << QStringLiteral("0104600000000000215code%1\x1d"
                                "93t%2")
                     .arg(QChar(u'A' + i))
                     .arg(i);
    return lines;
}

const QString kCaption = QStringLiteral("Обнаружены дубли кодов маркировки");
const QString kButtons = QStringLiteral("ДА|ДА для всех|НЕТ|ОТМЕНА");

// The walk names the row it has just reached first and the one it met before it second. The whole
// text is compared, so the \r\n breaks and the run of blanks before the code matter.
QString Question(const QString &current, const QString &earlier, const QString &code)
{
    return QStringLiteral("ВНИМАНИЕ!!!\r\n\r\nВ строках ") + current + QStringLiteral(" и ") + earlier
           + QStringLiteral(" обнаружен идентичный\r\nкод     ") + code
           + QStringLiteral("\r\nОдну из строк необходимо удалить, иначе\r\nдокумент будет отменен в ГИС МТ\r\n\r\n"
                            "Удалить повторяющуюся строку?");
}

// The values are the positions of the buttons in kButtons, counted from 0, so the two have to
// change together.
enum Answer { Yes = 0, YesToAll = 1, No = 2, Cancel = 3 };

} // namespace

class TableSortTest : public CodesTest
{
protected:
    // The click is sent to the viewport because visualRect answers in viewport coordinates. A
    // failed ASSERT leaves only this helper, and the calling test runs on.
    void ClickTitle(int col)
    {
        StringGrid *titles = Titles();
        const QRect cell = titles->visualRect(titles->model()->index(0, col));
        ASSERT_TRUE(cell.isValid()) << "title " << col << " not on screen";
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The questions asked so far.
    QStringList Questions() const
    {
        // Each log entry has to be a choice with the fixed caption and buttons, so a stray message
        // box fails here as well. These are EXPECTs because the bare return inside ASSERT does not
        // compile in a function that returns a value.
        QStringList texts;
        for (const auto &shown : dialogs->Log()) {
            EXPECT_EQ(shown.kind, QStringLiteral("choose"));
            EXPECT_EQ(shown.caption, kCaption);
            EXPECT_EQ(shown.filter, kButtons);
            texts << shown.text;
        }
        return texts;
    }
};

TEST_F(TableSortTest, TitleClickSortsRowsByTheColumnsBytesAndRenumbers)
{
    // Gives the titles room on screen, which ClickTitle depends on.
    m->resize(1200, 800);
    FillCodes({QStringLiteral("45\x1d"
                              "93a"),
               QStringLiteral("AB\x1d"
                              "93b"),
               QStringLiteral("457\x1d"
                              "93c"),
               QStringLiteral("ABC\x1d"
                              "93d"),
               QStringLiteral("ab\x1d"
                              "93e"),
               QStringLiteral("Ж\x1d"
                              "93f"),
               QStringLiteral("45\x1d"
                              "92g")});
    ClickTitle(1);
    // "457" before "45" (the "@" after "45" is above "7"), upper case before lower, Cyrillic
    // last; equal codes ordered by the rest of the row.
    EXPECT_EQ(Column(1), (QStringList{"457", "45", "45", "AB", "ABC", "ab", "Ж"}));
    // The two "45" rows came in as rows 1 and 7. By tail alone "92g" would stand before "93a", so
    // the row number, "1" before "7", decides first.
    EXPECT_EQ(Column(2), (QStringList{"\x1d"
                                      "93c",
                                      "\x1d"
                                      "93a",
                                      "\x1d"
                                      "92g",
                                      "\x1d"
                                      "93b",
                                      "\x1d"
                                      "93d",
                                      "\x1d"
                                      "93e",
                                      "\x1d"
                                      "93f"}));
    // Without renumbering, the old numbers would have moved with their rows and read 3, 1, 7, 2,
    // 4, 5, 6.
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));

    ClickTitle(2);
    // "92g" is the lowest tail, and its code "45" has to arrive in the first row with it: whole
    // rows move, not single cells.
    EXPECT_EQ(Column(2).first(), QStringLiteral("\x1d"
                                                "92g"));
    EXPECT_EQ(Column(1).first(), QStringLiteral("45"));
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(TableSortTest, TitleClickLeavesTheOrderForTheNumberColumnAndPackageTables)
{
    m->resize(1200, 800);
    const QStringList lines{QStringLiteral("BBBB"), QStringLiteral("AAAA"), QStringLiteral("CCCC")};
    FillCodes(lines);
    // Renumbering would turn this "9" back into "1", so finding it afterwards shows that the click
    // neither sorted nor renumbered.
    Grid()->SetCells(0, 0, QStringLiteral("9"));
    ClickTitle(0);
    EXPECT_EQ(Column(1), lines);
    EXPECT_EQ(Column(0), (QStringList{"9", "2", "3"}));

    for (const char *mode : {"NABOR", "Agregat", "AgregatPrint"}) {
        TableMode = QString::fromLatin1(mode);
        ClickTitle(1);
        EXPECT_EQ(Column(1), lines) << mode;
    }
    // The same click sorts once the mode is "CZ", so it was the mode that held the rows in place
    // above, not a click that missed.
    TableMode = QStringLiteral("CZ");
    ClickTitle(1);
    EXPECT_EQ(Column(1), (QStringList{"AAAA", "BBBB", "CCCC"}));
}

TEST_F(TableSortTest, DuplicateQuestionsNameTheRowsInDescendingKeyOrder)
{
    // Trace for 3 and 7: the walk goes down and meets row 7 first, then reaches row 3 and asks "3
    // и 7"; Yes removes the row met first, 7. For 3 and 11 the numbers compare as text, so row 3
    // is met first, the question is "11 и 3" and row 3 goes.
    struct Case {
        int first;
        int second;
        QString named; // "current и earlier"
        int removed;   // the row number answered Yes takes away
    };
    // "7" sorts above "3", and "3" above "11".
    const QList<Case> cases = {{3, 7, QStringLiteral("3 и 7"), 7}, {3, 11, QStringLiteral("11 и 3"), 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        dialogs->Clear();
        QStringList lines = TwelveCodes();
        const QString code = QStringLiteral("0104600000000000215same");
        // Row numbers count from 1, the list from 0. The tail repeats the row number, so a row can
        // still be recognised after column 0 has been renumbered.
        lines[c.first - 1] = code
                             + QStringLiteral("\x1d"
                                              "93t%1")
                                   .arg(c.first);
        lines[c.second - 1] = code
                              + QStringLiteral("\x1d"
                                               "93t%1")
                                    .arg(c.second);
        FillCodes(lines);
        dialogs->QueueAnswer(Yes);
        m->nDuble->trigger();

        const QStringList names = c.named.split(QStringLiteral(" и "));
        EXPECT_EQ(Questions(), QStringList{Question(names[0], names[1], code)});
        EXPECT_EQ(Grid()->RowCount(), 11);
        QStringList tails = Column(2);
        // contains() compares whole entries, so "93t1" would not be mistaken for "93t11".
        EXPECT_FALSE(tails.contains(QStringLiteral("\x1d"
                                                   "93t%1")
                                        .arg(c.removed)));
        const int kept = c.removed == c.first ? c.second : c.first;
        EXPECT_TRUE(tails.contains(QStringLiteral("\x1d"
                                                  "93t%1")
                                       .arg(kept)));
        QStringList numbers;
        for (int i = 1; i <= 11; ++i)
            numbers << QString::number(i);
        EXPECT_EQ(Column(0), numbers);
        EXPECT_EQ(m->lbItog->text(), QStringLiteral("11"));
        // A removal confirmed by its own question leaves no note; the memo takes the codes of rows
        // removed without one.
        EXPECT_TRUE(m->tsReceipt->mmWB->toPlainText().isEmpty());
    }
}

TEST_F(TableSortTest, AnswersToTheDuplicateWalk)
{
    // Rows 2, 4 and 5 share one code, rows 1 and 6 another.
    const QStringList lines{QStringLiteral("X1\x1d"
                                           "a"),
                            QStringLiteral("Y2\x1d"
                                           "b"),
                            QStringLiteral("Z3\x1d"
                                           "c"),
                            QStringLiteral("Y2\x1d"
                                           "d"),
                            QStringLiteral("Y2\x1d"
                                           "e"),
                            QStringLiteral("X1\x1d"
                                           "f")};
    struct Case {
        const char *name;
        QList<int> answers;
        // Cancel ends the walk, but rows marked so far still go: {Yes, Cancel} removes row 5 and
        // X1 is not asked about. The last case queues one answer for two questions, and the
        // unanswered second one ends the walk in the same way.
        int questions;
        QStringList tails; // what stays
        // After YesToAll at "4 и 5", row 5 goes without a note, since it was asked about. Rows 4
        // and 6 then go unasked, and their codes are noted in walk order, Y2 before X1.
        QString memo;
    };
    // Walk (descending): Z3(3), Y2(5), Y2(4), Y2(2), X1(6), X1(1): questions "4 и 5", "2 и 4", "1 и 6".
    const QList<Case> cases = {
        {"yes to each keeps one of three",
         {Yes, Yes, Yes},
         3,
         {"\x1d"
          "a",
          "\x1d"
          "b",
          "\x1d"
          "c"},
         {}},
        {"no keeps all",
         {No, No, No},
         3,
         {"\x1d"
          "a",
          "\x1d"
          "b",
          "\x1d"
          "c",
          "\x1d"
          "d",
          "\x1d"
          "e",
          "\x1d"
          "f"},
         {}},
        {"yes to all asks once and notes the further repeats",
         {YesToAll},
         1,
         {"\x1d"
          "a",
          "\x1d"
          "b",
          "\x1d"
          "c"},
         QStringLiteral("Y2\nX1")},
        {"cancel at the second keeps the first mark",
         {Yes, Cancel},
         2,
         {"\x1d"
          "a",
          "\x1d"
          "b",
          "\x1d"
          "c",
          "\x1d"
          "d",
          "\x1d"
          "f"},
         {}},
        {"closing the question cancels",
         {No},
         2,
         {"\x1d"
          "a",
          "\x1d"
          "b",
          "\x1d"
          "c",
          "\x1d"
          "d",
          "\x1d"
          "e",
          "\x1d"
          "f"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        // The memo is appended to, so notes from the case before would show up in this one.
        m->tsReceipt->mmWB->clear();
        FillCodes(lines);
        for (int answer : c.answers)
            dialogs->QueueAnswer(answer);
        m->nDuble->trigger();
        // The numbers are those from before any removal: "1 и 6" still says 6 although rows 5 and
        // 4 may be marked by then. Marked rows therefore leave the table only after the walk.
        const QStringList all{Question("4", "5", "Y2"), Question("2", "4", "Y2"), Question("1", "6", "X1")};
        EXPECT_EQ(Questions(), all.mid(0, c.questions));
        QStringList tails = Column(2);
        // Only the set of rows that stay is compared here, not their order.
        tails.sort();
        EXPECT_EQ(tails, c.tails);
        EXPECT_EQ(m->tsReceipt->mmWB->toPlainText(), c.memo);
        EXPECT_EQ(Column(0).last(), QString::number(c.tails.size()));
    }
}

TEST_F(TableSortTest, EmptyCodesRepeatAndATableWithoutRepeatsSaysSo)
{
    FillCodes({QString(), QStringLiteral("A"), QString()});
    dialogs->QueueAnswer(Yes);
    m->nDuble->trigger();
    // Empty text counts as a code like any other. Row 3 is met before row 1, so Yes removes row 3
    // and the empty row 1 stays.
    EXPECT_EQ(Questions(), QStringList{Question("1", "3", QString())});
    EXPECT_EQ(Column(1), (QStringList{QString(), "A"}));

    for (const QStringList &lines : {QStringList{QStringLiteral("A"), QStringLiteral("B")}, QStringList{}}) {
        dialogs->Clear();
        if (lines.isEmpty())
            m->Codes().Clear();
        else
            FillCodes(lines);
        m->Codes().nDubleClickClick();
        ASSERT_EQ(dialogs->Log().size(), 1);
        EXPECT_EQ(dialogs->Log()[0].kind, QStringLiteral("message"));
        EXPECT_EQ(dialogs->Log()[0].text, QStringLiteral("Повторов не обнаружено"));
    }
    // A cleared table keeps one row with an empty code. A single empty row has no partner, hence
    // the message instead of a question.
    EXPECT_EQ(Grid()->RowCount(), 1);
    EXPECT_TRUE(Column(1).first().isEmpty());
}

TEST_F(TableSortTest, RepeatsRemovedWithoutAskingGoToTheWithdrawalMemo)
{
    FillCodes({QStringLiteral("A\x1d"
                              "1"),
               QStringLiteral("B\x1d"
                              "2"),
               QStringLiteral("A\x1d"
                              "3"),
               QStringLiteral("A\x1d"
                              "4"),
               QStringLiteral("B\x1d"
                              "5")});
    m->tsReceipt->mmWB->setPlainText(QStringLiteral("before"));
    // Starts at 2 to show that the three removed rows are added to the count, giving 5, and do not
    // overwrite it.
    int count = 2;
    m->Codes().SortKode(m->Codes().Grid(), 1, false, count);
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(dialogs->Log().isEmpty());
    // The walk meets B(5), B(2), A(4), A(3), A(1) and removes rows 5, 4 and 3, so B is noted
    // before both A's. The lowest row of each code stays, and earlier memo text is kept.
    EXPECT_EQ(m->tsReceipt->mmWB->toPlainText(), QStringLiteral("before\nB\nA\nA"));
    EXPECT_EQ(Column(1), (QStringList{"A", "B"}));
    EXPECT_EQ(Column(2), (QStringList{"\x1d"
                                      "1",
                                      "\x1d"
                                      "2"}));
    EXPECT_EQ(Column(0), (QStringList{"1", "2"}));
}

// A repeated number takes one more row: the first "3" removes index 2, the next row moves up, and
// the second "3" removes that one, index 3 in the old count. " 1" reads as 1 and gives index 0;
// "x", "0", "-1" and "10" hit no row of five.
TEST(MarkedRows, RemovingInOnePassEqualsRemovingOneByOneFromTheHighest)
{
    // Row numbers as the walk marks them, also repeated, unreadable or past the table.
    EXPECT_EQ(RowsOfMarkedNumbers({"3", "x", "3", "10", "0", "-1", " 1"}, 5), (std::vector<int>{0, 2, 3}));

    // The fixed seed gives the same 200 rounds on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const int rows = 1 + int(random() % 12);
        // Up to seven marks from -1 to 13, so some lie outside the table on either side. The cast
        // to int comes before the subtraction because the generator's values are unsigned and 0 -
        // 1 would wrap.
        QStringList marked;
        for (int k = int(random() % 8); k > 0; --k)
            marked << QString::number(int(random() % 15) - 1);
        StringTable oneByOne(2, rows), onePass(2, rows);
        for (int r = 0; r < rows; ++r) {
            // Each cell holds its original index, so comparing the columns shows which rows
            // survived, not just how many.
            oneByOne.SetCells(1, r, QString::number(r));
            onePass.SetCells(1, r, QString::number(r));
        }
        QList<int> numbers;
        for (const QString &text : marked)
            numbers << text.toInt();
        // Going from the highest number down, a deletion does not shift the rows with lower
        // numbers that are still to go.
        std::sort(numbers.begin(), numbers.end(), std::greater<int>());
        for (int number : numbers)
            oneByOne.DeleteRow(number - 1);
        onePass.DeleteRows(RowsOfMarkedNumbers(marked, rows));
        ASSERT_EQ(onePass.RowCount(), oneByOne.RowCount()) << marked.join(' ').toStdString() << " of " << rows;
        EXPECT_EQ(onePass.Cols(1), oneByOne.Cols(1)) << marked.join(' ').toStdString() << " of " << rows;
    }
}

TEST_F(TableSortTest, SearchSelectsTheNextRowAndStartsOverAtTheEnd)
{
    // No digits in the codes: a number is found only in the number column.
    FillCodes({QStringLiteral("AAA"),
               QStringLiteral("BBB\x1d"
                              "xyz"),
               QStringLiteral("CCC"), QStringLiteral("aaa"),
               QStringLiteral("DDD\x1d"
                              "xyz")});
    auto search = [this](const QString &text) {
        m->edSearch->setText(text);
        m->sbSearch->click();
    };
    search(QStringLiteral("xyz"));
    // Rows count from 0 here. The hit is in row 1 and the next search starts one below it, at 2.
    EXPECT_EQ(Grid()->Row(), 1);
    EXPECT_EQ(SearchStartRow, 2);
    // Found in the last row: the next search starts at the top again.
    search(QStringLiteral("xyz"));
    EXPECT_EQ(Grid()->Row(), 4);
    EXPECT_EQ(SearchStartRow, 0);
    search(QStringLiteral("xyz"));
    EXPECT_EQ(Grid()->Row(), 1);

    // Case counts; the number column is not searched; nothing found says nothing.
    search(QStringLiteral("AAA"));
    // The search started at row 2 and did not wrap round to "AAA" in row 0. A miss leaves the
    // selection alone and puts the start back to 0, so the next search covers the whole table.
    EXPECT_EQ(Grid()->Row(), 1);
    EXPECT_EQ(SearchStartRow, 0);
    search(QStringLiteral("aaa"));
    EXPECT_EQ(Grid()->Row(), 3);
    search(QStringLiteral("3"));
    EXPECT_EQ(SearchStartRow, 0);
    EXPECT_EQ(Grid()->Row(), 3);

    // Blanks alone search nothing and leave the start where it is.
    search(QStringLiteral("BBB"));
    EXPECT_EQ(SearchStartRow, 2);
    search(QStringLiteral("  "));
    EXPECT_EQ(SearchStartRow, 2);
    // A start past the table is only put back to the top.
    SearchStartRow = 9;
    search(QStringLiteral("AAA"));
    // "AAA" stands in row 0, yet the selection stays on row 1: this search only reset the start
    // and looked at no row.
    EXPECT_EQ(SearchStartRow, 0);
    EXPECT_EQ(Grid()->Row(), 1);
    // Activating the main window starts over.
    search(QStringLiteral("BBB"));
    m->FormActivate();
    EXPECT_EQ(SearchStartRow, 0);
    EXPECT_TRUE(dialogs->Log().isEmpty());
}
