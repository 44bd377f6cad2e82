#pragma once
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class StringTable;
class TCustomIniFile;

// The goods lines of a new outgoing УПД made from the main window's code table (or its
// volume-sort table), without the window: the rows, their quantities and weights, and
// the names, prices and marketplace ids completed from the participant's files and the
// replies of the code information and the catalogue. The grid is a StringTable of the
// columns of edo/upd_columns.h with row 0 left for the titles.
namespace upd {

// Columns of the code table read here.
constexpr int kTableCode = 1;
constexpr int kTableTail = 2;
constexpr int kTableCheckName = 13; // the product name the shipment's code check writes

// The marketplaces' INNs.
inline const QString kOzonInn = QStringLiteral("7704217370");
bool IsWildberriesInn(const QString &inn);

// Rows whose code holds this are placeholders of the table.
bool IsPlaceholderCode(QByteArrayView code);
// A code of 18 or 20 characters is a whole package and its own key; any other code's key
// is its GTIN, the 14 characters from its third.
QString CodeKey(const QString &code);

// One goods line made of the codes of one key.
struct CodeGroup {
    QString key;
    int count = 0;    // codes, each counted once
    qint64 grams = 0; // the weights of its codes' tails (WeighGroups)
};

// The codes of the code column (row 0 on, placeholders left out), each once, in byte
// order; consecutive codes of one key make one group. Linear in the table apart from
// sorting the groups.
std::vector<CodeGroup> CodeGroups(const StringTable &codes);
// The number of codes the groups hold.
int CodeCount(const std::vector<CodeGroup> &groups);

// The grams of a tail (the group separator and the tail): the digits after its first
// "3103" when that stands at its ninth character; 0 when there is none, or it does not
// read as a number. The digits end at the next group separator.
qint64 TailGrams(QStringView tail);
// Adds each code's weight to its group, each code counted once (its first row).
void WeighGroups(const StringTable &codes, std::vector<CodeGroup> &groups);

// The grid of the groups: column 1 the key, column 3 the count + separator + "000"; a
// group with a weight gets it in kilograms ("%g") and the unit "кг".
StringTable GroupRows(const std::vector<CodeGroup> &groups, QChar separator);

// The grid of the volume-sort table (column 1 quantity, 2 GTIN, 3 name): column 1 the
// GTIN, 2 the name, 3 the quantity; rows whose quantity is empty, "0" or begins with "-"
// are dropped.
StringTable VolumeSortRows(const StringTable &osu);

// Wildberries act layout of the code table: columns 5, 6, 7 the parts of the goods name,
// 8 the goods of a package code, 10 the GTIN of a package code; column 9 gets the
// composed name. One grid row per name (sorted without repeats, or in table order with
// repeats when `mono`); each row takes the next package of its name (its goods and
// GTIN), or counts the units of the name (the first unit's GTIN).
StringTable ActNameRows(StringTable &codes, bool mono, QChar separator);

// The first row of the code table (placeholders left out) whose code has each key.
QHash<QString, int> FirstRowsOfKeys(const StringTable &codes, const QSet<QString> &keys);

// A marketplace line: column 4 "шт", 5 price 0, 6, 8 and 9 the cost, 7 "без НДС".
void FillMarketplaceRow(StringTable &grid, int row, QChar separator);
// "”" and "&quot;" of a name as a plain double quote.
QString PlainQuotes(QString name);

// Price × quantity "%.2f" with the separator; 0 when either does not read as a number.
QString CostText(const QString &price, const QString &quantity, QChar separator);

// The rows from the participant's card settings (section = GTIN): "name" when present,
// "шт" (a weighed line keeps "кг"), "price" (default "0,00") with the separator, its cost in columns 6 and 9, "sno"
// (default `defaultRate`); for OZON also "OzonId" and "OzonArt" into columns 11 and 12.
void FillFromCardIni(StringTable &grid, TCustomIniFile &ini, const QString &defaultRate, bool ozon, QChar separator);

// The participant's GTIN list (";"-separated, field 2 the GTIN, field 3 the name): a line
// made ready for the list's splitter (SplitDelimitedRow) with "&quot;", which holds a ";",
// put aside as one character; the name of the fields split from it, "&quot;" and "”"
// made plain.
constexpr QChar kQuotAside(0xE000);
QString GtinListLineToSplit(const QString &line);
QString GtinListName(const QStringList &fields);
// Rows still without a name take the name of the first list line of their GTIN.
void FillNamesFromGtinList(StringTable &grid, const QList<QStringList> &lines);

// Code-information request bodies of at most `perRequest` codes each: JSON arrays.
std::vector<QByteArray> CisInfoBodies(const QStringList &codes, int perRequest = 1000);
// A cises/info reply: each element's cisInfo `productName` goes to the first row whose
// column 1 is its `gtin`. Returns the names written.
int FillNamesFromCisReply(StringTable &grid, const QString &reply);
// The catalogue's name in a /v3/product reply: the last `good_name` of `result`; empty
// for "{}", no or an empty `result`, or a reply that is not JSON.
QString CatalogueGoodName(const QString &reply);

// OZON ids of `!OZON!_<INN>.ini`: non-empty "OzonId"/"OzonArt" of a row's GTIN replace
// columns 11 and 12.
void FillOzonIds(StringTable &grid, TCustomIniFile &ini);

// Rows without a name (row 1 on).
bool NameMissing(const StringTable &grid, int row);

// Every row numbered in column 0 and "”" of its name made plain.
void FinishRows(StringTable &grid);

} // namespace upd
