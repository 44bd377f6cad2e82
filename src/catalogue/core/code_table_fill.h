#pragma once
#include "catalogue/core/code_fill_rules.h"
#include "catalogue/core/permit_fill.h"

#include <QString>
#include <QStringList>

class StringTable;

namespace nk {
struct CardDescriptor;
} // namespace nk

// The main code table filled with the catalogue attributes of the GTINs in its codes, for a
// group whose card form does so (CodeFillRules). The cards are gathered in a work table of
// the fill's own (row 0 titles, row 1 the attribute ids, a row per GTIN from row 2), then
// copied into the code rows of each GTIN.
namespace nk {

// The GTIN a code table cell holds: trimmed; a code of 18, 20 or 25 characters carries none;
// 14 characters lose the first; "01" + GTIN-14 + ... gives the GTIN-14 without its first
// digit. Empty unless 13 digits come out.
QString GtinOfCode(const QString &code);
// The GTINs of column 1 of every row, sorted, each once.
QStringList CodeTableGtins(const StringTable &codes);

// The work table of the GTINs: the rules' columns, a row per GTIN from row 2.
StringTable CodeFillWorkTable(const CodeFillRules &rules, const QStringList &gtins);
// The cards of one catalogue answer written into the rows of their GTINs; the GTINs written.
// An empty answer, one that doesn't read and cards of GTINs not asked write nothing.
QStringList WriteFillCards(const CodeFillRules &rules, StringTable &work, const QString &reply);
// The detailed status codes found in the text, in Russian, joined by "; "; none: the text.
// "archived" counts only where the group tells it (`CodeFillRules::archivedDetailed`).
QString RekvizitStatusText(const QString &codes, bool archived = false);

// The descriptor whose fill serves the main window's caption of this product group: the
// caption's own when it fills, else the one that fills for its whole product group; nullptr
// when none does (the generic fill runs).
const CardDescriptor *CodeFillDescriptor(const QString &productGroup, const QString &caption);

// The cards of the GTINs asked in batches of `batchSize` (1..25): the participant's own
// cards first, a refused batch and the GTINs its answer lacks among the published cards.
// A batch neither answers lets the user go on without it (its GTINs are asked alone after
// the batches) or stop; false when stopped. Work rows of GTINs without a card keep no name.
bool FetchCodeFillCards(const CodeFillRules &rules, StringTable &work, const QStringList &gtins, int batchSize,
                        const RdFillHooks &hooks);
// Whether any GTIN of the work table got a card (a name).
bool CodeFillFound(const StringTable &work);
// The work table copied into the code table (columns shifted by `codeOffset`) in the rows
// whose code holds the row's GTIN, the titles and their label tags into the header row 0;
// the code table's cells and titles from column codeOffset + 1 on are emptied first. Returns
// the code rows left without a name.
int ApplyCodeFill(const CodeFillRules &rules, const StringTable &work, StringTable &codes, StringTable &titles);

// What is wrong with a group's fill places (for the descriptors' lint): a place outside the
// columns before the free ones, a document without its date column, two attributes of one
// column unless they fill it alike, free columns reaching the fixed ones, tags past the table.
QStringList CodeFillProblems(const CodeFillRules &rules);

// The fill's closing words: some code rows got no card, or none did.
QString CodeFillMissingText(int rows);
QString CodeFillNothingFoundText();

} // namespace nk
