#pragma once
#include "catalogue/core/card_kind_order.h"
#include <QList>
#include <QString>
#include <QStringList>

// What choosing a TN VED heading and a card kind sets up in a card form's editor, as data.
namespace nk {

// A value written into an editor field: an entry of a list by its index, or a text (a
// list's entry by its text).
struct FieldValue {
    const char *control = "";
    QString text;
    int entry = -1; // >= 0: this entry, whatever `text` says
};

// What a class of headings sets up.
struct HeadingSetup {
    QList<int> headings{};        // empty: every heading no other setup names, 0 included
    int kindList = 0;             // the kind list it fills (FillKindList)
    bool gender = true;           // the genders; false: the ages and the age-only panel
    QStringList categories{};     // the category box's entries
    int category = 0;             // the entry selected
    bool kindsByCategory = false; // the kinds then follow the selected category
    bool bySubtype = false;       // its codes and presets follow the subtype box, shown for it
    bool nameWithoutGender = false;
    QList<FieldValue> tkValues{}; // written while the table holds cards being prepared
    // Controls shown and hidden when the heading is chosen.
    QStringList shown{};
    QStringList hidden{};
};

// The kinds a kind list holds.
struct KindSource {
    int listKind = 0;
    QStringList kinds;
};

// The kinds offered for a category; a category no source names offers none.
struct CategoryKinds {
    QStringList categories;
    QStringList kinds;
};

// The codes of a heading (and subtype); a heading without them offers none.
struct HeadingCodes {
    int heading = 0;
    QString subtype; // empty: any
    QStringList codes;
};

// What a new card of a heading (and subtype) starts with, while the table holds cards
// being prepared.
struct HeadingPreset {
    int heading = 0;
    QString subtype; // empty: any
    QList<FieldValue> values;
};

// --- Headings without a number ---
// A heading entry that is a text rather than a TN VED group ("Рукавицы, перчатки ..."): the
// number the rules know it by, and the codes of its cards, so that a row's code, a card read
// from the catalogue and a code chosen in the reference find it.
struct TextHeading {
    QString entry;           // the heading list's entry, whole
    int heading = 0;         // its number among the setups, codes and presets (no TN VED group's: 7, 8)
    QStringList codes;       // its cards' codes: each the beginning of a ten-digit code ("6116", "4015120001")
    bool otherCodes = false; // also the heading of a code no entry and no other text heading holds
};

// --- Headings by category ---
// One category's vocabulary: what choosing it offers, under the group it is offered under.
struct CategoryVocabulary {
    int heading = 0; // its group (a heading's number); 0: a form without a group step
    QString category;
    QString id; // the catalogue's category id; empty: none
    QStringList kinds;
    QStringList codes; // ten-digit code entries ("8504408300: ...")
    QStringList okpd2; // OKPD2 entries ("27.11.50.120 ...")
    QStringList characteristicTypes;
    QStringList characteristicUnits; // offered by every unit box
};

struct HeadingRules {
    QList<HeadingSetup> setups;
    QList<KindSource> kindLists; // the first serves a list kind no source names
    int firstKindList = 0;       // what the kind list holds at the first show
    QList<CategoryKinds> categoryKinds;
    QList<HeadingCodes> codes;
    QList<HeadingPreset> presets;
    QList<FieldValue> values; // written at every heading change, before the rest

    // The layout every heading change starts from: shown, hidden (labels as built).
    QStringList layoutShown;
    QStringList layoutHidden;
    const char *subtypeField = ""; // the subtype list (linen type)
    const char *subtypePanel = ""; // its row

    // The gender or age list.
    const char *genderField = "";
    QStringList genders, ages;
    QString genderLabel, ageLabel;
    const char *ageOnlyPanel = ""; // shown with the ages only

    // The form's word lists, offered by their boxes on drop-down.
    QStringList colours;
    QStringList colourCompletion; // what the colour box completes typing from
    QStringList textiles;
    QStringList sizeTypes;
    const char *textileField = "";
    // The group entry the first show selects (the model form's third).
    int firstHeading = 2;
    // The heading is the ten-digit code's first four characters (a form without a group box):
    // choosing a code sets up its heading's kinds, category and panels; a code whose start is
    // no number is of `codeHeadingDefault`.
    bool headingFromCode = false;
    int codeHeadingDefault = 0;

    // --- Headings without a number ---
    QList<TextHeading> textHeadings;

    // --- Headings by category ---
    // Where this table is given, a group offers the categories of its entries (a form without a
    // group step, or an empty group list, those of heading 0), the first chosen; a category fills
    // the kinds, the codes, the OKPD2 box and the characteristic's type and unit boxes with its
    // lists, the first entry of each chosen (an empty list leaves its box's text), and collapses
    // the characteristic panel while it has no types.
    QList<CategoryVocabulary> categoryTable;
    const char *okpd2Field = "";
    const char *characteristicField = "";
    QStringList characteristicUnitFields;
    const char *characteristicPanel = "";
    // The card kind's switch fills the category's lists again (the panels follow the kind).
    bool kindRefillsCategory = false;
};

// The categories a group offers, in the table's order.
QStringList CategoriesOf(const HeadingRules &rules, int heading);
// The vocabulary of a category under a group: its entry of that group, else its first entry
// under any group; nullptr for a category the table doesn't name.
const CategoryVocabulary *VocabularyOf(const HeadingRules &rules, int heading, const QString &category);
// The catalogue's id of a category (compared whole); empty for one the table doesn't name.
QString CategoryIdOf(const HeadingRules &rules, const QString &category);

// What a card kind does to the editor.
struct CardKindLayout {
    QString caption;    // the card frame's caption
    bool gtin = true;   // the GTIN box, its label and the GTIN buttons shown
    bool set = false;   // the set editor instead of adding to the table
    QStringList hidden; // further controls hidden (shown for the other kinds)
};

// --- Marketplace card kinds ---
struct CardKindRules {
    const char *frame = ""; // the box whose caption follows the kind
    QStringList gtinButtons;
    QList<CardKindLayout> kinds; // by the kind's entry
    QStringList setTitles;       // the set grid's column titles
    QList<int> setWidths;

    // --- Marketplace card kinds ---
    // How the group reads a card's kind (CardKindOf): the last of kit, set, technical that holds.
    KindOrder readOrder = KindOrder::LastFlagWins;
};

// The heading number of a heading entry: its first four characters read as a whole
// number; 0 when they aren't one.
int HeadingNumber(const QString &entry);
// --- Headings without a number ---
// The heading of an entry of the heading list: a text heading's own number, else HeadingNumber.
int HeadingOf(const HeadingRules &rules, const QString &entry);
// The heading a ten-digit code (or a code entry "6116102000: ...") belongs to: the first text
// heading whose codes hold it, else the numbered heading of its first four digits when one of
// `entries` is of it, else the text heading of the other codes; 0 none.
int HeadingOfCode(const HeadingRules &rules, const QStringList &entries, const QString &code);
// The entry of `entries` (the heading list) of the code's heading; -1 none.
int EntryOfCode(const HeadingRules &rules, const QStringList &entries, const QString &code);

// The heading of a ten-digit code entry for a form whose heading follows the code.
int CodeHeading(const HeadingRules &rules, const QString &codeEntry);
// The setup of a heading.
const HeadingSetup *SetupOf(const HeadingRules &rules, int heading);
QStringList KindsOf(const HeadingRules &rules, int listKind);
QStringList KindsOfCategory(const HeadingRules &rules, const QString &category);
QStringList CodesOf(const HeadingRules &rules, int heading, const QString &subtype);
QList<FieldValue> PresetOf(const HeadingRules &rules, int heading, const QString &subtype);

} // namespace nk
