#pragma once
#include <QString>
#include <QStringList>

#include <optional>

struct EmbeddedFileSet;
// The clothing-and-linen group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &LpListFiles();

namespace lp {

// The lines of one list file by its base name ("colours").
QStringList List(const char *name);

QStringList Headings();            // "4203: ...", 22, the linen heading 6302 last
QStringList LinenKinds();          // 41
QStringList ClothingKinds();       // 233 and "НЕТ В СПРАВОЧНИКЕ"
QStringList AccessoryKinds();      // 58 and "НЕТ В СПРАВОЧНИКЕ"
QStringList Colours();             // 75: the list the colour box offers on drop-down
QStringList ColourBox();           // 77: what the colour box completes typing from
QStringList Textiles();            // 97
QStringList SizeTypes();           // 43
QStringList Genders();             // clothing's target gender
QStringList Ages();                // linen's age
QStringList Regulations();         // 6
QStringList ConsumerAges();        // the empty entry, then 8
QStringList Heights();             // 27
QStringList ClothingCategories();  // 19
QStringList AccessoryCategories(); // 4 (6214, 6215)
QStringList LinenCategories();     // 16
QStringList LinenTypes(); // "Постельное", "Столовое", "Туалетное и кухонное"

// The catalogue's category id of a category name as a decimal text; empty for a name
// it doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The code entries ("6101201000: ...") of a four-digit heading, in list order; for 6302
// those of the linen type. None for a heading not in the list.
QStringList TnvedCodes(int heading, const QString &linenType = QString());
// The linen type of a 6302 code by its first five digits; empty when none.
QString LinenTypeOfCode(const QString &code);

// What a new card of a heading starts with while the table holds prepared cards.
struct Preset {
    QString gender;
    QString colour;
    QString kind;
    QString sizeType;
    QString size;
    QString composition;
};
std::optional<Preset> PresetOf(int heading);
// The kind a new linen card of this linen type starts with.
QString LinenPresetKind(const QString &linenType);

} // namespace lp
