/*
 * Drives a string grid widget through its public calls and, where painting, focus or clicks
 * matter, through real window events. Cells are addressed as (column, row), while the Qt model
 * underneath takes index(row, column), so the order flips wherever a test looks at the model or
 * the view. The plain tests build a grid, change its shape or texts and read it back; the
 * on-screen ones share a fixture that shows the grid first, because cell positions and mouse
 * events need a laid-out viewport. Signal spies are created after the setup calls, since setting
 * the current cell in code emits a selection as well.
 */
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Returns one entry per row, empty cells included, so comparing the list checks the texts and the
// number of rows together.
QStringList Column0(const StringGrid &grid)
{
    return grid.Cols(0);
}

// Rows "r0".."r<n-1>" in column 0.
void FillRows(StringGrid &grid, int n)
{
    // The rows must exist before the texts go in: a write to a row outside the grid is dropped.
    grid.SetRowCount(n);
    for (int r = 0; r < n; ++r)
        grid.SetCells(0, r, QStringLiteral("r%1").arg(r));
}

TEST(StringGrid, DefaultsAreThoseOfAStringGrid)
{
    StringGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    // With one fixed row and one fixed column, the first cell that can be current is (1, 1), which
    // is what Row() and Col() give below.
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    EXPECT_EQ(grid.DefaultRowHeight(), 24);
    EXPECT_EQ(grid.GridLineWidth(), 1);
    // ColWidths() is the grid's own answer and columnWidth() the view's; both are read because
    // they have to agree.
    EXPECT_EQ(grid.ColWidths(4), 64);
    EXPECT_EQ(grid.columnWidth(4), 64);
    EXPECT_EQ(grid.rowHeight(4), 24);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    // The titles are ordinary cells of the fixed rows and columns, so the view's own headers stay
    // out of sight.
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
}

TEST(StringGrid, CellsKeepEveryTextAndTheirNeighbours)
{
    // A text's index here is also its column. The last one is empty, so column 6 is written
    // without gaining text. A varint carries 7 bits a byte, hence a length of 128 or more needs a
    // second byte; the 300 letters pass that.
    const QString texts[] = {
        QStringLiteral("0104600000000000211234567890123"),
        kGsChar + QStringLiteral("93abcd"),
        QStringLiteral("КИ (код идентификации)"),
        QStringLiteral("Ключ") + kGsChar + QStringLiteral("хвост ёЁ") + kGsChar,
        QString(300, QLatin1Char('x')) + QStringLiteral("й"), // a length of two varint bytes
        QStringLiteral("\U0001F600 surrogate pair"),
        QString(),
    };
    StringGrid grid;
    // One column more than there are texts: column 7 is not written and has to read as empty.
    grid.SetColCount(8);
    // Written out of order and in several rows, so each write rebuilds a row that holds others.
    for (int row : {3, 1}) {
        // Column 6 comes first with its empty text, 0 and 4 then leave a gap, and 2, 1 and 3 fill
        // it, so texts are put in front of, between and behind ones already stored.
        for (int c : {6, 0, 4, 2, 5, 1, 3})
            grid.SetCells(c, row, texts[c]);
    }
    for (int row : {1, 3}) {
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(grid.Cells(c, row), texts[c]) << "col " << c << " row " << row;
        EXPECT_EQ(grid.Cells(7, row), QString());
    }
    EXPECT_EQ(grid.Cells(0, 2), QString());
    // The model must hand out the same text as Cells(), the GS characters inside it and at its end
    // included.
    EXPECT_EQ(grid.model()->data(grid.model()->index(3, 3)).toString(), texts[3]);

    // Emptying the last filled cell keeps the ones in front of it.
    grid.SetCells(5, 1, QString());
    // Column 6 was written empty, so 5 was the last filled cell; with 5 and now 4 emptied, the
    // filled part of the row ends at column 3.
    grid.SetCells(4, 1, QString());
    EXPECT_EQ(grid.Cells(3, 1), texts[3]);
    EXPECT_EQ(grid.Cells(4, 1), QString());
    // Rows() pads to the column count: four texts and four empty strings make the eight columns.
    EXPECT_EQ(grid.Rows(1), (QStringList{texts[0], texts[1], texts[2], texts[3], {}, {}, {}, {}}));
}

TEST(StringGrid, ReadsAndWritesOutsideTheGridDoNothing)
{
    StringGrid grid; // 5 x 5
    // The first two pairs are one past the last column and row of a 5 x 5 grid, the other two one
    // before the first.
    for (auto [c, r] : {std::pair{5, 0}, {0, 5}, {-1, 0}, {0, -1}})
        grid.SetCells(c, r, QStringLiteral("x"));
    // Growing to 6 x 6 brings (5, 0) and (0, 5) inside, so a dropped write that had been stored
    // somewhere would now show.
    grid.SetColCount(6);
    grid.SetRowCount(6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(grid.Cells(5, i), QString());
        EXPECT_EQ(grid.Cells(i, 5), QString());
    }
    EXPECT_EQ(grid.Cells(-1, 0), QString());
    EXPECT_EQ(grid.Cells(0, 100), QString());
    // A row outside the grid gives a list without entries, unlike an empty row inside it, which
    // gives one empty string per column.
    EXPECT_TRUE(grid.Rows(6).isEmpty());
    EXPECT_TRUE(grid.Cols(6).isEmpty());
}

TEST(StringGrid, ShrinkingDropsTextAndGrowingBackShowsItEmpty)
{
    StringGrid grid;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            grid.SetCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));

    grid.SetRowCount(3);
    grid.SetColCount(2);
    // Columns 0 and 1 and rows 0 to 2 are left, so (1, 2) is the far corner that must survive both
    // cuts.
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1:2"));
    EXPECT_EQ(grid.Cells(2, 2), QString());
    grid.SetRowCount(5);
    grid.SetColCount(5);
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("1:2"));
    // Row 3 and column 4 were cut off and are back: their texts must have been dropped at the cut,
    // not merely put out of view.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grid.Cells(i, 3), QString()) << i;
        EXPECT_EQ(grid.Cells(4, i), QString()) << i;
    }
    EXPECT_EQ(grid.columnWidth(4), 64);

    // Never fewer than one row or column; the fixed counts give way.
    grid.SetRowCount(0);
    // A count of 0 is raised to 1, and the fixed counts fall to 0 so that the one cell left is not
    // a fixed one. Its text stays, as the last check here shows.
    grid.SetColCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("0:0"));
}

TEST(StringGrid, RowOperationsMoveTheRowsBelow)
{
    // One operation on a fresh grid of rows r0 to r4, and what column 0 holds afterwards; the
    // length of that list is the expected row count too.
    struct Case {
        const char *name;
        std::function<void(StringGrid &)> op;
        QStringList expected;
    };
    // MoveRow's second number is where the row stands after the move: MoveRow(0, 3) leaves r0 at
    // row 3, with r1 to r3 moved up. InsertRow accepts the row count itself as an append, while
    // DeleteRow(5) on five rows changes nothing. Clear empties the texts and keeps the rows.
    // Deleting row 0 works although it is a fixed row by default.
    const Case cases[] = {
        {"delete middle", [](StringGrid &g) { g.DeleteRow(1); }, {"r0", "r2", "r3", "r4"}},
        {"delete first", [](StringGrid &g) { g.DeleteRow(0); }, {"r1", "r2", "r3", "r4"}},
        {"delete last", [](StringGrid &g) { g.DeleteRow(4); }, {"r0", "r1", "r2", "r3"}},
        {"delete outside", [](StringGrid &g) { g.DeleteRow(5); }, {"r0", "r1", "r2", "r3", "r4"}},
        {"insert", [](StringGrid &g) { g.InsertRow(2); }, {"r0", "r1", "", "r2", "r3", "r4"}},
        {"insert at end", [](StringGrid &g) { g.InsertRow(5); }, {"r0", "r1", "r2", "r3", "r4", ""}},
        {"move down", [](StringGrid &g) { g.MoveRow(0, 3); }, {"r1", "r2", "r3", "r0", "r4"}},
        {"move up", [](StringGrid &g) { g.MoveRow(4, 1); }, {"r0", "r4", "r1", "r2", "r3"}},
        {"append",
         [](StringGrid &g) {
             g.AppendRow({"r5", "x"});
         },
         {"r0", "r1", "r2", "r3", "r4", "r5"}},
        {"clear", [](StringGrid &g) { g.Clear(); }, {"", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        // A new grid for each case, so that no case starts from the rows another one left behind.
        StringGrid grid;
        FillRows(grid, 5);
        c.op(grid);
        EXPECT_EQ(Column0(grid), c.expected) << c.name;
        EXPECT_EQ(grid.RowCount(), c.expected.size()) << c.name;
    }

    // Rows written past the stored ones (implicitly empty) move like any other.
    StringGrid grid;
    grid.SetRowCount(10);
    grid.SetCells(0, 2, QStringLiteral("x"));
    // Rows 3 to 8 move up by one and x lands in row 8. Moving the empty row 9 to the top then
    // pushes rows 0 to 8 down by one, which takes x to row 9.
    grid.MoveRow(2, 8);
    EXPECT_EQ(grid.Cells(0, 8), QStringLiteral("x"));
    grid.MoveRow(9, 0);
    EXPECT_EQ(grid.Cells(0, 9), QStringLiteral("x"));
}

TEST(StringGrid, DeletingTheOnlyRowEmptiesIt)
{
    StringGrid grid;
    grid.SetRowCount(2);
    grid.SetCells(1, 0, QStringLiteral("title"));
    grid.SetCells(1, 1, QStringLiteral("data"));
    // The default fixed row would be the single row left, so the fixed count drops to 0; the title
    // text in it is kept.
    grid.DeleteRow(1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("title"));
    // A grid keeps at least one row, so this deletion clears the row's cells instead of removing
    // it.
    grid.DeleteRow(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cells(1, 0), QString());
}

// After a deletion the current row keeps its number, so the row that moved up into it is
// the current one; a current row below the deleted one moves up with its cells. The grid
// and its view agree on it.
TEST(StringGrid, CurrentRowKeepsItsNumberAfterADeletion)
{
    // The texts carry the original row numbers, which tells a moved row from one that stayed. With
    // current 3 and row 1 deleted, r3 stands in row 2 and stays current. With current 4 and row 4
    // deleted, no row 4 is left, so the current row becomes 3.
    const struct {
        const char *name;
        int current;
        int deleted;
        int row;          // current afterwards
        const char *cell; // its text
    } cases[] = {
        {"the current row", 2, 2, 2, "r3"},
        {"the current row, the first data row", 1, 1, 1, "r2"},
        {"the current and last row", 4, 4, 3, "r3"},
        {"a row above", 3, 1, 2, "r3"},
        {"a row below", 1, 3, 1, "r1"},
    };
    for (const auto &c : cases) {
        StringGrid grid;
        grid.SetColCount(2);
        grid.SetRowCount(5);
        for (int r = 0; r < 5; ++r)
            grid.SetCells(1, r, QStringLiteral("r%1").arg(r));
        grid.SetFixedRows(1);
        grid.SetRow(c.current);
        int selected = 0;
        // Connected after SetRow, whose own selection would otherwise be counted.
        QObject::connect(&grid, &StringGrid::cellSelected, [&selected] { ++selected; });
        grid.DeleteRow(c.deleted);
        EXPECT_EQ(grid.Row(), c.row) << c.name;
        EXPECT_EQ(grid.currentIndex().row(), c.row) << c.name;
        EXPECT_EQ(grid.Cells(1, grid.Row()), QString::fromLatin1(c.cell)) << c.name;
        EXPECT_EQ(selected, 0) << c.name << ": a deletion is no click";
    }
}

TEST(StringGrid, WholeRowsAndColumns)
{
    StringGrid grid;
    grid.SetColCount(3);
    // The fourth text has no column to go to and is dropped; a list shorter than the row, as
    // below, leaves the remaining cells empty.
    grid.SetRows(1, {"a", "b", "c", "beyond"});
    EXPECT_EQ(grid.Rows(1), (QStringList{"a", "b", "c"}));
    grid.SetRows(1, {"z"}); // replaces the whole row
    EXPECT_EQ(grid.Rows(1), (QStringList{"z", "", ""}));
    grid.SetCells(0, 3, QStringLiteral("q"));
    EXPECT_EQ(grid.Cols(0), (QStringList{"", "z", "", "q", ""}));

    // The grid has five rows, so the new one gets number 5. Its missing third cell reads as empty.
    grid.AppendRow({"1", "01046" + QString(kGsChar)});
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Rows(5), (QStringList{"1", "01046" + QString(kGsChar), ""}));
}

TEST(StringGrid, HiddenColumnShowsAgainWithANewWidth)
{
    StringGrid grid;
    // A width of -1 hides the column and is also what ColWidths() gives back for it.
    grid.SetColWidths(2, -1);
    EXPECT_EQ(grid.ColWidths(2), -1);
    EXPECT_TRUE(grid.isColumnHidden(2));
    // Hiding is a state of the view apart from the width, so a new width has to lift it as well as
    // set the size.
    grid.SetColWidths(2, 100);
    EXPECT_EQ(grid.ColWidths(2), 100);
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(2), 100);

    // A new default width is every column's, the hidden ones shown again.
    grid.SetColWidths(3, -1);
    // This overrides widths set one by one too: column 2 goes from 100 to 150. Columns added
    // later, such as number 6 below, start with it as well.
    grid.SetDefaultColWidth(150);
    EXPECT_FALSE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.columnWidth(3), 150);
    EXPECT_EQ(grid.ColWidths(2), 150);
    grid.SetColCount(7);
    EXPECT_EQ(grid.columnWidth(6), 150);
}

TEST(StringGrid, BatchIsOneResetAndKeepsColumnsAndCurrentCell)
{
    StringGrid grid;
    // A hidden column, a column with its own width and a current cell away from the start: the
    // state that the reset at the end of the batch must bring back.
    grid.SetColWidths(1, -1);
    grid.SetColWidths(2, 33);
    grid.SetRow(3);
    grid.SetCol(2);
    // The spies start here, so the current cell set above is not among the selections counted.
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(grid.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy selected(&grid, &StringGrid::cellSelected);

    grid.BeginUpdate();
    grid.BeginUpdate(); // nested: only the outermost pair counts
    grid.SetColWidths(3, -1);
    // Column 3 was hidden a line earlier. Cutting to three columns forgets that, so after growing
    // back it is shown with the default 64; column 4 is hidden after the regrowth and must stay
    // so.
    grid.SetColCount(3); // the hidden column goes, and comes back as a new one
    grid.SetColCount(5);
    grid.SetColWidths(4, -1);
    grid.SetRowCount(1000);
    for (int r = 0; r < 1000; ++r)
        grid.SetCells(2, r, QString::number(r));
    // Appended to 1000 rows, this becomes row 1000 and makes the count 1001.
    grid.AppendRow({"", "", "last"});
    grid.EndUpdate();
    // The inner EndUpdate closes just one of the two levels, so the model has not announced
    // anything yet.
    EXPECT_EQ(resets.count(), 0);
    grid.EndUpdate();
    grid.EndUpdate(); // unbalanced: ignored

    EXPECT_EQ(resets.count(), 1);
    // The single reset stands in for the row and cell signals; one signal per write would mean
    // over a thousand of them here.
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(grid.RowCount(), 1001);
    EXPECT_EQ(grid.Cells(2, 999), QStringLiteral("999"));
    EXPECT_EQ(grid.Cells(2, 1000), QStringLiteral("last"));
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(2), 33);
    EXPECT_FALSE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.columnWidth(3), 64);
    EXPECT_TRUE(grid.isColumnHidden(4));
    EXPECT_EQ(grid.ColWidths(4), -1);
    // A model reset makes a Qt view forget its current index, so the grid has to set row 3, column
    // 2 again, and without reporting a selection.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(3, 2));
    EXPECT_EQ(grid.Row(), 3);
}

TEST(StringGrid, FixedCellsLookLikeHeadersAndCannotBeSelectedOrEdited)
{
    StringGrid grid;
    grid.SetEditable(true);
    const QAbstractItemModel *model = grid.model();
    // The fixed row and the fixed column take the palette's button colour, while a data cell
    // returns no brush and leaves its background to the view.
    EXPECT_EQ(model->data(model->index(0, 2), Qt::BackgroundRole).value<QBrush>().color(),
              grid.palette().color(QPalette::Button));
    EXPECT_EQ(model->data(model->index(2, 0), Qt::BackgroundRole).value<QBrush>().color(),
              grid.palette().color(QPalette::Button));
    EXPECT_FALSE(model->data(model->index(2, 2), Qt::BackgroundRole).isValid());
    // Neither flag may be set, even though the grid as a whole has been made editable.
    EXPECT_FALSE(model->flags(model->index(0, 2)) & (Qt::ItemIsSelectable | Qt::ItemIsEditable));
    EXPECT_TRUE(model->flags(model->index(2, 2)) & Qt::ItemIsEditable);

    // Row 0 and column 0 are fixed, so these calls must leave the current cell at (1, 1).
    grid.SetRow(0);
    grid.SetCol(0);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);

    // Without fixed rows row 0 is an ordinary row.
    grid.SetFixedRows(0);
    EXPECT_TRUE(model->flags(model->index(0, 2)) & Qt::ItemIsSelectable);
    grid.SetRow(0);
    EXPECT_EQ(grid.Row(), 0);
    // Fixed rows pushed over the current cell move it down.
    grid.SetFixedRows(2);
    // Rows 0 and 1 are now fixed, which makes row 2 the first one that can be current.
    EXPECT_EQ(grid.Row(), 2);
}

// Googletest builds a new fixture, and so a new grid, for each test. At the default sizes five
// columns take 5 x 64 = 320 pixels and five rows 5 x 24 = 120, so the whole grid fits in 400 x 200
// and a click can reach any cell without scrolling.
class StringGridOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(400, 200);
        grid.show();
        // A failed ASSERT in SetUp keeps the test body from running, so no test clicks into a
        // window that has not been shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.SetCells(2, 0, QStringLiteral("Title"));
    }
    // Takes column and row like the grid and swaps them for the model. The point is in viewport
    // coordinates, so mouse events must go to grid.viewport().
    QPoint Centre(int col, int row) const { return grid.visualRect(grid.model()->index(row, col)).center(); }

    StringGrid grid;
};

TEST_F(StringGridOnScreen, ClickOnATitleReportsItsColumnAndSelectsNothing)
{
    QSignalSpy titles(&grid, &StringGrid::titleClicked);
    QSignalSpy selected(&grid, &StringGrid::cellSelected);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(2, 0));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toInt(), 2);
    EXPECT_EQ(selected.count(), 0);
    // The current cell is still the initial (1, 1): a title click moves neither it nor the
    // selection.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 1));
    EXPECT_FALSE(grid.selectionModel()->isSelected(grid.model()->index(0, 2)));

    // A fixed column of a data row is no title.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(0, 2));
    EXPECT_EQ(titles.count(), 1);
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(StringGridOnScreen, ClicksAndKeysSelectDataCells)
{
    QSignalSpy selected(&grid, &StringGrid::cellSelected);
    QSignalSpy doubles(&grid, &StringGrid::cellDoubleClicked);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(3, 2));
    ASSERT_EQ(selected.count(), 1);
    // The signal's arguments come as column, then row.
    EXPECT_EQ(selected.at(0), (QVariantList{3, 2}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.model()->index(2, 3)));

    // A click on the current cell reports it again.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(3, 2));
    EXPECT_EQ(selected.count(), 2);

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(3, 2));
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.at(0), (QVariantList{3, 2}));
    // A double click on a title is not a cell's, so the count stays at one.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(3, 0));
    EXPECT_EQ(doubles.count(), 1);

    // Keys stop at the fixed row and column.
    selected.clear();
    // The first Up goes from row 2 to row 1; the other two have nowhere to go. Home then takes
    // column 3 to column 1, past which lies the fixed column.
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(selected.last(), (QVariantList{1, 1}));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(selected.last(), (QVariantList{1, 2}));

    // Setting the current cell in code is a selection too.
    grid.SetRow(4);
    EXPECT_EQ(selected.last(), (QVariantList{1, 4}));
}

TEST_F(StringGridOnScreen, EditingStoresTheTextAndReportsTheCell)
{
    QSignalSpy edited(&grid, &StringGrid::cellEdited);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, Centre(2, 2));
    EXPECT_EQ(grid.findChild<QLineEdit *>(), nullptr); // not editable by default

    grid.SetEditable(true);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(2, 2));
    QTest::keyClick(&grid, Qt::Key_F2);
    // The view gives the focus to the editor it opens, so the focus widget is the editor; the
    // check below stops the test before a null pointer is used.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Код") + kGsChar);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits through a queued call
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0), (QVariantList{2, 2}));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("Код") + kGsChar);
}

// An editable grid edits the current cell as soon as a key is typed into it: the key opens
// the editor over the cell's text and goes into it; a grid not editable takes no key.
TEST_F(StringGridOnScreen, TypingAfterAClickEditsTheCell)
{
    grid.SetCells(2, 2, QStringLiteral("old"));
    // Without an active window QApplication::focusWidget() is null, and the keys below are sent to
    // that widget.
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    // The focus widget is asked for again at each key: the first key reaches the grid and may open
    // an editor, and the following ones then go to that editor. The character travels as the
    // event's text with an unknown key code, so Cyrillic letters can be typed too.
    const auto typeInto = [&](int col, int row, const QString &keys) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, Centre(col, row));
        for (const QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // The grid is not editable yet, so no editor opens and Return has nothing to store.
    typeInto(2, 2, QStringLiteral("Ц1"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("old"));

    grid.SetEditable(true);
    QSignalSpy edited(&grid, &StringGrid::cellEdited);
    // The first letter replaces the old text instead of being added to it, and the digit follows
    // it in the open editor, which gives exactly the two characters typed.
    typeInto(2, 2, QStringLiteral("Ц1"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("Ц1"));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0), (QVariantList{2, 2}));
}

TEST_F(StringGridOnScreen, ContextMenuOnlyWithAPopupMenu)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Удалить"));
    const QPoint at = Centre(2, 2);

    QContextMenuEvent none(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &none);
    EXPECT_FALSE(menu.isVisible());

    grid.SetPopupMenu(&menu);
    EXPECT_EQ(grid.PopupMenu(), &menu);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &event);
    // sendEvent has returned with the menu still open, so the grid must show it without waiting
    // for a choice; a blocking call would hold the test here.
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    // The grid belongs to the fixture and outlives this local menu, so it is made to let go of the
    // menu first.
    grid.SetPopupMenu(nullptr);
    EXPECT_EQ(grid.PopupMenu(), nullptr);
}

// A title grid without scroll bars over a grid that scrolls: its columns stand over the
// grid's columns wherever the grid is scrolled to, the far right included, where the grid's
// vertical scroll bar makes its view narrower than the titles'.
// Grids that mark the whole current row (the catalogue's card table) need the old row
// repainted whole when the current row moves, or its other cells stay marked.
TEST_F(StringGridOnScreen, AMovedCurrentRowRepaintsTheOldRowWhole)
{
    grid.SetRow(1);
    // Paints still pending from showing the grid and from SetRow(1) are finished here, before the
    // watch starts, or they would count as the repaint under test.
    QCoreApplication::processEvents();
    QRegion painted;
    // Adds up the regions of the paint events sent to the viewport. Returning false lets each
    // event through, so the grid still draws itself.
    struct PaintWatch : QObject {
        QRegion *painted;
        explicit PaintWatch(QRegion *r) : painted(r) { }
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                *painted += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    } watch(&painted);
    grid.viewport()->installEventFilter(&watch);
    grid.SetRow(3); // by the program, as a search moves it
    // Updates are painted later from the event loop, so this runs the loop until a first paint
    // arrives; the pass after it collects what is still queued.
    QTRY_VERIFY(!painted.isEmpty());
    QCoreApplication::processEvents();
    grid.viewport()->removeEventFilter(&watch);
    for (int col = 1; col < grid.ColCount(); ++col)
        EXPECT_TRUE(painted.contains(grid.visualRect(grid.model()->index(1, col)))) << "column " << col;
}

TEST(StringGrid, TitleGridFollowsTheColumnsOfTheGridBelow)
{
    StringGrid grid;
    StringGrid titles;
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    titles.SetFixedRows(0);
    titles.SetFixedCols(0);
    titles.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titles.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Forty rows of 24 pixels need 960, far more than the window's 200, so the vertical scroll bar
    // appears and narrows the grid's view.
    grid.SetRowCount(40);
    titles.SetRowCount(1);
    // Widths of 90 to 101 differ from column to column, so being off by one column shows in the
    // positions. Without the hidden column 2 they add up to 1054 pixels against a window of 400,
    // which leaves plenty to scroll.
    for (StringGrid *g : {&grid, &titles}) {
        g->SetColCount(12);
        for (int c = 0; c < 12; ++c)
            g->SetColWidths(c, 90 + c);
        g->SetColWidths(2, -1);
    }
    grid.resize(400, 200);
    titles.resize(400, 30);
    grid.show();
    titles.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    ASSERT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.LeftCol(), 0);

    QSignalSpy moved(&grid, &StringGrid::leftColChanged);
    // Compares where each column starts on screen as well as the first visible column, since two
    // grids can agree on the latter and still be shifted.
    auto sameColumns = [&](const char *where) {
        EXPECT_EQ(titles.LeftCol(), grid.LeftCol()) << where;
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(titles.columnViewportPosition(c), grid.columnViewportPosition(c)) << where << " col " << c;
    };
    // The scroll bar counts shown columns, not pixels: 3 takes away columns 0, 1 and 3.
    grid.horizontalScrollBar()->setValue(3);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(grid.LeftCol(), 4); // three shown columns scrolled away, the hidden one skipped
    EXPECT_EQ(moved.at(0).at(0).toInt(), 4);
    // Nothing connects the two grids here, so the titles have to be told to follow after each
    // scroll.
    titles.FollowColumns(grid);
    sameColumns("scrolled by three");

    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    titles.FollowColumns(grid);
    sameColumns("far right");
    grid.horizontalScrollBar()->setValue(0);
    titles.FollowColumns(grid);
    sameColumns("back at the left");
    EXPECT_EQ(titles.LeftCol(), 0);
}

TEST(StringGrid, MillionRowsStayCorrect)
{
    const int n = 1'000'000;
    StringGrid grid;
    grid.SetFixedRows(0);
    grid.SetColCount(3);
    grid.SetRowCount(n);
    // Set after the rows exist, the new height must reach them too, the last one included.
    grid.SetDefaultRowHeight(20);
    const QString tail = kGsChar + QStringLiteral("93dGVz");
    grid.SetCells(1, 0, QStringLiteral("first"));
    grid.SetCells(2, n / 2, tail);
    grid.SetCells(1, n - 1, QStringLiteral("последний"));

    EXPECT_EQ(grid.RowCount(), n);
    EXPECT_EQ(grid.model()->rowCount(), n);
    EXPECT_EQ(grid.rowHeight(n - 1), 20);
    EXPECT_EQ(grid.Cells(2, n / 2), tail);
    EXPECT_EQ(grid.Cells(1, n - 1), QStringLiteral("последний"));
    EXPECT_EQ(grid.Cells(1, n - 2), QString());

    // The rows below move up by one: the tail goes from 500000 to 499999 and the last text from
    // 999999 to 999998.
    grid.DeleteRow(0);
    EXPECT_EQ(grid.RowCount(), n - 1);
    EXPECT_EQ(grid.Cells(2, n / 2 - 1), tail);
    EXPECT_EQ(grid.Cells(1, n - 2), QStringLiteral("последний"));

    grid.InsertRow(0);
    // The insertion has put both texts back at 500000 and 999999. Moving the last row to 1 pushes
    // the rows from 1 on down, which takes the tail to 500001.
    grid.MoveRow(n - 1, 1);
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("последний"));
    EXPECT_EQ(grid.Cells(2, n / 2 + 1), tail);

    // Row 1 lies inside the ten rows kept and holds its text; row 500001 is cut off and must come
    // back empty.
    grid.SetRowCount(10);
    grid.SetRowCount(n);
    EXPECT_EQ(grid.Cells(2, n / 2 + 1), QString());
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("последний"));
}

TEST(StringGrid, GridLinesAndTextWidth)
{
    StringGrid grid;
    grid.SetGridLineWidth(0);
    EXPECT_EQ(grid.GridLineWidth(), 0);
    EXPECT_FALSE(grid.showGrid());
    grid.SetGridLineWidth(1);
    EXPECT_TRUE(grid.showGrid());

    // The width is that of the text alone, with no cell margin added, so an empty text measures 0.
    EXPECT_EQ(grid.TextWidth(QString()), 0);
    EXPECT_GT(grid.TextWidth(QStringLiteral("ШШШШ")), grid.TextWidth(QStringLiteral("Ш")));
    QFont font = grid.font();
    font.setPixelSize(40);
    // Measured before the font changes, so that a width remembered from the old font would fail
    // the last check.
    const int before = grid.TextWidth(QStringLiteral("Ш"));
    grid.setFont(font);
    EXPECT_GT(grid.TextWidth(QStringLiteral("Ш")), before);
}

} // namespace
