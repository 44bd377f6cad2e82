/*
 * Flattens a packaging table into label lines and splits such lines back into code and tail. A
 * package line is written for a run of adjacent rows with the same package, so a package that
 * returns after another one is listed again.
 */
#include "aggregation/core/print_list.h"

#include "aggregation/core/sscc.h"
#include "core/string_table.h"

namespace aggregation {
namespace {

const QString kFreeItem = QStringLiteral("СВОБОДЕН");
const QString kFreeSscc = QStringLiteral("SSCC можно использовать");
const QChar kSplit = QLatin1Char('~');

QString ItemLine(const StringTable &t, int row)
{
    QString line = t.Cells(1, row).trimmed();
    const QString tail = t.Cells(3, row);
    const QString trimmed = tail.trimmed();
    // The blanks are dropped only for the test; the tail itself is appended as stored.
    if (!trimmed.isEmpty() && trimmed != kFreeItem)
        line += kSplit + tail;
    return line;
}

QString PackageLine(const StringTable &t, int row)
{
    QString line = t.Cells(2, row).trimmed();
    const QString tail = t.Cells(4, row);
    if (!tail.isEmpty() && tail != kFreeSscc)
        line += kSplit + tail;
    return line;
}

} // namespace

QStringList PrintListLines(const StringTable &packaging, PrintOrder order)
{
    QStringList lines;
    const int rows = packaging.RowCount();
    lines.reserve(rows + rows / 2 + 1);
    if (order == PrintOrder::PackagesFirst) {
        // Starting empty, so leading rows without a package get no package line in this order.
        QString previous;
        for (int r = 0; r < rows; ++r) {
            const QString package = packaging.Cells(2, r).trimmed();
            if (package != previous) {
                lines << PackageLine(packaging, r);
                previous = package;
            }
            lines << ItemLine(packaging, r);
        }
        return lines;
    }
    // Starting with row 0's own package keeps `r - 1` below from becoming -1.
    QString previous = packaging.Cells(2, 0).trimmed();
    for (int r = 0; r < rows; ++r) {
        const QString package = packaging.Cells(2, r).trimmed();
        if (package != previous) {
            // Row `r - 1` is the last of the run just ended: packages P, P, Q give item, item, P,
            // item, Q.
            lines << PackageLine(packaging, r - 1);
            previous = package;
        }
        lines << ItemLine(packaging, r);
    }
    // No change of package follows the last run, so it is closed here.
    lines << PackageLine(packaging, rows - 1);
    return lines;
}

PrintListRow SplitPrintLine(const QString &line)
{
    const qsizetype at = line.indexOf(kSplit);
    if (at < 0)
        return {line, QString()};
    return {line.left(at), line.mid(at + 1)};
}

bool IsPackageCode(const QString &code)
{
    return IsSsccLength(code.size());
}

} // namespace aggregation
