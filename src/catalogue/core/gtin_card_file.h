#pragma once
#include "core/string_table.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The local GTIN cards: one section per GTIN in the card file beside the GTIN list, and
// the grid of the GTIN card window that joins the list's lines with the cards.
namespace nk {

// Grid columns: the list line in 0 to 30, the card keys from 31 on, 60 in all.
inline constexpr int kGtinCardFirstColumn = 31;
inline constexpr int kGtinCardGridColumns = 60;

struct GtinCardKey {
    const char *key;
    const char16_t *title;
};
// The card keys in the order of their grid columns (31 to 57) with the columns' titles.
const QList<GtinCardKey> &GtinCardKeys();
// The grid column of a key; -1 for a key without one.
int GtinCardColumn(const QString &key);

// Card values pass through the settings file, which keeps one cp1251 line a value and
// trims and unquotes what it reads. What it would lose (line breaks, characters without
// a cp1251 byte, blanks and quotes at the ends) is written as "&#N;", and an "&#" of the
// value as "&#38;#", so CardValueFromIni gives back the value exactly.
QString CardValueToIni(const QString &value);
QString CardValueFromIni(const QString &text);

// The description on one line: CR removed, LF as a blank, trimmed.
QString OneLineDescription(const QString &text);

// A price with two decimals and `separator`, read with either "," or "." as the decimal
// mark; empty when it is no number.
QString TwoDecimalPrice(const QString &text, QChar separator);

// The list file as grid rows (60 columns, row 0 the list's header line). "&quot;" becomes
// a double quote in columns 2, 3, 4, 5 and 9 (and 13 to 16 with `vetColumns`). A last line
// cut off in the middle is read as far as it goes. False when the file can't be read.
bool ReadGtinCardGrid(const QString &listFile, bool vetColumns, StringTable &grid);
// The cards of the card file written into the rows whose column 1 names a section.
void JoinGtinCards(const QString &cardFile, StringTable &grid);

// One key of a save: written with the value, or removed.
struct CardKeyWrite {
    QString key;
    QString value;
    bool remove = false;
};
// What the user typed, by card key (trimmed or not as typed), and the catalogue's name and
// brand of the row the card belongs to.
struct GtinCardInput {
    QHash<QString, QString> typed;
    QString catalogueName;
    QString catalogueBrand;
};
// The writes a save makes: the print name and brand only when they differ from the
// catalogue's, other keys when not empty, price and rate only with a price other than
// `zeroPrice`. Values are as the file keeps them (before CardValueToIni).
QList<CardKeyWrite> GtinCardWrites(const GtinCardInput &input, const QString &zeroPrice);
// Applies the writes to the GTIN's section; the file is written whole or not at all.
// False when it could not be written.
bool WriteGtinCard(const QString &cardFile, const QString &gtin, const QList<CardKeyWrite> &writes);

// The data rows (1 down) reordered by the clicked column: mode 1 ascending, 2 descending
// by the cell, "@" and the row's text as cp1251 bytes; mode 0 or column 0 by the "№"
// column padded to 8 digits, the list's own order.
void SortGtinCardRows(StringTable &grid, int col, int mode);
// The data rows in that order, the table left alone.
std::vector<int> SortedGtinCardRows(const StringTable &grid, int col, int mode);

// The import's value for a GTIN: the text after the first ";" of the first line holding
// the GTIN (its last 13 characters when it has 14) anywhere; null when no line does.
QString ImportValueOf(const QStringList &lines, const QString &gtin);

} // namespace nk
