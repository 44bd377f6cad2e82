#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class StringTable;

// The card editor's plain rules over the descriptor: the check of the card, the table row
// it makes when added or corrected, and the fields a row loads back into.
namespace nk {

// The editor's controls by name as the window gathers them: a text as it stands, a ticked
// box "1" (unticked empty), a date "dd.MM.yyyy".
using EditorValues = QHash<QString, QString>;
// The set grid and, among the values, its first component's GTIN and count.
inline constexpr char kSetGrid[] = "sgNabor";
inline constexpr char kFirstSetGtin[] = "sgNabor:1:0";
inline constexpr char kFirstSetCount[] = "sgNabor:1:1";

// The two characters before the first "|": "036: АВСТРАЛИЯ (AU|AUS)" gives "AU"; empty
// without a "|".
QString CountryAlpha2(const QString &country);
// Every line feed and carriage return a blank, every backslash "/": a card's text as
// the catalogue takes it.
QString OnOneLine(QString text);
// The same, trimmed first.
QString CleanedText(const QString &text);
// Whether cards of this group (a heading entry's first four characters) take the columns'
// other layout.
bool OtherLayout(const CardDescriptor &d, const QString &group);
// The editor's group: the first four characters of its trimmed heading entry; empty for a
// heading without a number (the code's own four digits then stand for it).
QString EditorGroup(const CardDescriptor &d, const EditorValues &values);

// --- By code ---

// The editor's code: its group entry's first four characters and its ten-digit code's first ten;
// without a group, the code's first four characters are its group (so for a row).
CardCode EditorCode(const CardDescriptor &d, const EditorValues &values);
// A table row's code: its group cell and its ten-digit code cell, trimmed.
CardCode RowCode(const CardDescriptor &d, const QStringList &row);
// The alternative of a column that holds for this code; nullptr: the column's own field.
const ColumnByCode *ColumnAlternative(const CardColumn &c, const CardCode &card);
// The column's title over a table whose first data row is `row1` (empty: no data row).
QString ColumnTitleFor(const CardDescriptor &d, int col, const QStringList &row1, bool otherLayout = false);
// Whether a ByCode field shows for this code (any other field: true).
bool ShownForCode(const EditorField &f, const CardCode &card);
// The kinds the kind box offers for a category: its list, else the form's one entry for any
// other category (names compared exactly).
QStringList KindsForCategory(const CardDescriptor &d, const QString &category);

// --- The check ---

enum class CardAsk {
    None,         // the card passes
    Message,      // shown, then the focus moves
    GenerateGtin, // the GTIN question: OK generates one
    ExistingCard, // the existing-card question: Cancel gives the GTIN box back
    Question,     // a question step's message: OK goes on (its index into `questionsPassed`), Cancel stops
};

// What the user has already agreed to in this check.
struct CardCheckAnswers {
    bool gtinGenerated = false;
    bool existingConfirmed = false;
    QList<int> questionsPassed{}; // the question steps (indexes into the check) answered OK
};

struct CardCheck {
    CardAsk ask = CardAsk::None;
    QString message;
    QString focus;        // the control to focus
    int step = -1;        // the step that refused or asked (an index into the check); -1 none
    EditorValues written; // cleaned texts to write back into their controls, whatever the outcome
};

// The first problem of the editor's card. `gtinEnabled`: the GTIN box takes input (a card
// from the catalogue disables it).
CardCheck CheckCard(const CardDescriptor &d, const EditorValues &values, bool gtinEnabled,
                    const CardCheckAnswers &answers = {});

// --- Rows ---

// "ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка."
QString CountryNotChosenText();

enum class RowWrite { Add, Correct };

struct CardRow {
    QStringList cells;
    QString warning; // shown, the row is written all the same
};

// The row the editor's card makes: a new row of the table's width, or `current` corrected.
CardRow RowFromFields(const CardDescriptor &d, const EditorValues &values, RowWrite how,
                      const QStringList &current = {});

// Why the card can't be added to a table of prepared cards: its GTIN is there already, or
// its layout isn't the table's. Empty when it can.
QString AddRefusal(const CardDescriptor &d, const StringTable &table, const EditorValues &values);

// One field as a row loads it.
struct FieldLoad {
    QString control{};
    QString text{};
    LoadMatch match = LoadMatch::Text;
    QStringList entries{};         // Exact
    QString fallback{};            // Exact
    int column = -1;               // the column it comes from; -1 a box a column ticks
    QList<FixedText> fixedTexts{}; // FixedTexts: the column's form
};

// The fields a data row of the table loads, in column order; the boxes the columns tick
// follow.
QList<FieldLoad> FieldsFromRow(const CardDescriptor &d, const QStringList &row);

inline constexpr int kEntryUnchanged = -2;
// The entry of `entries` the loaded field selects: its index, -1 none, kEntryUnchanged. A
// CodePageForm field without an entry takes its text as the box's own.
int EntryFor(const FieldLoad &f, const QStringList &entries);

// The subtype (linen type) whose codes of this heading hold a code beginning like `code`'s
// first `chars` characters; empty when none.
QString SubtypeOfCode(const HeadingRules &rules, int heading, const QString &code, int chars = 5);

// "Строка N: не читается дата в столбце "<title>" (<text>). ..." for a date the row holds
// that doesn't read.
QString UnreadableRowDateText(int row, const QString &title, const QString &text);

// --- A code chooses entries of other fields ---
// The values the presets write for a code (its first ten characters, trimmed), in order; none
// for an empty code.
QList<FieldValue> CodePresetValues(const QList<CodePreset> &presets, const QString &code);
// The lists the same presets fill anew, in order.
QList<FieldEntries> CodePresetLists(const QList<CodePreset> &presets, const QString &code);

} // namespace nk
