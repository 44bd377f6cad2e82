// Table titles that several card groups share word for word.
#pragma once

#include <QStringList>

namespace nk {

// The catalogue list's columns: number, GTIN, name, brand, statuses, good id, date and time.
QStringList CatalogueListColumns();
// The sets table's columns ("NABOR").
QStringList SetTableColumns();
// The code table's first titles: number, code, key, statuses, name and brand.
QStringList CodeTableTitleHead();
// The order grid's last titles: the codes, the country, the producer, status and card kind.
QStringList OrderGridTitleTail();

} // namespace nk

#include "catalogue/core/gtin_base_rules.h"

namespace nk {

// A GTIN base field in double quotes, taken from the same columns in either row layout.
BaseField QuotedBaseField(const QString &title, const QList<int> &columns, bool entities = false);
// The GTIN base line's first fields: the number (zero), the GTIN of this column as 14 digits,
// the name and the brand (their double quotes as entities).
QList<BaseField> GtinBaseHead(int gtinColumn);

} // namespace nk
