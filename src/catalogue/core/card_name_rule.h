#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The product name a card form builds from its editor's attributes, as data: the pieces in
// order, each switched by a flag box of the settings tab.
namespace nk {

enum class NamePart {
    Base,    // the field capitalised and trimmed; the own-kind entry gives the second field; empty: no name
             // (unless the rule's `emptyBaseNames`)
    Gender,  // the word of the field's entry, declined by the base's last letter
    Lead,    // capitalised while the name is still empty, else the prefix and the text in lower case
    Brand,   // a blank and the trimmed field, unless it reads as no brand
    Text,    // the prefix, the field [, `between` and the second field]
    Country, // ", " and the country's name without its codes, capitalised
};

enum class NameCase { AsWritten, Lower, Capitalized };

// A word a piece begins with after its prefix, by the unit the piece's unit field holds:
// "объем " for millilitres and litres, "вес " for grams and kilograms.
struct UnitWord {
    QStringList units; // the unit field's texts it stands for; empty: any unit no other word names
    QString word;
};

struct NamePiece {
    NamePart part = NamePart::Text;
    const char *flag = "";  // the settings flag box that switches it on; "": always
    const char *field = ""; // the control it reads
    QString prefix;         // written before the text
    NameCase textCase = NameCase::AsWritten;
    bool skipEmpty = false;  // nothing when the trimmed text is empty
    bool trimmed = false;    // the text trimmed (a Lead always is)
    const char *field2 = ""; // a second control: the own kind of Base, the text after `between`
    QString between;
    // A Text piece whose value is the second control and whose first is only its label ("артикул"
    // before "A-15"): nothing while the value's trimmed text is empty, and an empty label writes
    // neither itself nor `between`.
    bool labelledValue = false;
    // Read instead of `field`: the text a settings key's control holds (a prefix or a closing text).
    const char *setting = "";
    // A Text piece: the word of the unit `unitField` holds, written after the prefix; a unit no
    // word names writes none.
    const char *unitField = "";
    QList<UnitWord> unitWords;
    // Written only while this control's text begins with `whenBegins` (the filling of a code's heading).
    const char *whenField = "";
    QString whenBegins;
    bool unlessBegins = false; // written only while the text does not begin so (a razor's count, not the quantity)

    // --- Name and value forms ---
    // A Text piece: its text cut before the first colon and trimmed ("95: (690 кг)" gives "95"), and a text
    // (after the cut) that writes nothing, prefix included ("НЕ КЛАССИФИЦИРОВАНО").
    bool cutAtColon = false;
    QString leaveOut;
    // A Text piece: the text of the entry chosen in `field` by its index ("D", "B", "R", " "); no entry
    // chosen, or one past the list, writes nothing.
    QStringList letters;
};

// The words of a gender entry, one for each group of last letters of the base and one for
// any other last letter; a single word serves every base.
struct GenderWord {
    int entry = 0; // -1: any entry no other word names
    QStringList forms;
};

struct NameRule {
    QList<NamePiece> pieces;
    QString ownKindEntry; // the kind entry that means "the own kind"
    QList<GenderWord> genders;
    QStringList lastLetters; // the groups of lower-case last letters the forms follow
    QStringList noBrand;     // lower-case brands that count as none

    // --- Gender by the first word ---
    // The gender's form follows the last letter, in lower case, of the base's first word (up to
    // its first blank: "Брюки домашние" ends as "брюки"), not of the whole base.
    bool genderOfFirstWord = false;
    // An empty base still makes a name: the gender's last form and the other pieces (an order
    // row without a kind keeps a name of its own rather than merging with every other such row).
    bool emptyBaseNames = false;

    // --- Country cut at its first parenthesis ---
    // The country's name ends before its first "(" rather than its last ("663: СЕН-МАРТЕН
    // (французская часть) (MF|MAF)" gives "Сен-мартен"); a "(" that begins the name cuts nothing.
    bool countryFirstParenthesis = false;

    // --- The name in upper case by a flag ---
    // While this flag box is ticked the whole name is written in upper case, letter by letter.
    const char *upperCaseFlag = "";
};

// What the window gathered: the controls' texts, the list controls' entries and the
// ticked flag boxes.
struct NameInputs {
    QHash<QString, QString> texts;
    QHash<QString, int> entries;
    QSet<QString> flags;
    bool withoutGender = false; // a heading whose names never carry the gender
};

// The name; empty when the rule has no base.
QString BuildName(const NameRule &rule, const NameInputs &in);
// The controls the rule reads.
QStringList NameFields(const NameRule &rule);
// The word of a unit among a piece's words; empty when none stands for it.
QString UnitWordOf(const QList<UnitWord> &words, const QString &unit);
// The settings keys whose texts it reads; NameInputs holds each text under its key.
QStringList NameSettings(const NameRule &rule);
// --- Name parts of garments ---
// The garment grammar the clothing groups share, with the pieces a group lists: the gender
// entries "ЖЕНСКИЙ", "МУЖСКОЙ", "БЕЗ УКАЗАНИЯ ПОЛА", "УНИВЕРСАЛЬНЫЙ (УНИСЕКС)" declined by the
// last letter of the base's first word (а я ь х / о е ё / и ы / any other: "Шуба женская",
// "Полушубок женский", "Брюки мужские"), "унисекс" whatever the base, nothing for the third; a
// brand "без товарного знака" or "нет" counts as none; the country ends at its first parenthesis.
NameRule GarmentName(QList<NamePiece> pieces);
// The gender words the clothing groups share with no other rule of theirs: "женская" and
// "мужская" for the first two entries by the base's last letter (а я ь х / о е / и ы / any
// other), "унисекс" for `unisexEntry`; a brand "без товарного знака" or "нет" counts as none.
// The pieces are the caller's.
NameRule GarmentGenders(int unisexEntry);

// The country's name of a "643: РОССИЯ (RU|RUS)" entry: the numeric code and the
// alpha codes cut, capitalised; a text of 5 characters or less gives nothing.
QString CountryForName(const QString &country, bool firstParenthesis = false);

} // namespace nk
