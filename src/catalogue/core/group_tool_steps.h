#pragma once
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/group_tool_rules.h"
#include "catalogue/core/order_sheet_rules.h"
#include "services/web_request.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class StringTable;

// The steps the card table's group tools are built from, without the window: an order table
// reworked into technical cards (countries coded, quantities counted and merged by name) and
// the own cards' GTINs matched to rows by name over the pages of the list. Row 0 of a table
// holds the titles, data rows start at row 1; columns are the table's, -1 none.
namespace nk {

struct CardDescriptor;

// The card kind a tool writes into the rows it makes technical cards of: the form's own entry,
// so its table check takes them.
inline constexpr char kTechnicalCardKind[] = "Техническая карточка";

// The card kind a tool of the descriptor writes: its own text where the form lists it, else the
// form's technical card (a kind the form's table check refuses would stop every send).
QString ToolCardKind(const CardDescriptor &d, const QString &text);

// --- Countries ---

// A country as the order writes it, read as the list's name: trimmed, upper-cased, then an
// alias replaced by its listed name when the whole text is the alias.
QString AliasedCountry(const QString &text, const QList<QPair<QString, QString>> &aliases);
// The two-letter code of the first entry ("643: РОССИЯ (RU|RUS)") that contains the text: the two
// characters before its "|", or the whole entry without one; none for an empty text or no entry.
std::optional<QString> CountryCodeOf(const QStringList &entries, const QString &text);
// Every data row's country aliased and coded; a country no entry holds keeps the row's text.
void CodeCountryColumn(StringTable &table, int col, const QStringList &entries,
                       const QList<QPair<QString, QString>> &aliases);
// The first data row whose trimmed country is neither empty nor two characters; none when all are.
std::optional<int> FirstUncodedCountry(const StringTable &table, int col);
QString UncodedCountryText(const QString &country);

// --- Quantities ---

// The data rows' quantities (trimmed whole numbers) added up, and the rows whose quantity doesn't
// read as one (an empty one too).
struct QuantityCount {
    qint64 total = 0;
    QList<int> unread;
};
QuantityCount CountQuantities(const StringTable &table, int quantityCol);
// Rows of the same name (the same text exactly) become the first of them with their quantities
// added, and every row left without a quantity goes. A quantity that is not empty and doesn't
// read as a whole number stops it before anything changes: those rows are named and the
// table is left as it was.
struct MergeByName {
    bool merged = false;
    QList<int> unread; // rows (1 the first data row) whose quantity doesn't read
};
MergeByName MergeRowsByName(StringTable &table, int quantityCol, int nameCol);
// "Не удалось просчитать количество кодов в заказе. Проверьте первую колонку" and the rows.
QString UnreadQuantitiesText(const QList<int> &rows);
// The kind column of every data row: the form's technical card entry.
void WriteTechnicalKind(StringTable &table, int kindCol);

// --- GTINs by name ---

// The cards of one page matched: the first row of a card's name takes its GTIN and id (a later
// card of that name overwrites them). How many cards found a row.
int FillGtinsByName(const GtinByNameRules &rules, const QList<NkListedCard> &cards, StringTable &table);
// The two columns titled, widened to hold them.
void TitleGtinByName(const GtinByNameRules &rules, StringTable &table);

// A run over the list's pages: `page` fetches the page at an offset (1000 cards a page).
struct GtinByNameRun {
    QStringList messages;      // shown in order
    bool openSettings = false; // the first page was refused as too large: the settings tab opens
    QList<int> offsets;        // the pages asked for
    int matched = 0;
};
GtinByNameRun RunGtinsByName(const GtinByNameRules &rules, const QString &statusEntry, const QString &status0Text,
                             const std::function<WebReply(int offset)> &page, StringTable &table);

// --- The order rework ---

// What the window gathers for the rework: the country list's entries, the regulation an empty
// regulation gets, and whether the brand and the volume go into the names.
struct OrderReworkInputs {
    QStringList countries;
    QString standard;
    bool brandInName = true;
    bool volumeInName = true;
};
// An order table made technical cards by the descriptor's rework rules: brands, units, packages
// and types normalised, the kind written, the names rebuilt, the countries coded (the first that
// can't be stops it there), then the quantities counted, the rows of one name merged and the
// totals told. A quantity that doesn't read stops it before the merge, naming its rows.
OrderSheetRun RunOrderRework(const CardDescriptor &d, const OrderReworkInputs &in, StringTable &table);

// The rules of a descriptor's GtinsByName tool: its own where it names a name column, else its
// order sheet's columns and the headings of its group box.
GtinByNameRules GtinByNameOf(const CardDescriptor &d);

} // namespace nk
