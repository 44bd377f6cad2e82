#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The first-layer clothing group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &Lp3vListFiles();

namespace lp3v {

// The lines of one list file by its base name ("colours").
QStringList List(const char *name);

QStringList Headings();     // "4203: ...", 22
QStringList Colours();      // 75: the list the colour box offers on drop-down
QStringList ColourBox();    // 77: what the colour box completes typing from
QStringList SizeTypes();    // 48, "---" among them
QStringList Genders();      // 4
QStringList Regulations();  // 6
QStringList ConsumerAges(); // the empty entry, then 8
QStringList Heights();      // 27

// The categories a four-digit group offers, in order; none for any other group.
QStringList GroupCategories(int group);
// Every category a group offers, each once, in the order first met.
QStringList AllGroupCategories();
// The categories that have a kind list of their own, in list order.
QStringList KindCategories();
// The kinds of a category, compared exactly; any other name, the empty one too, gives the
// general list (223, "АБАЙЯ" first). Every list ends with "НЕТ В СПРАВОЧНИКЕ".
QStringList KindsOfCategory(const QString &category);
// The code entries ("6107110000: ...") of a four-digit group, in list order.
QStringList TnvedCodes(int group);
// The catalogue's category id of a category name as decimal text; empty for a name it
// doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The category of a children's code of group 6111, by the code's first ten characters.
QString ChildrenCategoryOfCode(const QString &code);

} // namespace lp3v
