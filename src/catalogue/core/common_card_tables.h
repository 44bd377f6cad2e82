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
// The code table's first titles as the clothing and fluids forms word them, tags in square
// brackets: number, code, key, statuses, name, brand and kind.
QStringList BracketCodeTableTitleHead();

} // namespace nk

#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/gtin_base_rules.h"

namespace nk {

// A GTIN base field in double quotes, taken from the same columns in either row layout.
BaseField QuotedBaseField(const QString &title, const QList<int> &columns, bool entities = false);
// A GTIN base field without quotes, taken from the same columns in either row layout.
BaseField BareBaseField(const QString &title, BaseValue value, const QList<int> &columns = {});
// The kind quoted from `column`, the own kind typed in `ownColumn` standing in its place while the
// kind reads `ownWhen` (the list's "none" entry), in either row layout.
BaseField OwnKindBaseField(const QString &title, int column, int ownColumn, const QString &ownWhen);
// The GTIN base line's first fields: the number (zero), the GTIN of this column as 14 digits,
// the name and the brand titled `brandTitle` (their double quotes as entities).
QList<BaseField> GtinBaseHead(int gtinColumn, const QString &brandTitle = QStringLiteral("Товарный знак"));
// The producer's country of this column as the country list names it (quoted) and as its two
// letters, then the participant's INN.
QList<BaseField> GtinBaseCountryAndInn(int countryColumn);

// A card as a row of the prepared table whose group comes from `groupAttr`: the name and the
// brand in columns 1 and 2, the GTIN and the kind in 14 and 15, the category in 17, the good id
// and the status in 29 and 30.
CardRowRules PreparedTableCardRow(int groupAttr);
// The card row's country (16, two letters), refusal letter (18), registration (19), declaration
// (20, 21) and certificate (22, 23), each number before its date.
QList<AttrColumn> PermitCardRowColumns();
// The card row's codes attached to the permits (24), producer (25), importer (26) and the
// supplier's code (27).
QList<AttrColumn> ParticipantCardRowColumns();

// --- Card table columns ---
// A column written from and loaded into an editor field.
CardColumn FieldColumn(const QString &title, const char *source, LoadMatch load = LoadMatch::Text);
// A column of the optional tab: written only while the optional attributes are described and
// `filled` holds text; a text in it ticks "cbNotMandat" on loading.
CardColumn OptionalTabColumn(const QString &title, const char *source, const char *filled);
// A permit document's number: as an optional tab column, and not while "cbNoSert" is ticked.
CardColumn PermitColumn(const QString &title, const char *source, const char *filled);
// A permit document's date: as its number's column, written while `number` holds text; it ticks
// nothing, and an empty cell leaves the date as it is.
CardColumn PermitDateColumn(const QString &title, const char *source, const char *number);

// The flows of the forms with the industrial-marking kinds: publication ending with "РЕКВИЗИТЫ",
// the package grid of a read card with no row written back by the package dialog, workbooks read at
// the table's width with the permits' dates in `workbookDates`, and the sets table sent with the
// group's id and the whole code, where "Набор ИМ" takes only "04..." cards and "Набор" none of them.
void SetMarketplaceFlows(CardDescriptor &d, int catalogueGroupId, const QList<int> &workbookDates);

} // namespace nk
