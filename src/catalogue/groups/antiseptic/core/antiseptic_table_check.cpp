/*
 * Scans a card table's data rows from the top and turns the first one with a group outside the two
 * allowed into a ready message, so later bad rows show up only on the next run.
 */
#include "catalogue/groups/antiseptic/core/antiseptic_table_check.h"

#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"
#include "core/string_table.h"

namespace antiseptic {

QString TableGroupRefusal(const StringTable &table)
{
    const QStringList allowed = {QString::number(kCosmetics), QString::number(kDisinfectants)};
    // Row 0 holds the titles, so a table with nothing below them passes.
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString group = table.Cells(0, row).trimmed();
        // The whole cell must match: " 3304 " passes, while "330499" or an empty cell is refused.
        if (!allowed.contains(group))
            return QStringLiteral("Для маркировки допустимы группы ТН ВЭД 3304 и 3808 \r\n"
                                  "Первая строка с неверной группой %1 ТН ВЭД: %2\r\n"
                                  "Исправьте ошибки в шаблоне и загрузите его заново")
                .arg(row)
                .arg(table.Cells(0, row));
    }
    return {};
}

} // namespace antiseptic
