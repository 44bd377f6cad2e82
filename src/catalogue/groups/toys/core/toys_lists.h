#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The toys group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &ToysListFiles();

namespace toys {

// The two TN VED groups of the group box, 9503 first.
QStringList Groups();
// The ten-digit codes of a group (9503: 20, 9504: 3) as "code: description" entries.
QStringList CodeEntries(int group);
// Every code of both groups, the bare ten digits.
QStringList Codes();
// The categories a ten-digit code offers, in order; none for a code the group doesn't know.
QStringList CategoriesOfCode(const QString &code);
// The codes whose card carries the drive type, and those whose category the user chooses.
QStringList DriveCodes();
QStringList ChoiceCodes();
// The category id of a category name as text (exact); empty for a name not in the table.
QString CategoryId(const QString &name);
// Every category name, in the order of the id table (24).
QStringList Categories();
// The kinds and the materials of a category (exact name); empty for any other name.
QStringList KindsOfCategory(const QString &category);
QStringList MaterialsOfCategory(const QString &category);
// The nine material lists by their letter "A" to "I".
QStringList MaterialList(const QString &letter);
// The materials before any category: the list "A".
QStringList StartMaterials();
// The 154 OKPD2 entries "32.40.11.111: name", in code order.
QStringList OkpdEntries();
// The own OKPD2 entries of a 9504 code ("32.40.41.000 Карты игральные"); empty for another code.
QStringList OwnOkpdEntries(const QString &code);
// The reference tree: 50 nodes, a tab per level, then "code: description".
QStringList TnvedTree();

// The editor's fixed lists.
QStringList Ages();   // "ОТ 0 МЕС" ... "ОТ 14 ЛЕТ" (27)
QStringList Drives(); // "БЕЗ МЕХАНИЗМА", ... (12)
QStringList Usages(); // "СРОК ГОДНОСТИ", "СРОК СЛУЖБЫ", "СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ"
QStringList LifeUnits(); // "сут; дн", "мес", "г; лет"
QString OwnKindEntry();  // "НЕТ В СПРАВОЧНИКЕ"
QString MixedMaterial(); // "КОМБИНИРОВАННЫЙ"
QString ServiceLife();   // "СРОК СЛУЖБЫ"
QString FirstShowOkpd(); // "32.40.31.110: Коляски для кукол"

} // namespace toys
