#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The protective-clothing group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &Lp4vListFiles();

namespace lp4v {

// The lines of one list file by its base name ("colours").
QStringList List(const char *name);

QStringList Headings();     // 9: seven "6103: ..." groups, then the gloves and the belts as texts
QStringList Colours();      // 77
QStringList SizeTypes();    // 48, "---" among them
QStringList Genders();      // 4
QStringList Regulations();  // 6
QStringList ConsumerAges(); // the empty entry, then 8
QStringList Heights();      // 27

// The categories of the group entry of this index (0 the first), in order; none for another.
QStringList GroupCategories(int entry);
// The code entries ("6103101000: ...") of the group entry of this index, in list order.
QStringList TnvedCodes(int entry);
// The categories that have a kind list of their own, in list order.
QStringList KindCategories();
// The kinds of a category, compared exactly; any other name, the empty one too, gives the
// clothing kinds. Every list ends with "НЕТ В СПРАВОЧНИКЕ".
QStringList KindsOfCategory(const QString &category);
// The catalogue's category id of a category name as decimal text; empty for any other name.
QString CategoryId(const QString &name);

// The two group entries named by a text, not by a number.
inline constexpr int kGlovesEntry = 7;
inline constexpr int kBeltsEntry = 8;
// The codes whose cards carry no personal-protection sign (24346).
QStringList NoProtectionSignCodes();

} // namespace lp4v
