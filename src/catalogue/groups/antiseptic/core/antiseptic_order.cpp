/*
 * Brings a customer's order into the form's own spelling, row by row and in place, and lists other
 * names of countries beside the ones to use for them.
 */
#include "catalogue/groups/antiseptic/core/antiseptic_order.h"

#include "core/string_table.h"

namespace antiseptic {

namespace {

const QString kAntisepticOrderNoBrand = QStringLiteral("Без товарного знака");

} // namespace

// Not repeatable: a second run would append the brand and the volume to the name again.
void NormaliseOrder(StringTable &table, const QString &technicalKind, bool brandInName, bool volumeInName)
{
    for (int row = 1; row < table.RowCount(); ++row) {
        QString brand = table.Cells(kOrderBrandColumn, row).trimmed();
        // Any letter case of the no-brand text, or an empty cell, becomes the one spelling, which
        // lets the exact comparison below keep it out of the name.
        if (brand.isEmpty() || brand.toLower() == kAntisepticOrderNoBrand.toLower())
            brand = kAntisepticOrderNoBrand;
        table.SetCells(kOrderBrandColumn, row, brand);
        for (int col : {kOrderVolumeColumn, kOrderUnitColumn})
            table.SetCells(col, row, table.Cells(col, row).trimmed());
        // The kind, the purpose and the alcohol's mark as the lists write them.
        for (int col : {5, 6, 7})
            table.SetCells(col, row, table.Cells(col, row).trimmed().toUpper());
        table.SetCells(kOrderKindColumn, row, technicalKind);
        QString name = table.Cells(kOrderNameColumn, row).trimmed();
        if (brandInName && brand != kAntisepticOrderNoBrand)
            name += QStringLiteral(", ") + brand;
        // Uses the cells trimmed above: volume "500" and unit "МЛ" add ", 500 мл" to the name,
        // while the unit's own cell keeps its case.
        if (volumeInName)
            name += QStringLiteral(", ") + table.Cells(kOrderVolumeColumn, row) + QLatin1Char(' ')
                    + table.Cells(kOrderUnitColumn, row).toLower();
        table.SetCells(kOrderNameColumn, row, name);
    }
}

QList<QPair<QString, QString>> CountryAliases()
{
    const QString kingdom = QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО");
    return {{QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")},
            {QStringLiteral("АНГЛИЯ"), kingdom},
            {QStringLiteral("ВЕЛИКОБРИТАНИЯ"), kingdom}};
}

} // namespace antiseptic
