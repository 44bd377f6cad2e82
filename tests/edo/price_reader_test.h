#pragma once
#include "core/string_table.h"
#include "edo/core/upd_columns.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Goods rows of the outgoing УПД's grid for the price tests: the title row, then one row per
// {GTIN, quantity, price}, without VAT.
inline StringTable PriceGoods(const std::vector<std::array<const char *, 3>> &rows)
{
    StringTable t(upd::kColumnCount, 1);
    t.SetCells(upd::kGtin, 0, QStringLiteral("GTIN"));
    for (const auto &[gtin, quantity, price] : rows) {
        QStringList cells(upd::kColumnCount);
        cells[upd::kGtin] = QString::fromUtf8(gtin);
        cells[upd::kQuantity] = QString::fromUtf8(quantity);
        cells[upd::kPrice] = QString::fromUtf8(price);
        cells[upd::kRate] = QString::fromUtf8("без НДС");
        t.AppendRow(cells);
    }
    return t;
}
