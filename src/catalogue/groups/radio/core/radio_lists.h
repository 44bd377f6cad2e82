#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The radio-electronics group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &RadioListFiles();

namespace radio {

// The catalogue's id of the radio-electronics group, a set's only attribute.
inline constexpr int kRadioCatalogueGroupId = 28;
// The heading the form stands in when it is made.
inline constexpr int kRadioFirstHeading = 9405;
// The category whose codes follow the heading it is chosen under (8539 or 9405).
QString LampPartsCategory(); // "Части ламп и осветительного оборудования"
// The kind that opens the own-kind field.
QString RadioOwnKindEntry(); // "НЕТ В СПРАВОЧНИКЕ"
// The variable characteristic's "none" type.
QString NoCharacteristic(); // "ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ"

// The lines of one list file by its base name ("groups").
QStringList List(const char *name);

// The nine group entries ("8504: Трансформаторы ..."), in list order.
QStringList GroupEntries();
QList<int> Groups();
// The categories of a group in list order; none for any other number.
QStringList Categories(int group);
// Every category, each once, in list order.
QStringList AllCategories();
// The kinds of a category in list order, "НЕТ В СПРАВОЧНИКЕ" last; none for a name the list
// doesn't hold (exact).
QStringList KindsOfCategory(const QString &category);
// The code entries ("8504408300: ...") and the OKPD2 entries ("27.90.11.900 ...") of a
// category as chosen under a group: the lamp parts' follow the group, every other
// category's are its own whatever the group.
QStringList TnvedCodes(const QString &category, int group);
QStringList Okpd2Codes(const QString &category, int group);
// The variable characteristic's types and its one unit list; none for a category without one.
QStringList CharacteristicTypes(const QString &category);
QStringList CharacteristicUnits(const QString &category);
// The units a chosen type offers: "шт"; "мм", "м"; "г", "кг"; "мл", "л"; none for another.
QStringList UnitsOfType(const QString &type);
// The catalogue's category id as a decimal text; empty for a name it doesn't know (exact).
QString CategoryId(const QString &name);
// The reference tree: a tab per level, then "code: description".
QStringList TnvedTree();

} // namespace radio
