#include "edo/core/goods_grid_rules.h"

#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "platform/cp1251.h"

#include <algorithm>
#include <vector>

namespace upd {

std::optional<QChar> GoodsGridKey(int col, QChar key, const QString &cellText, QChar separator)
{
    switch (col) {
    case kNo:
    case kGtin:
    case kRate:
    case kCodes: return std::nullopt;
    case kQuantity:
    case kPrice:
    case kCost:
    case kVat:
    case kAmount:
        if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
            return key;
        if ((key == QLatin1Char(',') || key == QLatin1Char('.')) && !cellText.contains(separator))
            return separator;
        return std::nullopt;
    default: return key;
    }
}

QString FixedTwoDecimals(const QString &text, QChar separator)
{
    QString plain = text.trimmed();
    // Only the system's separator makes a number, as when the grid reads it.
    if (separator != QLatin1Char('.') && plain.contains(QLatin1Char('.')))
        return text;
    plain.replace(separator, QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return text;
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), separator);
}

void SortGoodsRows(StringTable &table, int column, int direction)
{
    struct Keyed {
        QByteArray line; // the key, "@", then each cell followed by CR LF
        QStringList cells;
    };
    std::vector<Keyed> rows;
    rows.reserve(std::max(table.RowCount() - 1, 0));
    for (int row = 1; row < table.RowCount(); ++row) {
        Keyed k{ToCp1251(table.Cells(column, row)) + '@', table.Rows(row)};
        for (const QString &cell : k.cells)
            k.line += ToCp1251(cell) + "\r\n";
        rows.push_back(std::move(k));
    }
    // Whole lines are compared, but each row is written back from its own cells: a name
    // holding "@" or a line break cannot shift the texts of its row.
    std::stable_sort(rows.begin(), rows.end(), [direction](const Keyed &a, const Keyed &b) {
        return direction == 2 ? b.line < a.line : a.line < b.line;
    });
    for (int i = 0; i < int(rows.size()); ++i)
        table.SetRows(i + 1, rows[i].cells);
}

void RenumberGoodsRows(StringTable &table)
{
    for (int row = 1; row < table.RowCount(); ++row)
        table.SetCells(kNo, row, QString::number(row));
}

} // namespace upd
