#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The cosmetics and household chemistry group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &ChemistryListFiles();

namespace chemistry {

// The group whose cards are razors: another layout, other attributes.
inline constexpr int kRazors = 8212;
// The one razor code whose cards carry a kit composition, and the one without a blade count.
inline constexpr char kRazorKitCode[] = "8212109000";
inline constexpr char kRazorPartsCode[] = "8212900000";

// The lines of one list file by its base name ("kinds").
QStringList List(const char *name);

// The eight TN VED groups, "3304: ...", the group list's entries.
QStringList TnvedGroups();
// The code entries ("3304100000: ...") of a four-digit group, in list order; none for a
// number that is no group.
QStringList TnvedCodes(int group);
// The categories choosing a group offers, in order; none for a number that is no group.
QStringList GroupCategories(int group);
// The categories of a code box's text (its first ten characters): the code's own when it
// is listed, else those of its first four digits where the group offers them whatever
// the rest; none for any other text.
QStringList CodeCategories(const QString &codeText);
// The kinds of a category, compared exactly; the single entry "Добавьте вид товара
// самостоятельно" for any other name, the empty one included.
QStringList KindsOfCategory(const QString &category);
// Every category name that chooses a kind list.
QStringList KindCategories();
// The 588 kinds of all lists, in list order (a kind in two lists twice).
QStringList AllKinds();
QString OwnKindEntry();

// The catalogue's category id of a category name as a decimal text; empty for a name it
// doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The reference tree: 66 nodes, a tab per level, then "code: description".
QStringList TnvedTree();

} // namespace chemistry
