/*
 * Turns an opened workbook's cells into a card table and describes the sheet a card table is saved
 * as. CardTableFromSheet restores carriage returns, recognises a sets table by its titles, else
 * drops blank rows, then refuses or converts the website template and last rewrites dates. Each
 * step works on what the one before left, so their order matters. In the other direction
 * CardWorkbookSheetOf only maps sheet columns to table columns; the data text is fetched later
 * through Cell, which needs the same table again.
 */
#include "catalogue/core/card_workbook_rules.h"

#include "catalogue/core/card_descriptor.h"
#include "core/text_helpers.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace nk {

namespace {

bool Blank(const StringTable &t, int col, int row)
{
    return TrimControls(t.Cells(col, row)).isEmpty();
}

// The table cut to `cols` columns and `rows` rows, without the rows `drop` refuses.
StringTable KeptRows(StringTable table, int cols, int rows,
                     const std::function<bool(const StringTable &t, int row)> &drop)
{
    // One row and one column remain at the least, even for an empty sheet. The cut comes before
    // the test, so `drop` sees the cut table.
    table.SetRowCount(std::max(rows, 1));
    table.SetColCount(std::max(cols, 1));
    // Row 0 is tested like the others, so a title row goes too when its tested cells are blank.
    // The rows are gathered first and deleted in one call, since deleting inside the loop would
    // shift the numbers still to be visited.
    std::vector<int> dropped;
    for (int r = 0; r < table.RowCount(); ++r)
        if (drop(table, r))
            dropped.push_back(r);
    table.DeleteRows(dropped);
    return table;
}

// The workbook writer keeps a carriage return of a cell as the format's escape "_x000D_";
// the reader leaves escapes to its callers, and a card's text wants the character back.
void UnescapeCarriageReturns(StringTable &cells)
{
    // The UTF-8 bytes are searched first, so that only cells holding the escape are converted and
    // written back.
    static const QByteArray escape = QByteArrayLiteral("_x000D_");
    for (int r = 0; r < cells.RowCount(); ++r)
        for (int c = 0; c < cells.ColCount(); ++c)
            if (cells.CellUtf8(c, r).contains(escape))
                cells.SetCells(c, r, cells.Cells(c, r).replace(QLatin1String("_x000D_"), QLatin1String("\r")));
}

// The template's rows of ids, value kinds and hints under the titles go; its data rows become
// technical cards.
void ConvertTemplate(const WorkbookTemplateConversion &c, StringTable &t, CardSheetKind &kind)
{
    kind = CardSheetKind::TechnicalCards;
    std::vector<int> headerRows;
    // Up to three rows go, fewer in a short table; the titles in row 0 stay and the former row 4
    // becomes row 1.
    for (int row = 1; row <= 3 && row < t.RowCount(); ++row)
        headerRows.push_back(row);
    t.DeleteRows(headerRows);
    // With no data row left there is no group to read; the kind is already set, but the titles
    // stay as they came.
    if (t.RowCount() < 2)
        return;
    // The first data row alone decides the group for the whole table. An empty `otherGroup`
    // switches the choice off, so a blank first cell cannot match it.
    const bool other = !c.otherGroup.isEmpty() && t.Cells(0, 1).trimmed() == c.otherGroup;
    const QList<QPair<int, QString>> &titles = other ? c.otherTitles : c.titles;
    const QList<int> &emptied = other ? c.otherEmptied : c.emptied;
    const int kindColumn = other ? c.otherKindColumn : c.kindColumn;
    // The table must reach the highest column written below: with titles up to column 11 and the
    // kind in column 14 it needs 15 columns. A negative kind column means none and widens nothing.
    int widest = kindColumn;
    for (const auto &[col, title] : titles)
        widest = std::max(widest, col);
    for (int col : emptied)
        widest = std::max(widest, col);
    if (widest >= t.ColCount())
        t.SetColCount(widest + 1);
    for (const auto &[col, title] : titles)
        t.SetCells(col, 0, title);
    for (int row = 1; row < t.RowCount(); ++row) {
        // Emptying comes before the kind is written, so a column named in both ends up with the
        // kind text.
        for (int col : emptied)
            t.SetCells(col, row, QString());
        if (kindColumn >= 0)
            t.SetCells(kindColumn, row, c.kindText);
    }
}

} // namespace

QString WorkbookDateText(const QString &text)
{
    static const QRegularExpression kDateCell(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) \\d{2}:\\d{2}:\\d{2}$"));
    const QString trimmed = text.trimmed();
    // The length test spares most cells the pattern. "2022-04-10 00:00:00" has 19 characters and
    // becomes "10.04.2022"; text that does not match is returned untrimmed.
    if (trimmed.size() != 19)
        return text;
    const QRegularExpressionMatch m = kDateCell.match(trimmed);
    if (!m.hasMatch())
        return text;
    return m.captured(3) + QLatin1Char('.') + m.captured(2) + QLatin1Char('.') + m.captured(1);
}

int WorkbookReadColumns(const CardDescriptor &d)
{
    // A negative column count is taken as 0, which the caller reads as no limit.
    return d.workbookAtTableWidth ? d.tableWidth : std::max(d.workbookColumns, 0);
}

CardSheet CardTableFromSheet(const CardDescriptor &d, StringTable cells, int colCount, int rowCount)
{
    // Done before the titles are compared and rows tested for blankness, so both see the character
    // and not its escape.
    UnescapeCarriageReturns(cells);
    const int readColumns = WorkbookReadColumns(d);
    // The limit only narrows: 40 sheet columns with a limit of 25 give 25, with a limit of 0 all
    // 40.
    const int cols = readColumns > 0 ? std::min(colCount, readColumns) : colCount;
    const int rows = std::min(rowCount, cells.RowCount());
    CardSheet sheet;
    // Both titles must match exactly, without trimming. The size test comes first because two
    // entries of `setColumns` are read.
    const bool sets = d.setsMode && d.setColumns.size() >= 2 && rows > 0 && cells.Cells(0, 0) == d.setColumns[0]
                      && cells.Cells(1, 0) == d.setColumns[1];
    if (sets) {
        sheet.kind = CardSheetKind::Sets;
        // The width comes from `setColumns`, not from `cols`, so the card limit does not apply to
        // sets.
        sheet.table = KeptRows(std::move(cells), int(d.setColumns.size()), rows,
                               [](const StringTable &t, int r) { return Blank(t, 5, r) && Blank(t, 6, r); });
        return sheet;
    }
    // At least one column is tested: with none, every row would count as blank and be dropped.
    const int blankColumns = std::max(d.workbookBlankColumns, 1);
    sheet.table = KeptRows(std::move(cells), cols, rows, [blankColumns](const StringTable &t, int r) {
        for (int col = 0; col < blankColumns; ++col)
            if (!Blank(t, col, r))
                return false;
        return true;
    });
    StringTable &t = sheet.table;
    // The markers are looked for after blank rows are gone, in rows 1 and 2, hence the need for
    // more than two rows.
    const bool websiteTemplate =
        t.RowCount() > 2 && t.Cells(0, 1) == QLatin1String("Tnved") && t.Cells(0, 2) == QLatin1String("value");
    // Refusal is checked first and wins when the descriptor also asks for conversion.
    if (websiteTemplate && d.workbookRefusesTemplate) {
        sheet.kind = CardSheetKind::WebsiteTemplate;
        sheet.table = StringTable(1, 1);
        return sheet;
    }
    if (websiteTemplate && d.workbookTemplate.convert)
        ConvertTemplate(d.workbookTemplate, t, sheet.kind);
    // Runs after the conversion, so the column numbers refer to the converted layout; titles are
    // left alone.
    for (int col : d.workbookDateColumns) {
        if (col >= t.ColCount())
            continue;
        for (int r = 1; r < t.RowCount(); ++r) {
            const QString text = t.Cells(col, r);
            const QString date = WorkbookDateText(text);
            if (date != text)
                t.SetCells(col, r, date);
        }
    }
    return sheet;
}

int SetRowsCount(const StringTable &table)
{
    int count = 0;
    // The text is not trimmed here, so a cell holding only a space is counted.
    for (int r = 1; r < table.RowCount(); ++r)
        count += table.Cells(1, r).isEmpty() ? 0 : 1;
    return count;
}

QString CardWorkbookSheet::Cell(const StringTable &table, int col, int row) const
{
    // A column outside the map gets -1 as well and gives an empty text, like the quantity column.
    // The row is shifted by one because table row 0 holds the titles.
    const int source = sourceColumns.value(col, -1);
    if (source < 0)
        return QString();
    return prefixes.value(col) + table.Cells(source, row + 1);
}

CardWorkbookSheet CardWorkbookSheetOf(const StringTable &table, const QString &mode, const QString &inn,
                                      const std::vector<int> &widths, const QString &group)
{
    CardWorkbookSheet sheet;
    // A table without even a title row gives 0 rows, not -1.
    sheet.rows = std::max(table.RowCount() - 1, 0);
    const QString nameEnd = (group.isEmpty() ? QString() : group + QLatin1Char(' ')) + QStringLiteral("ИНН ") + inn;
    if (mode == QLatin1String("TK")) {
        sheet.proposedName = QStringLiteral("Описание товаров для НК Korvana ") + nameEnd;
        sheet.sheetName = QStringLiteral("Описания товаров");
        // Titles, sources, prefixes and widths grow together, one entry a column, since Cell looks
        // them up by the same index. Columns beyond `widths` get 64 pixels.
        for (int c = 0; c < table.ColCount(); ++c) {
            sheet.titles << table.Cells(c, 0);
            sheet.sourceColumns << c;
            sheet.prefixes << QString();
            sheet.columnPixels.push_back(c < int(widths.size()) ? widths[size_t(c)] : 64);
        }
        return sheet;
    }
    sheet.proposedName = QStringLiteral("Описание Gtin для заказов Korvana ") + nameEnd;
    sheet.sheetName = QStringLiteral("Gtin для заказов");
    sheet.titles = {QStringLiteral("Кол-во"), table.Cells(1, 0), table.Cells(2, 0)};
    // The three lists run in parallel: the quantity has no source, the GTIN is table column 1 with
    // "0" before it, so 13 digits become 14, and the name is column 2.
    sheet.sourceColumns = {-1, 1, 2};
    sheet.prefixes = {QString(), QStringLiteral("0"), QString()};
    sheet.columnPixels = {40, widths.size() > 1 ? widths[1] : 64, widths.size() > 2 ? widths[2] : 64};
    return sheet;
}

} // namespace nk
