#pragma once
#include <QString>
#include <QStringList>

class StringTable;

// The card table's rules on its rows alone, without the grid: row 0 holds the titles,
// data rows start at row 1. A listed card's row ("AL") is № (0), GTIN (1), name (2),
// brand (3), status (4), detailed status (5), good id (6), date (7), time (8).
namespace nk {

inline constexpr int kListNameCol = 2;
inline constexpr int kListBrandCol = 3;
inline constexpr int kListStatusCol = 4;
inline constexpr int kListDetailCol = 5;

// The data rows in ascending order of the column's text as cp1251 bytes, a text before a
// longer one it begins ("1", "10", "11", "2"); rows of equal text by their cells joined with
// CR LF, rows alike in every byte in their order. The title row stays on top. With
// `renumber` column 0 is then numbered from 1.
void SortCardRows(StringTable &table, int col, bool renumber = false);

// Column 0 of every data row numbered from 1.
void RenumberCardRows(StringTable &table);

// Where a search of the table lands: the row of the first cell (column 1 on) that holds the
// text, lower case on both sides, searching from `startRow` (0 = the titles); -1 none. The
// next search starts at `nextStart`: the row after the hit, or 0 at the end of the table.
struct CardSearchHit {
    int row = -1;
    int nextStart = 0;
};
// The text is trimmed first (with `asTyped` only tested so, then searched as it stands); an
// empty text finds nothing and leaves the start where it was. Letters compare in lower case
// unless `caseSensitive`.
CardSearchHit SearchCardRows(const StringTable &table, const QString &text, int startRow, bool asTyped = false,
                             bool caseSensitive = false);

// The listed cards the status filter shows, made from the full list (`shadow`):
// - `status` empty ("Любой статус"): every row of the list, its counts and titles;
// - else the rows whose detailed status contains `status` (with `whole`: is `status`), in
//   their order, under the titles of `titles`, as many columns as `titles` has.
// Rows are copied as they are; then column 0 is numbered from 1 and the XML entities of
// the name and the brand are decoded, as after a download.
StringTable FilterListedCards(const StringTable &shadow, const StringTable &titles, const QString &status,
                              bool whole = false);

// Which "all cards" buttons the listed cards offer: signing when some card awaits signing,
// moderation when some card is a draft, archived cards left out either way.
struct BulkActions {
    bool signAll = false;
    bool moderateAll = false;
};
// `draftStatuses`: the detailed statuses, compared whole, that count as drafts; empty: one that holds "Черновик".
BulkActions BulkActionsOf(const StringTable &table, const QStringList &draftStatuses = {});

// The colour of a listed card's data cells, by the exact text of its detailed status.
enum class CardStatusLook {
    Plain,         // no colour rule matches
    NeedsChanges,  // "Требует изменений", "Неизвестный статус": red
    Archived,      // "В архиве": the system's button colours
    AwaitsSigning, // "Ожидает подписания": light green
    Draft,         // "Черновик": light yellow
    Moderation,    // "На модерации": pink
};
CardStatusLook StatusLookOf(const QString &detailedStatus);

} // namespace nk
