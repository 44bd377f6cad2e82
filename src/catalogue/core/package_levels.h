#pragma once
#include "core/string_table.h"

#include <QList>
#include <QString>

struct NkCardObject;

// Package levels of a catalogue card: the GTIN of a transport box, the level's name after
// its count, and the state of a card form's package rows (their feed: card_feed.h).
namespace nk {

// Column 5 of a package row: written by the package dialog and not sent yet, or sent in a
// feed the catalogue accepted.
inline const QString kPackageRowNew = QStringLiteral("Новая");
inline const QString kPackageRowSent = QStringLiteral("Отправлена");

// The package GTIN of a box over the contained GTIN: its 12 digits before the check digit
// (after the first of 14), the prefix digit in front and the GS1 check digit after.
// Empty when the contained GTIN gives no 12 digits or the prefix is no single digit.
QString BoxGtin(const QString &containedGtin, const QString &prefix);

// The name after a count was typed: a name ending in "Х" has its last word replaced by
// the count and "Х" (a name of one word stays); any other name gets " " + count + "Х".
QString NameWithCount(const QString &name, const QString &count);

// The rows of an accepted feed marked sent, so the next press sends only what is new.
void MarkPackageRowsSent(StringTable &grid, const QList<int> &rows);
// Whether any data row of the grid is still to be sent.
bool HasNewPackageRows(const StringTable &grid);

// The Russian name of a catalogue package level ("trade-unit" "Потребительская", ...); any
// other code as it is.
QString PackageLevelName(const QString &code);
// The package grid of a card read from the catalogue: titles in row 0, then one row per
// identifier (GTIN, multiplier, level name; the trade unit named as the card), each package
// named by its attribute 4424 and given its contained GTIN by 13763 (the attributes' "gtin"
// names the row). Rows read so carry no state.
StringTable PackageRowsOfCard(const NkCardObject &card);
// A row the user may delete: a data row written by the dialog and not sent.
bool DeletablePackageRow(const StringTable &grid, int row);

} // namespace nk
