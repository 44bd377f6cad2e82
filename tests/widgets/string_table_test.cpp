#include "core/string_table.h"

#include "platform/cp1251.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

// Rows "r0".."r<n-1>" in column 0 of a 2-column table.
StringTable Numbered(int n)
{
    StringTable table(2, n);
    for (int r = 0; r < n; ++r)
        table.SetCells(0, r, QStringLiteral("r%1").arg(r));
    return table;
}

// One column per row, top to bottom.
StringTable OneColumn(const QStringList &texts)
{
    StringTable table(1, int(texts.size()));
    for (int r = 0; r < texts.size(); ++r)
        table.SetCells(0, r, texts[r]);
    return table;
}

TEST(StringTable, CellsKeepEveryTextAndWritesOutsideDoNothing)
{
    const QString texts[] = {
        QStringLiteral("0104600000000000211234567890123"),
        kGsChar + QStringLiteral("93abcd"),
        QStringLiteral("Ключ") + kGsChar + QStringLiteral("хвост ёЁ"),
        QString(300, QLatin1Char('x')) + QStringLiteral("й"), // a length of two varint bytes
        QStringLiteral("\U0001F600 surrogate pair"),
    };
    StringTable table(6, 3);
    for (int c : {4, 0, 2, 3, 1})
        table.SetCells(c, 1, texts[c]);
    for (auto [c, r] : {std::pair{6, 0}, {0, 3}, {-1, 0}, {0, -1}})
        table.SetCells(c, r, QStringLiteral("x"));

    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(table.Cells(c, 1), texts[c]) << c;
    EXPECT_EQ(table.Cells(5, 1), QString());
    EXPECT_EQ(table.Rows(1), (QStringList{texts[0], texts[1], texts[2], texts[3], texts[4], {}}));
    EXPECT_EQ(table.Cols(2), (QStringList{{}, texts[2], {}}));
    EXPECT_EQ(table.Cells(0, 0), QString());
    table.SetColCount(7);
    table.SetRowCount(4);
    EXPECT_EQ(table.Cols(6), (QStringList{{}, {}, {}, {}}));
    EXPECT_EQ(table.Rows(3), (QStringList{{}, {}, {}, {}, {}, {}, {}}));
    EXPECT_TRUE(table.Rows(4).isEmpty());
    EXPECT_TRUE(table.Cols(-1).isEmpty());
}

// A write of the text a cell holds changes nothing, so the stamp stays (and with it the
// column widths a grid measured); any other text, however close, is a change.
TEST(StringTable, TheStampStaysOnlyWhenACellGetsTheTextItHolds)
{
    const struct {
        const char *name;
        QString before; // in cell (0, 0)
        int col;
        int row;
        QString written;
        bool stays;
    } cases[] = {
        {"the same text", QStringLiteral("abc"), 0, 0, QStringLiteral("abc"), true},
        {"the same non-ASCII text", QStringLiteral("Ключ ё"), 0, 0, QStringLiteral("Ключ ё"), true},
        {"an empty cell emptied", QString(), 0, 0, QString(), true},
        {"a cell past the row's last text emptied", QStringLiteral("abc"), 2, 0, QString(), true},
        {"a row past the written ones emptied", QStringLiteral("abc"), 0, 3, QString(), true},
        {"a prefix of the text", QStringLiteral("abc"), 0, 0, QStringLiteral("ab"), false},
        {"the text and more", QStringLiteral("ab"), 0, 0, QStringLiteral("abc"), false},
        {"emptied", QStringLiteral("abc"), 0, 0, QString(), false},
        {"other case", QStringLiteral("ключ"), 0, 0, QStringLiteral("Ключ"), false},
        {"a text into an empty cell", QStringLiteral("abc"), 1, 0, QStringLiteral("x"), false},
        {"a text into an empty row", QStringLiteral("abc"), 1, 4, QStringLiteral("x"), false},
    };
    for (const auto &c : cases) {
        StringTable table(3, 5);
        table.SetCells(0, 0, c.before);
        const quint64 before = table.Stamp();
        table.SetCells(c.col, c.row, c.written);
        EXPECT_EQ(table.Stamp() == before, c.stays) << c.name;
        EXPECT_EQ(table.Cells(c.col, c.row), c.written) << c.name;
    }
}

TEST(StringTable, ShrinkingDropsTextAndCountsStayAtLeastOne)
{
    StringTable table(5, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            table.SetCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    table.SetRowCount(3);
    table.SetColCount(2);
    EXPECT_EQ(table.Cells(1, 2), QStringLiteral("1:2"));
    EXPECT_EQ(table.Cells(2, 2), QString());
    table.SetRowCount(5);
    table.SetColCount(5);
    EXPECT_EQ(table.Cells(1, 2), QStringLiteral("1:2"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.Cells(i, 3), QString()) << i;
        EXPECT_EQ(table.Cells(4, i), QString()) << i;
    }

    table.SetRowCount(0);
    table.SetColCount(-3);
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.ColCount(), 1);
    EXPECT_EQ(table.Cells(0, 0), QStringLiteral("0:0"));
    EXPECT_EQ(StringTable(0, 0).RowCount(), 1);

    // A moved-from table is an empty 1 x 1 table.
    StringTable taken = std::move(table);
    EXPECT_EQ(taken.Cells(0, 0), QStringLiteral("0:0"));
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Cells(0, 0), QString());
}

TEST(StringTable, RowOperationsMoveTheRowsBelow)
{
    struct Case {
        const char *name;
        std::function<void(StringTable &)> op;
        QStringList expected;
    };
    const Case cases[] = {
        {"delete middle", [](StringTable &t) { t.DeleteRow(1); }, {"r0", "r2", "r3", "r4"}},
        {"delete first", [](StringTable &t) { t.DeleteRow(0); }, {"r1", "r2", "r3", "r4"}},
        {"delete last", [](StringTable &t) { t.DeleteRow(4); }, {"r0", "r1", "r2", "r3"}},
        {"delete outside", [](StringTable &t) { t.DeleteRow(5); }, {"r0", "r1", "r2", "r3", "r4"}},
        {"delete range", [](StringTable &t) { t.DeleteRows(1, 2); }, {"r0", "r3", "r4"}},
        {"delete range to the end", [](StringTable &t) { t.DeleteRows(3, 2); }, {"r0", "r1", "r2"}},
        {"delete range past the end", [](StringTable &t) { t.DeleteRows(4, 9); }, {"r0", "r1", "r2", "r3"}},
        {"delete every row", [](StringTable &t) { t.DeleteRows(0, 5); }, {""}},
        {"delete no rows", [](StringTable &t) { t.DeleteRows(2, 0); }, {"r0", "r1", "r2", "r3", "r4"}},
        {"delete range outside", [](StringTable &t) { t.DeleteRows(5, 1); }, {"r0", "r1", "r2", "r3", "r4"}},
        {"insert", [](StringTable &t) { t.InsertRow(2); }, {"r0", "r1", "", "r2", "r3", "r4"}},
        {"insert at end", [](StringTable &t) { t.InsertRow(5); }, {"r0", "r1", "r2", "r3", "r4", ""}},
        {"insert outside", [](StringTable &t) { t.InsertRow(6); }, {"r0", "r1", "r2", "r3", "r4"}},
        {"move down", [](StringTable &t) { t.MoveRow(0, 3); }, {"r1", "r2", "r3", "r0", "r4"}},
        {"move up", [](StringTable &t) { t.MoveRow(4, 1); }, {"r0", "r4", "r1", "r2", "r3"}},
        {"append",
         [](StringTable &t) {
             t.AppendRow({"r5", "x", "dropped"});
         },
         {"r0", "r1", "r2", "r3", "r4", "r5"}},
        {"clear", [](StringTable &t) { t.Clear(); }, {"", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        StringTable table = Numbered(5);
        c.op(table);
        EXPECT_EQ(table.Cols(0), c.expected) << c.name;
        EXPECT_EQ(table.RowCount(), c.expected.size()) << c.name;
    }

    // The only row is emptied, not removed.
    StringTable one(2, 1);
    one.SetRows(0, {"a", "b"});
    one.DeleteRow(0);
    EXPECT_EQ(one.RowCount(), 1);
    EXPECT_EQ(one.Rows(0), (QStringList{"", ""}));

    // Rows past the stored ones (never written) move and delete like any other.
    StringTable sparse(1, 10);
    sparse.SetCells(0, 2, QStringLiteral("x"));
    sparse.MoveRow(2, 8);
    EXPECT_EQ(sparse.Cells(0, 8), QStringLiteral("x"));
    sparse.MoveRow(9, 0);
    sparse.DeleteRow(5);
    EXPECT_EQ(sparse.Cells(0, 8), QStringLiteral("x"));
    EXPECT_EQ(sparse.RowCount(), 9);

    // A range that reaches past the stored rows: rows 2..6 of which only 2 and 3 were written.
    StringTable few(1, 10);
    few.SetCells(0, 1, QStringLiteral("a"));
    few.SetCells(0, 3, QStringLiteral("b"));
    few.DeleteRows(2, 5);
    EXPECT_EQ(few.RowCount(), 5);
    EXPECT_EQ(few.Cols(0), (QStringList{"", "a", "", "", ""}));
}

// The order the code table's sort must give, built the plain way: whole keys in cp1251,
// compared as unsigned bytes; equal keys keep their rows' order.
std::vector<int> ReferenceOrder(const StringTable &table, int col, bool descending = false)
{
    std::vector<std::pair<QByteArray, int>> keys;
    for (int r = 0; r < table.RowCount(); ++r) {
        QString key = table.Cells(col, r) + QLatin1Char('@');
        for (const QString &cell : table.Rows(r))
            key += cell + QStringLiteral("\r\n");
        keys.emplace_back(ToCp1251(key), r);
    }
    auto less = [](const QByteArray &a, const QByteArray &b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return uchar(x) < uchar(y); });
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) {
        return descending ? less(b.first, a.first) : less(a.first, b.first);
    });
    std::vector<int> rows;
    for (const auto &key : keys)
        rows.push_back(key.second);
    return rows;
}

TEST(StringTable, SortsByColumnInCp1251ByteOrder)
{
    struct Case {
        const char *name;
        QStringList cells;
        QStringList sorted;
    };
    const Case cases[] = {
        // "@" follows the shorter text: below "@" the longer one comes first, above it after.
        {"prefix", {"45", "457", "AB", "ABC", "4", "45@1"}, {"457", "45@1", "45", "4", "AB", "ABC"}},
        // Ё A8, ё B8, № B9, А C0, я FF; in Unicode ё and № would come last.
        {"cyrillic", {"я", "ё", "№", "Z", "А", "Ё", "яя", "ёж"}, {"Z", "Ё", "ё", "ёж", "№", "А", "я", "яя"}},
        {"case", {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
        // An empty cell's key starts with "@": after digits, before letters.
        {"empty", {"A", "", "1"}, {"1", "", "A"}},
        // Characters outside cp1251 are "?" (3F), one per UTF-16 unit.
        {"outside cp1251", {"?A", "\U0001F600", "?", "\u4E2D"}, {"\U0001F600", "?", "\u4E2D", "?A"}},
    };
    for (const Case &c : cases) {
        StringTable table = OneColumn(c.cells);
        EXPECT_EQ(table.SortedRows(0), ReferenceOrder(table, 0)) << c.name;
        table.SortRows(0);
        EXPECT_EQ(table.Cols(0), c.sorted) << c.name;
    }
}

TEST(StringTable, SortMovesWholeRowsAndTiesGoByTheRowText)
{
    // Column 0 numbers the rows as the code table does; column 1 the code, 2 the tail.
    const QStringList rows[] = {
        {"1", "0104600000000017215abc", kGsChar + QStringLiteral("93AAAA")},
        {"2", "0104600000000017215ab", kGsChar + QStringLiteral("93BBBB")},
        {"3", "Ёлка", ""},
        {"4", "0104600000000017215abc", kGsChar + QStringLiteral("91EE11") + kGsChar + QStringLiteral("92sig")},
        {"5", "", ""},
        {"6", "елка", "ё"},
        {"7", "0104600000000017215abc", ""},
        {"8", "0104600000000017215ab", kGsChar + QStringLiteral("93BBBB")},
        {"9", "", ""},
        {"10", "Ёлка", ""},
        {"11", "0104600000000017215ab", kGsChar + QStringLiteral("93BBBB")},
    };
    StringTable table(3, 1);
    table.SetRows(0, rows[0]);
    for (size_t i = 1; i < std::size(rows); ++i)
        table.AppendRow(rows[i]);
    table.SetRowCount(13); // two rows never written

    for (int col : {0, 1, 2, 3, -1}) {
        EXPECT_EQ(table.SortedRows(col), ReferenceOrder(table, col)) << col;
        EXPECT_EQ(table.SortedRows(col, Qt::DescendingOrder), ReferenceOrder(table, col, true)) << col;
    }
    // Equal codes go by the row text, whose first cell is the row number: "10" before "3",
    // "11" before "2" before "8".
    const std::vector<int> byCode = table.SortedRows(1);
    EXPECT_EQ(byCode, (std::vector<int>{10, 1, 7, 0, 3, 6, 11, 12, 4, 8, 9, 2, 5}));

    table.SortRows(1);
    EXPECT_EQ(table.Rows(0), rows[10]);
    EXPECT_EQ(table.Rows(3), rows[0]);
    EXPECT_EQ(table.Rows(7), (QStringList{"", "", ""}));
    EXPECT_EQ(table.Rows(12), rows[5]);
    EXPECT_EQ(table.RowCount(), 13);
    EXPECT_EQ(table.Cols(0), (QStringList{"11", "2", "8", "1", "4", "7", "", "", "5", "9", "10", "3", "6"}));
}

TEST(StringTable, SortOfIdenticalRowsKeepsTheirOrder)
{
    StringTable table(2, 4);
    for (int r = 0; r < 4; ++r)
        table.SetRows(r, {"same", "code"});
    EXPECT_EQ(table.SortedRows(1), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table.SortedRows(1, Qt::DescendingOrder), (std::vector<int>{0, 1, 2, 3}));
    // Already in order, with rows that differ around them: each run of equal rows keeps its
    // order, the runs reversed.
    table.SetRowCount(6);
    table.SetRows(4, {"same", "copy"});
    table.SetRows(5, {"other", "copy"});
    table.SortRows(1);
    EXPECT_EQ(table.Cols(0), (QStringList{"same", "same", "same", "same", "other", "same"}));
    EXPECT_EQ(table.Cols(1), (QStringList{"code", "code", "code", "code", "copy", "copy"}));
    EXPECT_EQ(table.SortedRows(1, Qt::DescendingOrder), (std::vector<int>{5, 4, 0, 1, 2, 3}));
}

// Codes share long beginnings: keys that part before, at and after their first 22 bytes,
// "@" inside and right after a cell, cells that are prefixes of others and non-ASCII ones.
TEST(StringTable, SortOfLongCodesPartingAnywhereMatchesTheKeyOrder)
{
    std::mt19937 random(11);
    const QString stem = QStringLiteral("0104600000000017215abcd"); // 23 characters
    const QStringList ends{"", "@", "@@", "A", "a", "0", "?", "~", "Ж", "AA", "A@", "@A", "AAAAAAAAAAAAAAAAAAAA"};
    const QStringList heads{"", "1", "@", "B", "z", "~"};
    for (int round = 0; round < 20; ++round) {
        StringTable table(3, 60);
        for (int r = 0; r < 60; ++r) {
            const QString code =
                stem.left(int(random() % 26)) + ends[int(random() % ends.size())] + ends[int(random() % ends.size())];
            // The row text after "@" starts with column 0: below, between and above the ends.
            table.SetRows(r, {heads[int(random() % heads.size())], code, ends[int(random() % ends.size())]});
        }
        ASSERT_EQ(table.SortedRows(1), ReferenceOrder(table, 1)) << round;
        ASSERT_EQ(table.SortedRows(1, Qt::DescendingOrder), ReferenceOrder(table, 1, true)) << round;
        // Sorted first, as a title click does before the duplicate scan: the same orders, and
        // the neighbours' cells compared as SameCell() compares them.
        table.SortRows(1);
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            std::vector<char> same;
            const std::vector<int> rows = table.SortedRows(1, order, &same);
            ASSERT_EQ(rows, ReferenceOrder(table, 1, order == Qt::DescendingOrder)) << round;
            ASSERT_EQ(same.size(), rows.size()) << round;
            EXPECT_EQ(same[0], 0) << round;
            for (size_t k = 1; k < rows.size(); ++k)
                ASSERT_EQ(bool(same[k]), table.SameCell(1, rows[k], rows[k - 1])) << round << ", " << k;
        }
    }
}

TEST(StringTable, SameCellComparesTheTexts)
{
    StringTable table(3, 5);
    table.SetRows(0, {"1", "0104600000000017215abc", "x"});
    table.SetRows(1, {"2", "0104600000000017215abc"});
    table.SetRows(2, {"3", "0104600000000017215ab"});
    table.SetRows(3, {"4", "", "x"});
    EXPECT_TRUE(table.SameCell(1, 0, 1));
    EXPECT_FALSE(table.SameCell(1, 0, 2));
    EXPECT_FALSE(table.SameCell(2, 0, 1));
    // Empty, never written and outside the table all read as the empty text.
    EXPECT_TRUE(table.SameCell(1, 3, 4));
    EXPECT_TRUE(table.SameCell(1, 4, 99));
    EXPECT_TRUE(table.SameCell(7, 0, 1));
    EXPECT_FALSE(table.SameCell(1, 0, -1));
}

TEST(StringTable, DeleteRowsTakesTheListedRowsInOnePass)
{
    StringTable table = Numbered(8);
    table.SetRowCount(10); // two rows never written
    table.DeleteRows({6, 1, 9, 6, -1, 10, 3});
    EXPECT_EQ(table.RowCount(), 6);
    EXPECT_EQ(table.Cols(0), (QStringList{"r0", "r2", "r4", "r5", "r7", ""}));

    // Every row: one empty row stays, as DeleteRow() leaves the last one.
    table.DeleteRows({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Rows(0), (QStringList{"", ""}));
    table.DeleteRows({});
    EXPECT_EQ(table.RowCount(), 1);
}

// The table lies in core, which links no Widgets or Gui: QtCore and platform only.
TEST(StringTable, IncludesOnlyQtCore)
{
    // ctest names the checkout; __FILE__ may be relative to the build folder (ccache's base folder).
    const QString root = qEnvironmentVariableIsSet("KORVANA_SOURCE_DIR")
                             ? qEnvironmentVariable("KORVANA_SOURCE_DIR")
                             : QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../..");
    const QString source = root + QStringLiteral("/src/core/");
    const QString qtCore = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtCore/");
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                     QRegularExpression::MultilineOption);
    for (const char *name : {"string_table.h", "string_table.cpp"}) {
        QFile file(source + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString header = match.captured(2);
            bool allowed = true;
            if (match.captured(1) == QLatin1String("\""))
                allowed =
                    header == QLatin1String("core/string_table.h") || header.startsWith(QLatin1String("platform/"));
            else if (header.startsWith(QLatin1Char('Q')))
                allowed = header.startsWith(QLatin1String("QtCore/")) || QFile::exists(qtCore + header);
            EXPECT_TRUE(allowed) << name << ": " << header.toStdString();
        }
    }
}

TEST(StringGridTable, AFinishedTableIsShownWithOneReset)
{
    StringGrid grid; // 5 x 5, one fixed row and column
    grid.SetColWidths(1, -1);
    grid.SetColWidths(2, 33);
    grid.SetRow(3);
    grid.SetCol(2);
    const QAbstractItemModel *model = grid.model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy rowsInserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy rowsRemoved(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy columns(model, &QAbstractItemModel::columnsInserted);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged);
    QSignalSpy selected(&grid, &StringGrid::cellSelected);

    const int n = 100000;
    StringTable table(7, n);
    for (int r = 0; r < n; ++r) {
        table.SetCells(0, r, QString::number(r + 1));
        table.SetCells(1, r, QStringLiteral("01046%1").arg(n - r, 8, 10, QLatin1Char('0')));
    }
    table.SortRows(1);
    grid.SetTable(std::move(table));

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rowsInserted.count() + rowsRemoved.count() + columns.count() + changes.count() + layouts.count(), 0);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(grid.RowCount(), n);
    EXPECT_EQ(grid.ColCount(), 7);
    EXPECT_EQ(model->rowCount(), n);
    EXPECT_EQ(model->columnCount(), 7);
    EXPECT_EQ(grid.Cells(0, 0), QString::number(n));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("0104600000001"));
    EXPECT_EQ(model->data(model->index(n - 1, 1)).toString(), QStringLiteral("0104600100000"));
    // Columns keep their widths, new ones get the default; the current cell stays.
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(2), 33);
    EXPECT_EQ(grid.ColWidths(6), 64);
    EXPECT_EQ(grid.columnWidth(6), 64);
    EXPECT_EQ(grid.currentIndex(), model->index(3, 2));
    EXPECT_EQ(grid.FixedRows(), 1);

    // A smaller table: fixed counts and the current cell give way.
    grid.SetFixedRows(3);
    grid.SetTable(StringTable(2, 2));
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.currentIndex(), model->index(1, 1));
    EXPECT_EQ(grid.Cells(0, 0), QString());
}

TEST(StringGridTable, EditingTheGridsTableIsOneResetAndGridEditsShowInIt)
{
    StringGrid grid;
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(3);
    for (const char *code : {"0104600000000017215b", "0104600000000017215c", "0104600000000017215a"})
        grid.AppendRow({QString(), QString::fromLatin1(code), kGsChar + QStringLiteral("93key")});
    grid.SetCells(0, 1, QStringLiteral("x"));
    EXPECT_EQ(grid.Table().RowCount(), 8);
    EXPECT_EQ(grid.Table().Cells(0, 1), QStringLiteral("x"));
    EXPECT_EQ(grid.Table().Cells(1, 7), QStringLiteral("0104600000000017215a"));

    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);
    grid.EditTable([](StringTable &table) {
        table.SortRows(1);
        for (int r = table.RowCount() - 1; r >= 0; --r)
            if (table.Cells(1, r).isEmpty())
                table.DeleteRow(r);
        for (int r = 0; r < table.RowCount(); ++r)
            table.SetCells(0, r, QString::number(r + 1));
        table.SetColCount(4);
    });
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(changes.count() + removed.count(), 0);
    EXPECT_EQ(grid.Cols(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(grid.Cols(1), (QStringList{"0104600000000017215a", "0104600000000017215b", "0104600000000017215c"}));
    EXPECT_EQ(grid.ColWidths(3), 64);

    // A change that throws still ends the reset: the grid goes on notifying.
    EXPECT_THROW(grid.EditTable([](StringTable &table) {
        table.SetCells(2, 0, QStringLiteral("half"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(resets.count(), 2);
    grid.SetCells(2, 1, QStringLiteral("y"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("half"));
}

} // namespace

// A row too long to share a block (one long cell of a workbook) takes large memory of its
// own among the table's blocks, reads back whole, and goes with the table.
TEST(StringTableLongRows, ALongRowTakesLargeMemoryAndReadsBack)
{
    const size_t before = string_table_detail::LargeBytesInUse();
    {
        const QByteArray longCell(3 << 20, 'x');
        const QByteArray middling(3 << 19, 'y'); // above a shared block's largest record, below large memory
        StringTable table(3, 4);
        const QByteArrayView row0[] = {"a", "b"};
        const QByteArrayView row1[] = {"c", longCell, "d"};
        const QByteArrayView row2[] = {middling, "e"};
        table.SetRowUtf8(0, row0, 2);
        table.SetRowUtf8(1, row1, 3);
        table.SetRowUtf8(2, row2, 2);
        table.SetCells(0, 3, QStringLiteral("f"));
        EXPECT_GE(string_table_detail::LargeBytesInUse(), before + size_t(longCell.size()));
        EXPECT_EQ(table.Rows(0), (QStringList{"a", "b", ""}));
        EXPECT_EQ(table.CellUtf8(1, 1), QByteArrayView(longCell));
        EXPECT_EQ(table.Cells(2, 1), QStringLiteral("d"));
        EXPECT_EQ(table.CellUtf8(0, 2), QByteArrayView(middling));
        EXPECT_EQ(table.Rows(3), (QStringList{"f", "", ""}));
        // Edited, the long row moves; the rows around it stay.
        table.SetCells(0, 1, QStringLiteral("c2"));
        EXPECT_EQ(table.Cells(0, 1), QStringLiteral("c2"));
        EXPECT_EQ(table.CellUtf8(1, 1), QByteArrayView(longCell));
        table.DeleteRow(0);
        EXPECT_EQ(table.Cells(2, 0), QStringLiteral("d"));
        EXPECT_EQ(table.Cells(1, 1), QStringLiteral("e"));
    }
    EXPECT_EQ(string_table_detail::LargeBytesInUse(), before);
}
