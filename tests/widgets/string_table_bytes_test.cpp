// Rows filled from bytes, columns visited as bytes, and the column fit that reads them.
#include "core/string_table.h"
#include "widgets/string_grid.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The texts a table should hold, kept the plain way next to it: every operation is done to
// both, and the table must read back as the model.
struct Model {
    int cols;
    std::vector<QStringList> rows;

    Model(int colCount, int rowCount) : cols(colCount), rows(size_t(rowCount), QStringList(colCount)) { }
    void Set(int col, int row, const QString &text) { rows[size_t(row)][col] = text; }
    void SetRow(int row, QStringList cells)
    {
        cells.resize(cols);
        rows[size_t(row)] = cells;
    }
    void SetColCount(int count)
    {
        cols = count;
        for (QStringList &row : rows)
            row.resize(count);
    }
    void SetRowCount(int count) { rows.resize(size_t(count), QStringList(cols)); }
    void Delete(int row) { rows.erase(rows.begin() + row); }
    void Insert(int row) { rows.insert(rows.begin() + row, QStringList(cols)); }
    void Move(int from, int to)
    {
        QStringList taken = std::move(rows[size_t(from)]);
        rows.erase(rows.begin() + from);
        rows.insert(rows.begin() + to, std::move(taken));
    }
};

void ExpectSame(const StringTable &table, const Model &model, const char *step)
{
    ASSERT_EQ(table.RowCount(), int(model.rows.size())) << step;
    ASSERT_EQ(table.ColCount(), model.cols) << step;
    for (int r = 0; r < table.RowCount(); ++r)
        ASSERT_EQ(table.Rows(r), model.rows[size_t(r)]) << step << ", row " << r;
}

// A row of a fill: number, code, tail with GSs; every seventh a name in cp1251 letters.
QStringList FillRow(int r)
{
    const QChar gs(0x1D);
    QStringList cells{QString::number(r + 1),
                      QStringLiteral("0104601234567890215%1abcde").arg(r, 7, 10, QLatin1Char('0')),
                      gs + QStringLiteral("91EE10") + gs + QStringLiteral("92%1").arg(r * 7919)};
    if (r % 7 == 0)
        cells << QStringLiteral("Молоко ёЁ %1").arg(r);
    return cells;
}

void FillUtf8(StringTable &table, int row, const QStringList &cells)
{
    std::vector<QByteArray> bytes;
    std::vector<QByteArrayView> views;
    for (const QString &cell : cells)
        bytes.push_back(cell.toUtf8());
    for (const QByteArray &b : bytes)
        views.emplace_back(b);
    table.SetRowUtf8(row, views.data(), qsizetype(views.size()));
}

TEST(StringTableBytes, RowsFromUtf8BytesReadBackAsText)
{
    StringTable table(3, 3);
    const QByteArray name = QStringLiteral("Молоко").toUtf8();
    const QByteArrayView row0[] = {"1", "0104601234567890215abcdefghijkl", name};
    table.SetRowUtf8(0, row0, 3);
    const QByteArrayView row2[] = {"3", {}, {}, "past the last column"};
    table.SetRowUtf8(2, row2, 4);
    table.SetRowUtf8(5, row0, 3); // outside: ignored
    EXPECT_EQ(table.Rows(0), (QStringList{QStringLiteral("1"), QStringLiteral("0104601234567890215abcdefghijkl"),
                                          QStringLiteral("Молоко")}));
    EXPECT_EQ(table.Rows(1), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(table.Rows(2), (QStringList{QStringLiteral("3"), QString(), QString()}));
    EXPECT_EQ(table.RowCount(), 3);
    // One cell's bytes: each column of a row, a row never filled, past the stored cells, outside.
    const struct {
        int col;
        int row;
        QByteArrayView bytes;
    } cells[] = {{0, 0, "1"},  {1, 0, "0104601234567890215abcdefghijkl"},
                 {2, 0, name}, {0, 1, {}},
                 {0, 2, "3"},  {1, 2, {}},
                 {2, 2, {}},   {3, 0, {}},
                 {0, 3, {}},   {-1, 0, {}}};
    for (const auto &c : cells)
        EXPECT_EQ(table.CellUtf8(c.col, c.row), c.bytes) << c.col << "," << c.row;

    // Filling a row again replaces it whole.
    const QByteArrayView again[] = {"9"};
    table.SetRowUtf8(0, again, 1);
    EXPECT_EQ(table.Rows(0), (QStringList{QStringLiteral("9"), QString(), QString()}));

    QStringList seen;
    table.VisitColumn(0, [&](QByteArrayView bytes) { seen << QString::fromUtf8(bytes); });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("9"), QStringLiteral("3")}));
    seen.clear();
    table.VisitColumn(3, [&](QByteArrayView bytes) { seen << QString::fromUtf8(bytes); });
    EXPECT_TRUE(seen.isEmpty());
}

// Rows filled whole lie in the table's large blocks: enough of them to need several blocks
// (the later ones mapped), then every kind of edit, move and cut, each checked against the
// model. A row freed or grown in place while it lies in a block, or a block going while a
// row still lies in it, breaks the texts or the heap (run under a memory checker to see it).
TEST(StringTableBytes, RowsFilledWholeSurviveEditsMovesSortsAndCuts)
{
    const int n = 60000;
    StringTable table(4, n);
    Model model(4, n);
    table.ReserveRows(n);
    for (int r = 0; r < n; ++r) {
        const QStringList cells = FillRow(r);
        FillUtf8(table, r, cells);
        model.SetRow(r, cells);
    }
    table.AppendRow(FillRow(n));
    model.SetRowCount(n + 1);
    model.SetRow(n, FillRow(n));
    ExpectSame(table, model, "filled");

    // Edits: a cell past the row's last (the row grows), a cell inside it, a cell emptied,
    // whole rows written again; the edited rows move out of the blocks.
    const QString grown = QStringLiteral("дописано");
    for (auto [col, row, text] : {std::tuple{3, 5, grown},
                                  {1, 6, QStringLiteral("short")},
                                  {2, 8, QString()},
                                  {0, 7, QString()},
                                  {3, 14, QString()},
                                  {3, 5, QStringLiteral("again")}}) {
        table.SetCells(col, row, text);
        model.Set(col, row, text);
    }
    table.SetRows(9, {QStringLiteral("nine")});
    model.SetRow(9, {QStringLiteral("nine")});
    FillUtf8(table, 10, {QStringLiteral("ten"), {}, QStringLiteral("x")});
    model.SetRow(10, {QStringLiteral("ten"), {}, QStringLiteral("x")});
    // A row too large for the blocks takes one of its own, and grows in place.
    const QString huge(1 << 20, QLatin1Char('h'));
    table.SetRowCount(n + 2);
    model.SetRowCount(n + 2);
    table.SetRows(n + 1, {QStringLiteral("big"), huge});
    table.SetCells(3, n + 1, QStringLiteral("end"));
    model.SetRow(n + 1, {QStringLiteral("big"), huge, {}, QStringLiteral("end")});
    ExpectSame(table, model, "edited");

    // Narrower then wider: the cut column comes back empty.
    table.SetColCount(3);
    model.SetColCount(3);
    table.SetColCount(4);
    model.SetColCount(4);
    ExpectSame(table, model, "columns cut");

    table.DeleteRow(0);
    model.Delete(0);
    table.DeleteRows(100, 50);
    model.rows.erase(model.rows.begin() + 100, model.rows.begin() + 150);
    std::vector<int> gone{7, 3000, 3001, 59000};
    table.DeleteRows(gone);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        model.Delete(*it);
    table.InsertRow(3);
    model.Insert(3);
    table.MoveRow(2, 500);
    model.Move(2, 500);
    table.MoveRow(40000, 1);
    model.Move(40000, 1);
    ExpectSame(table, model, "rows moved");

    // Sorted by the number column's text, then by the code: whole rows move.
    for (int col : {0, 1}) {
        const std::vector<int> order = table.SortedRows(col);
        std::vector<QStringList> sorted;
        for (int r : order)
            sorted.push_back(model.rows[size_t(r)]);
        model.rows = std::move(sorted);
        table.SortRows(col);
        ExpectSame(table, model, "sorted");
    }

    // Cut to half and grown again: the rows cut off come back empty and fill again.
    table.SetRowCount(n / 2);
    model.SetRowCount(n / 2);
    table.SetRowCount(n);
    model.SetRowCount(n);
    for (int r = n / 2; r < n; r += 3) {
        FillUtf8(table, r, FillRow(r));
        model.SetRow(r, FillRow(r));
    }
    ExpectSame(table, model, "cut and grown");

    // The blocks go with the table: moved out, the moved-from table empty; moved over a table
    // with blocks of its own.
    StringTable moved(std::move(table));
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Rows(0), QStringList{QString()});
    ExpectSame(moved, model, "moved");
    StringTable other(2, 3);
    FillUtf8(other, 1, {QStringLiteral("other")});
    other = std::move(moved);
    ExpectSame(other, model, "moved over another");
    table = StringTable(2, 2);
    FillUtf8(table, 0, {QStringLiteral("a"), QStringLiteral("b")});
    std::swap(table, other);
    ExpectSame(table, model, "swapped");
    EXPECT_EQ(other.Rows(0), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // Emptied and filled again.
    table.Clear();
    EXPECT_EQ(table.RowCount(), int(model.rows.size()));
    EXPECT_EQ(table.Cells(1, 10), QString());
    FillUtf8(table, 10, FillRow(10));
    EXPECT_EQ(table.Rows(10), FillRow(10) << QString());
    table.DeleteRows(0, table.RowCount());
    FillUtf8(table, 0, FillRow(0));
    EXPECT_EQ(table.Rows(0), FillRow(0));
}

// Rows filled cell by cell, as a grid is filled, in every order: a row grows in the blocks
// only while it is the last one written there, so a row grown in place over the next one, or
// a row moved to a new block without all its bytes, shows in some other row's texts. Enough
// rows that the fill crosses the ends of several blocks.
TEST(StringTableBytes, RowsFilledCellByCellInAnyOrderReadBackAsWritten)
{
    const int n = 60000;
    const QString huge(1 << 20, QLatin1Char('h')); // too large for the blocks
    const struct {
        const char *name;
        std::function<void(const std::function<void(int col, int row)> &)> order;
    } orders[] = {
        {"row by row, left to right",
         [](const auto &set) {
             for (int r = 0; r < n; ++r)
                 for (int c = 0; c < 4; ++c)
                     set(c, r);
         }},
        {"row by row, right to left",
         [](const auto &set) {
             for (int r = 0; r < n; ++r)
                 for (int c = 3; c >= 0; --c)
                     set(c, r);
         }},
        {"column by column",
         [](const auto &set) {
             for (int c = 0; c < 4; ++c)
                 for (int r = 0; r < n; ++r)
                     set(c, r);
         }},
        {"two rows at a time, interleaved",
         [](const auto &set) {
             for (int r = 0; r + 1 < n; r += 2)
                 for (int c = 0; c < 4; ++c) {
                     set(c, r);
                     set(c, r + 1);
                 }
         }},
        {"every other column, then the rest",
         [](const auto &set) {
             for (int r = 0; r < n; ++r)
                 for (int c : {1, 3, 0, 2})
                     set(c, r);
         }},
    };
    for (const auto &o : orders) {
        StringTable table(4, n);
        Model model(4, n);
        table.ReserveRows(n);
        o.order([&](int col, int row) {
            // Rows of varied length; every 1000th row's last cell too large for the blocks.
            QStringList cells = FillRow(row);
            cells.resize(4);
            if (row % 1000 == 999 && col == 3)
                cells[3] = huge;
            table.SetCells(col, row, cells[col]);
            model.Set(col, row, cells[col]);
        });
        ExpectSame(table, model, o.name);

        // Edited after the fill: a cell past a row's end and one inside it.
        table.SetCells(3, 0, QStringLiteral("дописано"));
        model.Set(3, 0, QStringLiteral("дописано"));
        table.SetCells(1, n / 2, QStringLiteral("x"));
        model.Set(1, n / 2, QStringLiteral("x"));
        ExpectSame(table, model, o.name);
    }
}

// The fitted width is the widest text's width whatever the font: a fixed-pitch font measures
// one text per length and GS count, a proportional one every text.
TEST(StringTableBytes, ColumnFitsItsWidestTextInFixedAndProportionalFonts)
{
    const QChar gs(0x1D);
    // Texts of one length but other GS counts first, so a measure per length alone misses
    // the wider one.
    const QStringList same = {QString(gs) + gs + gs + QStringLiteral("93w"), QStringLiteral("WWWWWW")};
    const QStringList texts = {QStringLiteral("0104601234567890215abcdefghijkl"),
                               QStringLiteral("0104601234567890215WWWWWWWWWWWW"),
                               gs + QStringLiteral("93wxyz"),
                               gs + QStringLiteral("91EE10") + gs + QStringLiteral("92abc"),
                               QStringLiteral("Ширина"),
                               QStringLiteral("a\tb"),
                               QStringLiteral("iiii")};
    for (const bool fixed : {true, false})
        for (const QStringList &column : {texts, same}) {
            StringGrid grid;
            QFont font(fixed ? QStringLiteral("Courier New") : QStringLiteral("DejaVu Sans"));
            font.setStyleHint(fixed ? QFont::Monospace : QFont::SansSerif);
            font.setPixelSize(13);
            grid.setFont(font);
            grid.SetFixedRows(0);
            grid.SetFixedCols(0);
            grid.SetColCount(1);
            grid.SetRowCount(int(column.size()));
            for (int r = 0; r < column.size(); ++r)
                grid.SetCells(0, r, column[r]);
            grid.FitColumnToText(0, 10);
            int widest = 0;
            for (const QString &text : column)
                widest = std::max(widest, grid.TextWidth(text));
            EXPECT_EQ(grid.ColWidths(0), widest + grid.GridLineWidth() + 10)
                << (QFontInfo(grid.font()).fixedPitch() ? "fixed pitch" : "proportional");
        }
}

// A grid with no fixed rows or columns in a fixed-pitch or a proportional font.
void SetUpFitGrid(StringGrid &grid, bool fixed)
{
    QFont font(fixed ? QStringLiteral("Courier New") : QStringLiteral("DejaVu Sans"));
    font.setStyleHint(fixed ? QFont::Monospace : QFont::SansSerif);
    font.setPixelSize(13);
    grid.setFont(font);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
}

int FittedWidth(StringGrid &grid, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, grid.TextWidth(text));
    return widest + grid.GridLineWidth() + 10;
}

// A fixed-pitch font measures one plain text (printable ASCII and GSs) per length and GS
// count: a GS, a control character, DEL or a letter outside ASCII anywhere in a text, also
// in its last bytes, makes it a text of its own shape.
TEST(StringTableBytes, FixedPitchFitTellsPlainTextsByEveryByte)
{
    StringGrid grid;
    SetUpFitGrid(grid, true);
    ASSERT_TRUE(QFontInfo(grid.font()).fixedPitch());
    grid.SetColCount(1);
    grid.SetRowCount(2);
    const QChar odd[] = {QChar(0x1D), QChar(0x09), QChar(0x1F), QChar(0x7F), QChar(0x0439)};
    for (int length = 1; length <= 19; ++length)
        for (int at = 0; at < length; ++at)
            for (const QChar c : odd) {
                const QString plain(length, QLatin1Char('x'));
                QString other = plain;
                other[at] = c;
                for (const QStringList &column : {QStringList{plain, other}, QStringList{other, plain}}) {
                    grid.SetCells(0, 0, column[0]);
                    grid.SetCells(0, 1, column[1]);
                    grid.FitColumnToText(0, 10);
                    ASSERT_EQ(grid.ColWidths(0), FittedWidth(grid, column))
                        << "length " << length << ", U+" << std::hex << int(c.unicode()) << " at " << std::dec << at;
                }
            }
}

// Texts are measured once per table and font: every change of the table, whichever way
// it comes, and a new font fit the columns anew.
TEST(StringTableBytes, FitFollowsEveryChangeOfTheTableAndTheFont)
{
    const QString wide = QStringLiteral("Широкий текст, который длиннее всех");
    for (const bool fixed : {true, false}) {
        StringGrid grid;
        SetUpFitGrid(grid, fixed);
        grid.SetColCount(3);
        grid.SetRowCount(3);
        const QStringList narrow = {QStringLiteral("код"), QStringLiteral("статус"), QStringLiteral("ab")};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid.SetCells(c, r, narrow[c]);
        auto fit = [&grid] {
            for (int c = 0; c < grid.ColCount(); ++c)
                grid.FitColumnToText(c, 10);
        };
        fit();
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(grid.ColWidths(c), FittedWidth(grid, {narrow[c]})) << c;

        const struct {
            const char *what;
            std::function<void()> change;
            int col;
            QStringList texts; // the column's texts after the change
        } cases[] = {
            {"cell", [&] { grid.SetCells(1, 2, wide); }, 1, {narrow[1], wide}},
            {"cell emptied", [&] { grid.SetCells(1, 2, QString()); }, 1, {narrow[1]}},
            {"row deleted", [&] { grid.DeleteRow(0); }, 1, {narrow[1]}},
            {"table edited",
             [&] {
                 grid.EditTable([&](StringTable &t) {
                     t.SetCells(2, 0, wide);
                     t.SortRows(2);
                 });
             },
             2,
             {narrow[2], wide}},
            {"in a batch",
             [&] {
                 grid.BeginUpdate();
                 grid.SetCells(0, 1, wide);
                 grid.EndUpdate();
             },
             0,
             {narrow[0], wide}},
            {"table replaced",
             [&] {
                 StringTable t(3, 1);
                 t.SetCells(0, 0, QStringLiteral("1"));
                 grid.SetTable(std::move(t));
             },
             0,
             {QStringLiteral("1")}},
            {"cleared", [&] { grid.Clear(); }, 0, {}},
        };
        for (const auto &c : cases) {
            c.change();
            fit();
            EXPECT_EQ(grid.ColWidths(c.col), c.texts.isEmpty() ? -1 : FittedWidth(grid, c.texts))
                << c.what << (fixed ? " (fixed pitch)" : "");
        }

        grid.SetCells(1, 0, wide);
        fit();
        QFont larger = grid.font();
        larger.setPixelSize(20);
        grid.setFont(larger);
        fit();
        EXPECT_EQ(grid.ColWidths(1), FittedWidth(grid, {wide})) << "new font";
    }
}

// In a proportional font plain texts are summed from their characters, not told apart by
// length: the column fits its widest text in pixels wherever it stands, among many texts as
// wide as one another (codes of digits) or next to texts of more characters.
TEST(StringTableBytes, ProportionalFitFindsTheWidestTextInPixels)
{
    QStringList codes;
    for (int i = 0; i < 500; ++i)
        codes << QStringLiteral("0104601234567890215") + QString::number(100000 + i);
    QStringList oneWider = codes;
    oneWider[250] = QStringLiteral("0104601234567890215W00250");
    const QStringList columns[] = {
        {QStringLiteral("iiiiiiiiii"), QStringLiteral("WWWW")},
        {QStringLiteral("WWWW"), QStringLiteral("iiiiiiiiii")},
        {QStringLiteral("ll.ll.ll"), QStringLiteral("mmmmmm"), QStringLiteral("!!!!!!!!!!!!")},
        {QStringLiteral("AVAVAVAVAV"), QStringLiteral("AAAAAAAAA"), QStringLiteral("To Yo Ty")},
        {QStringLiteral("iii"), QStringLiteral("Ширь"), QStringLiteral("WWWWWW")},
        codes,
        oneWider,
    };
    StringGrid grid;
    SetUpFitGrid(grid, false);
    ASSERT_FALSE(QFontInfo(grid.font()).fixedPitch());
    grid.SetColCount(1);
    for (const QStringList &column : columns) {
        grid.SetRowCount(int(column.size()));
        for (int r = 0; r < column.size(); ++r)
            grid.SetCells(0, r, column[r]);
        grid.FitColumnToText(0, 10);
        EXPECT_EQ(grid.ColWidths(0), FittedWidth(grid, column)) << column.first().toStdString();
    }
}
} // namespace
