// The member rows of an aggregation workbook.
#include "aggregation/core/agr_workbook_reader.h"

#include "aggregation/core/sscc.h"

#include <QRegularExpression>

#include <vector>

namespace {

// Shorter values are titles or notes, never codes.
constexpr int kMinCode = 18;
// The columns a member row has.
constexpr int kColumns = 4;

} // namespace

AgrWorkbookRows ReadAgrWorkbookRows(const StringTable &cells, int colCount, int rowCount)
{
    // The workbook writes a GS as its escape, in either letter case.
    static const QRegularExpression gs(QStringLiteral("_x001D_"), QRegularExpression::CaseInsensitiveOption);
    const int columns = std::min(colCount, kColumns);
    std::vector<int> members;
    for (int row = 0; row < rowCount; ++row)
        if (cells.Cells(0, row).trimmed().size() >= kMinCode && cells.Cells(1, row).trimmed().size() >= kMinCode)
            members.push_back(row);

    AgrWorkbookRows rows;
    rows.count = int(members.size());
    if (members.empty())
        return rows;
    rows.table = StringTable(5, rows.count);
    for (int r = 0; r < rows.count; ++r) {
        const int row = members[size_t(r)];
        QStringList values{QString::number(r + 1)};
        for (int col = 0; col < kColumns; ++col)
            values << (col < columns ? cells.Cells(col, row) : QString());
        values[1] = values[1].trimmed();
        values[2] = values[2].trimmed();
        values[3].replace(gs, QStringLiteral("\x1d"));
        rows.sscc = rows.sscc || IsSsccLength(values[2].size());
        rows.table.SetRows(r, values);
    }
    return rows;
}
