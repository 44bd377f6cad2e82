/*
 * Reads the text cells of the goods table as numbers, recomputes cost, VAT and amount line by line
 * and writes the results back as text. Intermediate results pass through the cells: a cost is
 * rounded to two decimals, stored and read again before VAT is added on top of it. PereshetNDS
 * works on one line and remembers the given price in two columns of that line. CalkSumm adds up
 * what the cells hold, so it has to run after the lines are recomputed. Nothing is carried from
 * call to call except in the table.
 */
#include "edo/core/upd_sums.h"

#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "edo/core/vat_rates.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace upd {

namespace {

// The grid's "%.2f" takes the value to 18 digits first (the extended type's own precision);
// a price is written back with 15.
constexpr int kAmountDigits = 18;
constexpr int kPriceDigits = 15;

QString TrimmedCell(const StringTable &table, int col, int row)
{
    return TrimControls(table.Cells(col, row));
}

} // namespace

std::optional<long double> ReadAmount(const QString &text, QChar separator)
{
    QString plain = TrimControls(text);
    // With "," as the separator both "1,5" and "1.5" read as 1.5, while "1.234,5" ends up with two
    // points and is refused.
    if (separator != QLatin1Char('.'))
        plain.replace(separator, QLatin1Char('.'));
    // Keeps out "inf" and "nan", which from_chars would take, and guarantees at least one
    // character for the dereference below.
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!kNumber.match(plain).hasMatch())
        return std::nullopt;
    const std::string bytes = plain.toStdString();
    const char *begin = bytes.data();
    // from_chars takes a leading minus but no plus.
    if (*begin == '+')
        ++begin;
    long double value = 0;
    const auto [end, error] = std::from_chars(begin, bytes.data() + bytes.size(), value);
    // An exponent out of range comes back as an error and gives nullopt, not a huge number.
    if (error != std::errc() || end != bytes.data() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString FormatFixed(long double value, int decimals, int significant, QChar separator)
{
    if (!std::isfinite(value))
        value = 0;
    char buf[64];
    // One digit stands before the point, so significant - 1 decimals give exactly `significant`
    // digits.
    std::snprintf(buf, sizeof buf, "%.*Le", significant - 1, value);
    // "-d.ddde+XX": the digits and where the point goes among them.
    const std::string text(buf);
    const bool negative = text[0] == '-';
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (text[i] != '.')
            digits += text[i];
    int point = std::stoi(text.substr(ePos + 1)) + 1;
    // Values below 1 need leading zeros: 0.005 has exponent -3, so point is -2, three zeros go in
    // front and the digits read 0005 with the point after the first.
    if (point <= 0) {
        digits.insert(0, size_t(1 - point), '0');
        point = 1;
    }
    const size_t keep = size_t(point + decimals);
    // The first dropped digit alone decides the rounding: 12.345 keeps 1234, sees the 5 and
    // becomes 12.35.
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = int(keep) - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i)
                digits[size_t(i)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                // All kept digits were 9: for 9.999 they are now 000, and the 1 in front with the
                // point moved to 2 gives 10.00.
                digits.insert(0, 1, '1');
                ++point;
            }
        }
    } else {
        digits.append(keep - digits.size(), '0');
    }
    std::string whole = digits.substr(0, size_t(point));
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? std::string("0") : whole.substr(firstNonZero);
    QString result = QString::fromLatin1(whole.c_str());
    // A value that rounds to zero loses its sign: -0.001 is written as 0.00.
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        result.prepend(QLatin1Char('-'));
    if (decimals > 0)
        result += separator + QString::fromLatin1(digits.substr(size_t(point)).c_str());
    return result;
}

QString FormatAmount(long double value, QChar separator)
{
    return FormatFixed(value, 2, kAmountDigits, separator);
}

QString ZeroAmount(QChar separator)
{
    return QStringLiteral("0") + separator + QStringLiteral("00");
}

RowResult PereshetNDS(StringTable &table, int row, bool vikupMode, QChar separator)
{
    // Leaves before any cell is written, so a half-filled line keeps what it has.
    if (TrimmedCell(table, kPrice, row).isEmpty() || TrimmedCell(table, kQuantity, row).isEmpty())
        return RowResult::Untouched;
    const bool included = vikupMode || table.Cells(kVatIncluded, row) == QLatin1String("1");
    const QString zero = ZeroAmount(separator);

    // An included line recomputed before still shows the price worked out then: its price
    // with VAT is the one it was given.
    QString given = table.Cells(kPrice, row);
    if (included && !table.Cells(kPriceWithVat, row).isEmpty() && given == table.Cells(kPriceFromVat, row))
        given = table.Cells(kPriceWithVat, row);
    // The pair is cleared only after it was read and is filled again at the very end of an
    // included line, so a line that leaves earlier keeps no stale pair.
    table.SetCells(kPriceWithVat, row, QString());
    table.SetCells(kPriceFromVat, row, QString());

    const std::optional<long double> quantity = ReadAmount(table.Cells(kQuantity, row), separator);
    const std::optional<long double> price = ReadAmount(given, separator);
    QString givenPrice;
    if (!price) {
        table.SetCells(kPrice, row, zero);
        table.SetCells(kCost, row, zero);
        table.SetCells(kAmount, row, zero);
    } else {
        // The product below uses this rounded price, so the line multiplies out as shown: 1.234 x
        // 10 gives 12.30, not 12.34.
        givenPrice = FormatFixed(*price, 2, kPriceDigits, separator);
        table.SetCells(kPrice, row, givenPrice);
        // A quantity that is no number leaves the price as given: only the amounts are 0.
        const long double product = quantity ? *ReadAmount(givenPrice, separator) * *quantity : 0;
        table.SetCells(kCost, row, FormatAmount(product, separator));
        table.SetCells(kAmount, row, FormatAmount(product, separator));
    }
    const bool badQuantity = !quantity || *quantity == 0;

    const int rate = VatPercent(table.Cells(kRate, row));
    if (!included) {
        const long double cost = ReadAmount(table.Cells(kCost, row), separator).value_or(0);
        const QString vat = FormatAmount(cost * rate / 100, separator);
        table.SetCells(kVat, row, vat);
        // Adding the two rounded cells keeps the line consistent to the eye: cost 0.33 at 10%
        // gives VAT 0.03 and amount 0.36.
        const long double amount =
            ReadAmount(table.Cells(kCost, row), separator).value_or(0) + ReadAmount(vat, separator).value_or(0);
        table.SetCells(kAmount, row, FormatAmount(amount, separator));
        return badQuantity ? RowResult::BadQuantity : RowResult::Done;
    }

    const long double amount = ReadAmount(table.Cells(kAmount, row), separator).value_or(0);
    const long double vat = amount * rate / (100 + rate);
    table.SetCells(kVat, row, FormatAmount(vat, separator));
    const long double cost = amount - vat;
    table.SetCells(kCost, row, FormatAmount(cost, separator));
    // Must come before the division; the price cell still holds the given price and the remembered
    // pair stays empty.
    if (badQuantity)
        return RowResult::BadQuantity;
    const QString priceFromVat = FormatAmount(cost / *quantity, separator);
    table.SetCells(kPrice, row, priceFromVat);
    // At 20%, price 60.00 and quantity 2 give amount 120.00, VAT 20.00, cost 100.00 and 50.00 in
    // the price cell. With both prices stored the next run recognises 50.00 and starts from 60.00;
    // a price typed over it no longer matches and counts as new. An unreadable price became zero
    // above and leaves nothing to remember.
    if (price) {
        table.SetCells(kPriceWithVat, row, givenPrice);
        table.SetCells(kPriceFromVat, row, priceFromVat);
    }
    return RowResult::Done;
}

bool BadQuantity(const StringTable &table, int row, QChar separator)
{
    const QString text = TrimmedCell(table, kQuantity, row);
    if (text.isEmpty())
        return false;
    const std::optional<long double> quantity = ReadAmount(text, separator);
    return !quantity || *quantity == 0;
}

Totals CalkSumm(StringTable &table, QChar separator)
{
    long double withVat = 0;
    long double vat = 0;
    long double withoutVat = 0;
    // Adds a cell's number; a cell that holds none adds nothing, and the lines below still count.
    const auto add = [&](int col, int row, long double &sum) {
        sum += ReadAmount(TrimmedCell(table, col, row), separator).value_or(0);
    };
    for (int row = 1; row < table.RowCount(); ++row) {
        add(kAmount, row, withVat);
        add(kVat, row, vat);
        if (TrimmedCell(table, kCost, row).isEmpty()) {
            long double cost = 0;
            const std::optional<long double> price = ReadAmount(table.Cells(kPrice, row), separator);
            const std::optional<long double> quantity = ReadAmount(table.Cells(kQuantity, row), separator);
            if (price && quantity)
                cost = *price * *quantity;
            // Written first and read back by add, so a completed cost is summed in its rounded
            // form. VAT and amount are not completed here.
            table.SetCells(kCost, row, FormatAmount(cost, separator));
        }
        add(kCost, row, withoutVat);
    }
    Totals totals;
    totals.withVat = FormatAmount(withVat, separator);
    totals.vat = FormatAmount(vat, separator);
    totals.withoutVat = FormatAmount(withoutVat, separator);
    totals.positions = table.RowCount() - 1;
    return totals;
}

void ClearTab(StringTable &table)
{
    // The one row left is the title row, so CalkSumm then reports 0 positions.
    table.Clear();
    table.SetRowCount(1);
}

} // namespace upd
