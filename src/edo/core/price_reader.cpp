/*
 * Sets, lowers and imports prices in the goods rows, and produces the templates a user fills in. A
 * text list (ReadPriceFileLines, ApplyLinePrices) and a workbook (PriceWorkbookRows,
 * ApplyWorkbookRows) both end in PriceRow, which normalises the price and works out cost and
 * amount. SetPriceOfRows, LowerPrices and SetRateOfRows change only their own cells and leave cost
 * and amount as they were. Marketplace ids go from the rows to an ini file by way of OzonIdsOfRows
 * and WriteOzonIds. Goods rows are counted from 1, below the titles.
 */
#include "edo/core/price_reader.h"

#include "codes/core/xlsx_reader.h"
#include "connection/core/suz_text.h"
#include "core/settings_keys.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_sums.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace upd {

namespace {

// Far more than the lines of any goods list; a larger file is not a price list.
constexpr qint64 kMaxPriceFileBytes = qint64(64) << 20;

// A price the row is given anew: the price with VAT a recomputation kept goes with the old one.
void SetPrice(StringTable &rows, int row, const QString &price)
{
    rows.SetCells(kPrice, row, price);
    // LowerPrices compares these two cells with the price, so every price change made here has to
    // go through SetPrice; a leftover pair could bring the old price back.
    rows.SetCells(kPriceWithVat, row, QString());
    rows.SetCells(kPriceFromVat, row, QString());
}

// "," and "." made the separator.
QString WithSeparator(QString text, QChar separator)
{
    text.replace(QLatin1Char(','), separator);
    text.replace(QLatin1Char('.'), separator);
    return text;
}

} // namespace

bool IsZeroPrice(const QString &price, QChar separator)
{
    // Both spellings are tested whatever the separator is, so a zero written with the other mark
    // is still found. The comparison is on text and parses nothing.
    return price == QLatin1String("0.00") || price == QLatin1String("0,00") || price == ZeroAmount(separator);
}

QString PriceText(const QString &text, QChar separator)
{
    // Either mark is accepted: with a comma as separator "12.5" is read as "12,5". Text that is no
    // number becomes the zero amount, so the result can be read again by PriceRow.
    const std::optional<long double> value = ReadAmount(WithSeparator(text, separator), separator);
    return value ? FormatFixed(*value, 2, 15, separator) : ZeroAmount(separator);
}

QString LoweredPrice(const QString &price, int percent, QChar separator)
{
    const long double value = ReadAmount(price, separator).value_or(0);
    // An unreadable price counts as 0 here, so it is returned untouched, as zero and negative
    // prices are.
    if (value <= 0)
        return price;
    // 200 lowered by 15 gives 200 - 30 = 170. The arithmetic is in long double, so the division by
    // 100 loses no fraction to integer rounding.
    return FormatAmount(value - value * percent / 100, separator);
}

void SetPriceOfRows(StringTable &rows, const QString &price, bool onlyZero, QChar separator)
{
    for (int r = 1; r < rows.RowCount(); ++r) {
        // The price goes in exactly as passed, without PriceText, so the caller supplies it
        // already formatted.
        if (!onlyZero || IsZeroPrice(rows.Cells(kPrice, r), separator))
            SetPrice(rows, r, price);
    }
}

void LowerPrices(StringTable &rows, int percent, QChar separator)
{
    // Without this return a cut of nothing would still pass prices through FormatAmount, and a
    // mere change of spelling would clear the kept price with VAT.
    if (percent == 0)
        return;
    for (int r = 1; r < rows.RowCount(); ++r) {
        // A line whose amounts include VAT shows the price worked out without it: the cut
        // goes to the price with VAT it was given, so its amounts drop by the percentage.
        QString price = rows.Cells(kPrice, r);
        const QString withVat = rows.Cells(kPriceWithVat, r);
        // Equality shows that the price is still the one worked out from the price with VAT; a
        // price typed since then differs and is cut itself. With 120 kept, 100 shown and a cut of
        // 10, the cell gets 108, not 90.
        if (!withVat.isEmpty() && price == rows.Cells(kPriceFromVat, r))
            price = withVat;
        const QString lowered = LoweredPrice(price, percent, separator);
        if (lowered != price)
            SetPrice(rows, r, lowered);
    }
}

void SetRateOfRows(StringTable &rows, const QString &rate, bool vatIncluded)
{
    // The flag is stored per row as text, next to the rate it belongs to, so rows can differ in it
    // later.
    const QString flag = vatIncluded ? QStringLiteral("1") : QStringLiteral("0");
    for (int r = 1; r < rows.RowCount(); ++r) {
        rows.SetCells(kRate, r, rate);
        rows.SetCells(kVatIncluded, r, flag);
    }
}

std::optional<QStringList> ReadPriceFileLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPriceFileBytes)
        return std::nullopt;
    // One byte over the limit is asked for, so a file that grew after the size check, or whose
    // size was not reported, is still caught below.
    const QByteArray bytes = file.read(kMaxPriceFileBytes + 1);
    // A zero byte does not occur in ordinary cp1251 text, so its presence marks a binary file. The
    // empty optional differs from an empty list, which is a readable file without lines.
    if (bytes.size() > kMaxPriceFileBytes || bytes.contains('\0'))
        return std::nullopt;
    return SplitTextLines(FromCp1251(bytes));
}

QString PriceLineKey(const QString &gtin)
{
    // Drops one leading zero at most: "04600000000017" becomes "4600000000017", which is found in
    // a line that writes the GTIN with or without the zero.
    return gtin.startsWith(QLatin1Char('0')) ? gtin.mid(1) : gtin;
}

namespace {

// The lines that carry a price after their first ";", with that price (trimmed).
struct PriceLine {
    // The whole line is kept because FindPrice looks for the GTIN anywhere in it, not just before
    // the semicolon.
    QString line;
    QString price;
};

std::vector<PriceLine> PriceLines(const QStringList &lines)
{
    std::vector<PriceLine> out;
    for (const QString &line : lines) {
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        if (semicolon < 0)
            continue;
        const QString price = line.mid(semicolon + 1).trimmed();
        // A line such as "04600000000017;" with nothing after the mark is dropped, so an unfilled
        // line of PriceTextTemplate leaves its row alone instead of pricing it at zero.
        if (!price.isEmpty())
            out.push_back({line, price});
    }
    return out;
}

std::optional<QString> FindPrice(const std::vector<PriceLine> &lines, const QString &gtin)
{
    const QString key = PriceLineKey(gtin);
    // Lines are tried in file order and the first that holds the key wins, even if a later one has
    // another price.
    for (const PriceLine &l : lines) {
        if (TextContains(l.line, key))
            return l.price;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> FindLinePrice(const QStringList &lines, const QString &gtin)
{
    // Sorts out the lines anew at each call; for many rows ApplyLinePrices does that once and
    // searches the result.
    return FindPrice(PriceLines(lines), gtin);
}

void PriceRow(StringTable &rows, int row, const QString &price, QChar separator)
{
    const QString text = PriceText(price, separator);
    SetPrice(rows, row, text);
    // An empty quantity becomes "1", so the cost of such a row equals its price.
    if (rows.Cells(kQuantity, row).trimmed().isEmpty())
        rows.SetCells(kQuantity, row, QStringLiteral("1"));
    const std::optional<long double> value = ReadAmount(text, separator);
    const std::optional<long double> quantity = ReadAmount(rows.Cells(kQuantity, row), separator);
    // PriceText has already turned a bad price into zero, so this is mainly for a quantity that is
    // not a number: the price just written is then replaced with zero too.
    if (!value || !quantity) {
        rows.SetCells(kPrice, row, ZeroAmount(separator));
        rows.SetCells(kCost, row, ZeroAmount(separator));
        return;
    }
    // A price of 12,50 and a quantity of 3 give 37,50, which goes to both cost and amount; no VAT
    // is added at this step.
    const QString cost = FormatAmount(*value * *quantity, separator);
    rows.SetCells(kCost, row, cost);
    rows.SetCells(kAmount, row, cost);
}

std::vector<int> ApplyLinePrices(StringTable &rows, const QStringList &lines, QChar separator)
{
    const std::vector<PriceLine> priced = PriceLines(lines);
    std::vector<int> changed;
    // Rows without a matching line are left as they are, and the result lists only the repriced
    // rows, in grid order.
    for (int r = 1; r < rows.RowCount(); ++r) {
        const std::optional<QString> price = FindPrice(priced, rows.Cells(kGtin, r));
        if (!price)
            continue;
        PriceRow(rows, r, *price, separator);
        changed.push_back(r);
    }
    return changed;
}

std::vector<PriceWorkbookRow> PriceWorkbookRows(const XlsxSheet &sheet)
{
    std::vector<PriceWorkbookRow> out;
    const StringTable &cells = sheet.cells;
    // Six columns are read at most; in a narrower sheet the missing ones stay empty strings, which
    // ApplyWorkbookRows takes as "no change".
    const int colCount = std::min(cells.ColCount(), 6);
    // Row 0 holds the titles. Both counts bound the loop, so neither a table shorter than the
    // declared row count nor spare rows after it are read.
    for (int r = 1; r < std::min(sheet.rowCount, cells.RowCount()); ++r) {
        QString cell[6];
        for (int c = 0; c < colCount; ++c)
            cell[c] = cells.Cells(c, r);
        // The second column is the one a row cannot do without; the rest may be empty.
        if (cell[1].isEmpty())
            continue;
        out.push_back({cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]});
    }
    return out;
}

std::vector<int> ApplyWorkbookRows(StringTable &rows, const std::vector<PriceWorkbookRow> &data, QChar separator)
{
    // The first goods row of every GTIN: one pass, so a large list stays linear.
    QHash<QString, int> rowOf;
    // Walking upwards lets insert replace lower rows, so the topmost row of a repeated GTIN is the
    // one that stays.
    for (int r = rows.RowCount() - 1; r >= 1; --r)
        rowOf.insert(rows.Cells(kGtin, r), r);
    std::vector<int> changed;
    // An empty workbook cell means "keep": it never erases what the row already has.
    const auto setIfAny = [&rows](int col, int row, const QString &text) {
        if (!text.isEmpty())
            rows.SetCells(col, row, text);
    };
    for (const PriceWorkbookRow &d : data) {
        const auto it = rowOf.constFind(d.gtin);
        if (it == rowOf.constEnd())
            continue;
        const int r = it.value();
        setIfAny(kPrice, r, d.price);
        setIfAny(kName, r, d.name);
        setIfAny(kProductCode, r, d.productCode);
        setIfAny(kArticle, r, d.article);
        setIfAny(kOzonId, r, d.ozonId);
        // Rereads the cell, so a price from the workbook is normalised, and with none given the
        // row's own price is. Cost and amount are recomputed in both cases, and SetPrice clears
        // the kept price with VAT.
        PriceRow(rows, r, rows.Cells(kPrice, r), separator);
        // Follows the workbook's order, and a GTIN listed twice there puts its row in the result
        // twice.
        changed.push_back(r);
    }
    return changed;
}

std::vector<OzonIds> OzonIdsOfRows(const StringTable &rows)
{
    std::vector<OzonIds> out;
    for (int r = 1; r < rows.RowCount(); ++r) {
        OzonIds ids{rows.Cells(kGtin, r).trimmed(), rows.Cells(kOzonId, r).trimmed(),
                    rows.Cells(kProductCode, r).trimmed()};
        // The GTIN is part of the setting's key, so a row without one cannot be stored; one id of
        // the two is enough.
        if (!ids.gtin.isEmpty() && (!ids.ozonId.isEmpty() || !ids.productCode.isEmpty()))
            out.push_back(ids);
    }
    return out;
}

QString OzonIdIniFile(const QString &participantInn)
{
    // The INN comes from a field: cleaned, it can't lead the name out of the program's folder.
    return ProgramFile(QStringLiteral("!OZON!_") + CleanFileName(participantInn.trimmed()) + QStringLiteral(".ini"));
}

void WriteOzonIds(const std::vector<OzonIds> &ids, const QString &iniFile)
{
    // With nothing to store the ini file is not even opened.
    if (ids.empty())
        return;
    TPlatformIniFile ini(iniFile);
    for (const OzonIds &i : ids) {
        // An empty id is skipped, so a value stored earlier for that GTIN is not blanked.
        if (!i.ozonId.isEmpty())
            WriteSetting(ini, keys::OzonId(i.gtin), i.ozonId);
        if (!i.productCode.isEmpty())
            WriteSetting(ini, keys::OzonArt(i.gtin), i.productCode);
    }
}

namespace {

// A grid column's width in the template: its own, the fallback when it is narrower than
// `narrow`, at least `least`.
int TemplateWidth(const std::vector<int> &gridWidths, int column, int narrow, int fallback, int least = 0)
{
    // A column beyond the given widths, or one with a negative width, counts as 0. With `narrow`
    // 40 and `fallback` 80, 25 gives 80 and 120 stays 120; with `least` 160, 100 gives 160.
    const int width = std::max(column < int(gridWidths.size()) ? gridWidths[size_t(column)] : 0, 0);
    if (narrow > 0 && width < narrow)
        return fallback;
    return std::max(width, least);
}

// The grid column of each template column after A.
constexpr int kTemplateColumns[] = {kGtin, kName, kProductCode, kArticle, kOzonId};

} // namespace

WorkbookLayout PriceTemplateLayout(const QString &gtinTitle, const std::vector<int> &gridWidths)
{
    WorkbookLayout layout;
    layout.sheetName = QStringLiteral("Цены на товары");
    // The same limit of 40 is used for the column's width below, so the short title and the
    // fallback width come together. The size test stands first to guard the index.
    const bool narrowGtin = kGtin >= int(gridWidths.size()) || gridWidths[kGtin] < 40;
    layout.titles = {QStringLiteral("Цена без НДС"), narrowGtin ? QStringLiteral("ГТИН") : gtinTitle,
                     QStringLiteral("Наименование"), QStringLiteral("Код товара"),
                     QStringLiteral("Артикул"),      QStringLiteral("Id Озон")};
    layout.titleBorders = true;
    layout.cellBorders = true;
    // Titles and widths are matched by position: the price column first, then the order of
    // kTemplateColumns. A column added to one list has to be added to all three.
    layout.columnPixels = {80,
                           TemplateWidth(gridWidths, kGtin, 40, 80),
                           TemplateWidth(gridWidths, kName, 0, 0, 160),
                           TemplateWidth(gridWidths, kProductCode, 40, 80),
                           TemplateWidth(gridWidths, kArticle, 0, 0, 90),
                           TemplateWidth(gridWidths, kOzonId, 0, 0, 90)};
    layout.company = QStringLiteral("Korvana");
    return layout;
}

QString PriceTemplateCellText(const StringTable &rows, int col, int row)
{
    // Column 0 is the price the user fills in, so it is empty, as is any column past the last;
    // column 1 maps to the first entry of kTemplateColumns.
    if (col <= 0 || col > int(std::size(kTemplateColumns)))
        return QString();
    return rows.Cells(kTemplateColumns[col - 1], row);
}

QByteArray PriceTextTemplate(const StringTable &rows)
{
    QString text;
    // Each goods row gives its GTIN and a semicolon, the form PriceLines reads back once a price
    // is typed after the mark.
    for (int r = 1; r < rows.RowCount(); ++r)
        text += rows.Cells(kGtin, r) + QLatin1Char(';') + QLatin1String(kCrLf);
    return ToCp1251(text);
}

} // namespace upd
