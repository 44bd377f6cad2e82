/*
 * Reworks an opened order sheet in place, so that its rows can go on as technical cards.
 * NormaliseOrder cleans the cells in one pass and builds the names in a second, which relies on
 * the cleaned brands. FillEmptyStandard is a separate pass over the regulation column. The loops
 * start at row 1 and leave the title row alone.
 */
#include "catalogue/groups/perfumery/core/perfumery_order.h"

#include "catalogue/core/group_tool_steps.h"
#include "core/string_table.h"

namespace perfumery {

namespace {

const QString kPerfumeryNoBrand = QStringLiteral("Без товарного знака");
// The order's columns, as the card table's.
enum PerfumeryOrderColumn {
    kOrderName = 1,
    kOrderBrand = 2,
    kOrderUnit = 3,
    kOrderVolume = 4,
    kOrderPackage = 5,
    kOrderMaterial = 6,
    kOrderType = 7,
    kOrderStandard = 9,
    kOrderKind = 12,
    kOrderOldName = 19,
};
constexpr int kPerfumeryOrderWidth = 20;

} // namespace

void NormaliseOrder(StringTable &table, bool brandInName, bool volumeInName)
{
    // Column 19 is written below, so a narrower sheet grows to 20 columns; a wider one keeps its
    // extra ones.
    if (table.ColCount() < kPerfumeryOrderWidth)
        table.SetColCount(kPerfumeryOrderWidth);
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString brand = table.Cells(kOrderBrand, row).trimmed();
        // An empty brand or any casing of "Без товарного знака" becomes the one exact spelling,
        // because the name pass compares it case-sensitively.
        table.SetCells(kOrderBrand, row,
                       brand.isEmpty() || brand.toLower() == kPerfumeryNoBrand.toLower() ? kPerfumeryNoBrand : brand);
        for (int col : {kOrderUnit, kOrderVolume})
            table.SetCells(col, row, table.Cells(col, row).trimmed());
        for (int col : {kOrderPackage, kOrderMaterial, kOrderType})
            table.SetCells(col, row, table.Cells(col, row).trimmed().toUpper());
    }
    nk::WriteTechnicalKind(table, kOrderKind);
    for (int row = 1; row < table.RowCount(); ++row) {
        QString name = table.Cells(kOrderName, row).trimmed();
        // Saved before the cut below; a second run would store the already rebuilt name here.
        table.SetCells(kOrderOldName, row, name);
        // With both flags on, "Духи, Роза" of brand "Бренд", volume 50 and unit "МЛ" becomes
        // "Роза, Бренд, 50 мл". A name without a comma is kept whole.
        if (const qsizetype comma = name.indexOf(QLatin1Char(',')); comma >= 0)
            name = name.mid(comma + 1).trimmed();
        const QString brand = table.Cells(kOrderBrand, row);
        if (brandInName && brand != kPerfumeryNoBrand)
            name += QStringLiteral(", ") + brand.trimmed();
        if (volumeInName)
            name += QStringLiteral(", ") + table.Cells(kOrderVolume, row).trimmed() + QLatin1Char(' ')
                    + table.Cells(kOrderUnit, row).trimmed().toLower();
        table.SetCells(kOrderName, row, name);
    }
}

QList<QPair<QString, QString>> CountryAliases()
{
    const QString kingdom = QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО");
    return {{QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")},
            {QStringLiteral("АНГЛИЯ"), kingdom},
            {QStringLiteral("ВЕЛИКОБРИТАНИЯ"), kingdom},
            {QStringLiteral("ОБЪЕДИНЁННЫЕ АРАБСКИЕ ЭМИРАТЫ"), QStringLiteral("ОБЪЕДИНЕННЫЕ АРАБСКИЕ ЭМИРАТЫ")}};
}

void FillEmptyStandard(StringTable &table, const QString &standard)
{
    // A cell of spaces counts as empty; filled cells keep their own regulation.
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Cells(kOrderStandard, row).trimmed().isEmpty())
            table.SetCells(kOrderStandard, row, standard);
}

} // namespace perfumery
