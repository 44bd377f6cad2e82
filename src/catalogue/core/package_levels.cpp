#include "catalogue/core/package_levels.h"

#include "core/gs1_check_digit.h"
#include "core/text_helpers.h"

namespace nk {

QString BoxGtin(const QString &containedGtin, const QString &prefix)
{
    QString body = containedGtin.trimmed();
    if (body.size() == 14)
        body.remove(0, 1);
    body.chop(1);
    if (body.size() != 12 || !IsDigits(body) || prefix.size() != 1 || !IsDigits(prefix))
        return QString();
    body.prepend(prefix);
    return body + Gs1CheckDigit(body, 13);
}

QString NameWithCount(const QString &name, const QString &count)
{
    const QString trimmed = name.trimmed();
    const QString ending = QLatin1Char(' ') + count + QChar(0x0425);
    if (!trimmed.endsWith(QChar(0x0425)))
        return trimmed + ending;
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank) + ending;
}

void MarkPackageRowsSent(StringTable &grid, const QList<int> &rows)
{
    for (int row : rows)
        grid.SetCells(5, row, kPackageRowSent);
}

bool HasNewPackageRows(const StringTable &grid)
{
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cells(5, row) == kPackageRowNew)
            return true;
    return false;
}

} // namespace nk
