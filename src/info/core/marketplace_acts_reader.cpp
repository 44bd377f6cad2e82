// The kind of a Wildberries sheet and the acts and notices read from it.
#include "info/core/marketplace_acts_reader.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "edo/core/vat_rates.h"
#include "info/core/marketplace_reader.h"
#include "info/core/marketplace_texts.h"

#include <algorithm>
#include <functional>

namespace marketplace {

namespace {

// Acts and notices tell what they are within their first rows.
constexpr int kSearchRows = 13;
// The code table an act becomes.
constexpr int kActColumns = 12;

struct Found {
    int col = -1;
    int row = -1;
    QString text;
};

// Rows 0..12 top to bottom, each row's first cell that matches adding one mark to `count`,
// until the count reaches `target`; the last cell counted (none found: col -1).
Found CountedSearch(const StringTable &sheet, const std::function<bool(const QString &)> &matches, int &count,
                    int target)
{
    Found last;
    // The caller's count runs on from search to search, so a target one above it asks for one more
    // matching row. A count already at its target ends the loop before it starts and leaves the
    // result at -1.
    for (int row = 0; row < kSearchRows && row < sheet.RowCount() && count < target; ++row) {
        for (int col = 0; col < sheet.ColCount(); ++col) {
            const QString text = sheet.Cells(col, row);
            if (matches(text)) {
                last = {col, row, text};
                ++count;
                // At most one mark per row, so a phrase repeated across the cells of a row does
                // not count twice.
                break;
            }
        }
    }
    return last;
}

// An act date cell: the day between double quotes (or "&#34;"), a blank, the month, a
// blank and the year.
std::optional<QDateTime> ReadActDate(QString text)
{
    // Worked through: "15" 03 2024 loses its leading quote, then the one now at index 2, which
    // leaves 15 03 2024. The second pass does the same for the entity form.
    for (const QString &quote : {QStringLiteral("\""), QStringLiteral("&#34;")}) {
        if (text.startsWith(quote))
            text.remove(0, quote.size());
        if (text.mid(2, quote.size()) == quote)
            text.remove(2, quote.size());
    }
    if (text.indexOf(QLatin1Char(' ')) == 2)
        text[2] = QLatin1Char('.');
    // This works only after the blank at 2 has become a dot: indexOf reports the first blank, and
    // that is now the one at 5. So 15.03 2024 ends as 15.03.2024.
    if (text.indexOf(QLatin1Char(' ')) == 5)
        text[5] = QLatin1Char('.');
    return ReadDateTime(text.left(10));
}

// In an act the title brings the count to 1, a Wildberries INN to 2 and the code header to 3. With
// any other final count the kind falls back to SalesReport, while the fields filled on the way
// keep what was found.
SheetKind RecognizeAct(const StringTable &sheet, const QDateTime &now)
{
    SheetKind act;
    act.kind = SheetKind::AcceptanceAct;
    act.date = now;
    int count = 0;
    const Found title = CountedSearch(
        sheet, [](const QString &text) { return text.contains(QStringLiteral("Акт приемки товара")); }, count, 1);
    if (count == 1) {
        const qsizetype sign = title.text.indexOf(QStringLiteral("№"));
        // Adding 2 steps over the sign and the one character after it: "Акт приемки товара № 57"
        // gives "57". A title without the sign gets the number 1.
        act.number = TrimControls(sign < 0 ? QStringLiteral("1") : title.text.mid(sign + 2));
        // Every filled cell of the row below is taken as the date; the last one decides.
        for (int col = 0; col < sheet.ColCount(); ++col) {
            const QString cell = sheet.Cells(col, title.row + 1);
            if (!TrimControls(cell).isEmpty())
                act.date = ReadActDate(cell).value_or(now);
        }
    }
    const Found inn = CountedSearch(
        sheet, [](const QString &text) { return text.contains(kWildberriesInn) || text.contains(kRwbInn); }, count, 2);
    if (inn.col >= 0)
        act.recipientInn = inn.text.contains(kWildberriesInn) ? kWildberriesInn : kRwbInn;
    const Found kiz = CountedSearch(
        sheet, [](const QString &text) { return text.startsWith(QStringLiteral("КИЗ")); }, count, 3);
    act.kizColumn = kiz.col;
    act.kizRow = kiz.row;
    if (count != 3)
        act.kind = SheetKind::SalesReport;
    return act;
}

// The marks build on each other: the title gives 1, a total in column 0 sets 2, and only then is
// the amount header looked for. A result of kind BuyoutNotice therefore has its headerRow set,
// which NoticeGoodsLines needs to know where the goods begin.
SheetKind RecognizeNotice(const StringTable &sheet, const QDateTime &now)
{
    SheetKind notice;
    notice.kind = SheetKind::BuyoutNotice;
    notice.date = now;
    int count = 0;
    const Found title = CountedSearch(
        sheet, [](const QString &text) { return text.contains(QStringLiteral("УВЕДОМЛЕНИЕ О ВЫКУПЕ")); }, count, 1);
    if (count == 1) {
        // "… № 123 от 2024-03-15": the blank after the sign stays with the number.
        QString rest = title.text.mid(title.text.indexOf(QStringLiteral("№")) + 1);
        const qsizetype from = rest.indexOf(QStringLiteral(" от"));
        if (from >= 0) {
            // Adding 4 steps over " от ", and the day is taken before truncate cuts it off. From
            // 2024-03-15 the pieces 15, 03 and 2024 make 15.03.2024; text that is not exactly ten
            // characters long leaves the date at now.
            const QString day = rest.mid(from + 4);
            rest.truncate(from);
            if (day.size() == 10) {
                const QString dotted =
                    day.mid(8, 2) + QLatin1Char('.') + day.mid(5, 2) + QLatin1Char('.') + day.left(4);
                notice.date = ReadDateTime(dotted).value_or(now);
            }
        }
        notice.number = rest;
        // The total stands below the goods, so this scan runs over the whole sheet and not just
        // its first 13 rows.
        for (int row = 0; row < sheet.RowCount(); ++row) {
            if (sheet.Cells(0, row).contains(QStringLiteral("Итого:"))) {
                count = 2;
                break;
            }
        }
    }
    if (count == 2) {
        const Found header = CountedSearch(
            sheet, [](const QString &text) { return text.contains(QStringLiteral("Сумма выкупа")); }, count, 3);
        notice.headerRow = header.row;
    }
    if (count != 3)
        notice.kind = SheetKind::SalesReport;
    return notice;
}

} // namespace

SheetKind RecognizeSheet(const StringTable &sheet, const QDateTime &now)
{
    if (sheet.RowCount() >= kSearchRows) {
        const SheetKind act = RecognizeAct(sheet, now);
        if (act.kind == SheetKind::AcceptanceAct)
            return act;
        const SheetKind notice = RecognizeNotice(sheet, now);
        if (notice.kind == SheetKind::BuyoutNotice)
            return notice;
    }
    SheetKind sales;
    sales.date = now;
    return sales;
}

QString WildberriesName(const QString &inn)
{
    if (inn == kWildberriesInn)
        return QStringLiteral("ООО \"Вайлдберриз\"");
    if (inn == kRwbInn)
        return QStringLiteral("ООО \"РВБ\"");
    return QString();
}

// Fills a new table from the sheet's rows and puts it in place of the old one at the end. The act
// must come from recognizing this same sheet, since its column and row numbers are used as they
// are. Without a code column the counts stay 0 and the table is untouched.
ActCodes ActToCodeTable(StringTable &table, const SheetKind &act)
{
    ActCodes result;
    const int k = act.kizColumn;
    if (k < 0)
        return result;
    // The table has 12 columns when the columns move: a column beyond them brings nothing.
    using Step = ColumnStep;
    // Each step names the target column, then the source, and the order matters. Column 1 is
    // parked in 11 before the code overwrites it, and 11 reaches column 5 only after 5 has been
    // copied to 7. Column 2 takes the cell after the code, a possible box number. In a sheet of 9
    // columns the quantity is read from that same cell, otherwise from the one after it.
    const ColumnProgram moves = {
        {Step::Copy, 11, 1},    {Step::Copy, 1, k},
        {Step::Copy, 2, k + 1}, {Step::Copy, 8, table.ColCount() == 9 ? k + 1 : k + 2},
        {Step::Copy, 10, 3},    {Step::Copy, 7, 5},
        {Step::Copy, 6, 4},     {Step::Copy, 5, 11},
        {Step::Clear, 4, -1},   {Step::Clear, 3, -1},
        {Step::Clear, 11, -1},
    };

    StringTable codes(kActColumns, 1);
    // The goods table starts below its header, never above row 1.
    for (int row = std::max(1, act.kizRow + 1); row < table.RowCount(); ++row) {
        QStringList cells = table.Rows(row);
        // Short rows are padded with empty cells and longer ones cut, so that the target columns
        // up to 11 exist.
        cells.resize(kActColumns);
        RunColumnProgram(cells, moves);
        // A goods row without a code may carry its box: an SSCC with or without "(00)".
        QString box = TrimControls(cells[2]);
        // Both spellings come down to 18 characters: "(00)" and 18 more make 22, "00" and 18 more
        // make 20. Text that ends up at any other length is not taken as a box.
        if (box.startsWith(QStringLiteral("(00)")) && box.size() == 22)
            box.remove(0, 4);
        if (box.startsWith(QStringLiteral("00")) && box.size() == 20)
            box.remove(0, 2);
        if (box.size() == 18 && TrimControls(cells[1]).isEmpty())
            cells[1] = box;
        QString code = TrimControls(cells[1]);
        code.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
        code.replace(QStringLiteral("&#34;"), QStringLiteral("\""));
        // The length is measured after the entities are decoded, because decoding shortens the
        // text. Codes of up to 31 characters stay whole.
        if (code.size() >= 32)
            code.truncate(31);
        cells[1] = code;
        // Column 2 only carried the box number to this point.
        cells[2].clear();
        if (TrimControls(cells[0]).isEmpty() || code.isEmpty())
            continue;
        if (code.contains(QStringLiteral("#wi01;"))) {
            ++result.unmarked;
            continue;
        }
        // Numbers follow the rows kept, not those of the sheet, so dropped rows leave no gaps: the
        // first kept row is numbered 1 and goes to row 0.
        cells[0] = QString::number(result.kept + 1);
        result.boxCodes = result.boxCodes || code.size() == 18;
        codes.SetRowCount(result.kept + 1);
        codes.SetRows(result.kept++, cells);
    }
    // With no row kept, this is the single row the new table was created with, so a caller has to
    // go by kept and not by the row count.
    table = std::move(codes);
    return result;
}

QList<QStringList> NoticeGoodsLines(const StringTable &sheet, const SheetKind &notice,
                                    const std::optional<QString> &rate, QChar separator)
{
    QList<QStringList> lines;
    for (int row = notice.headerRow + 1; row < sheet.RowCount(); ++row) {
        if (sheet.Cells(0, row) == QStringLiteral("Итого:"))
            break;
        QStringList line(upd::kColumnCount);
        bool ok = false;
        const int number = TrimControls(sheet.Cells(0, row)).toInt(&ok);
        line[upd::kNo] = QString::number(ok ? number : 0);
        line[upd::kName] = sheet.Cells(2, row) + QLatin1Char(' ') + sheet.Cells(1, row);
        line[upd::kQuantity] = sheet.Cells(3, row);
        line[upd::kUnit] = QStringLiteral("шт");
        // Workbooks group thousands with blanks, no-break ones too.
        QString amount = sheet.Cells(4, row);
        // ReadAmount is given just one separator, so both marks are turned into it first: with a
        // comma, "1 234.50" becomes "1234,50".
        amount.replace(QLatin1Char(','), separator).replace(QLatin1Char('.'), separator);
        amount.remove(QLatin1Char(' ')).remove(QChar(0x00a0));
        // A sum that does not read counts as none: the line stays, its amounts 0.
        const std::optional<long double> read = upd::ReadAmount(amount, separator);
        const long double sum = read.value_or(0);
        line[upd::kAmount] = read ? amount : upd::ZeroAmount(separator);
        line[upd::kRate] = rate.value_or(sheet.Cells(5, row));

        const int percent = upd::VatPercent(line[upd::kRate]);
        // The sum already includes the VAT, so the tax is its share of 100 + percent. A sum of 120
        // at 20 percent holds 120 * 20 / 120 = 20 of VAT and a cost of 100; a quantity of 4 then
        // gives a price of 25.
        const long double vat = sum * percent / (100 + percent);
        const long double cost = sum - vat;
        const long double quantity = upd::ReadAmount(line[upd::kQuantity], separator).value_or(0);
        line[upd::kVat] = upd::FormatAmount(vat, separator);
        line[upd::kCost] = upd::FormatAmount(cost, separator);
        // The price comes from the unrounded cost. A quantity that is zero or does not read gives
        // a price of 0 instead of a division by zero.
        line[upd::kPrice] = upd::FormatAmount(quantity == 0 ? 0 : cost / quantity, separator);
        line[upd::kProductCode] = sheet.Cells(1, row);
        line[upd::kVatIncluded] = QStringLiteral("1");
        lines << line;
    }
    return lines;
}

} // namespace marketplace
