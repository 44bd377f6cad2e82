#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The medical-device group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &WheelchairsListFiles();

namespace wheelchairs {

// The group a set belongs to, whatever the editor held before.
inline constexpr int kSetGroup = 9619;
// The catalogue's id of the medical-device group, a set's only attribute.
inline constexpr int kCatalogueGroupId = 10;

// The lines of one list file by its base name ("groups").
QStringList List(const char *name);

// The eight group entries ("4015: Одежда ..."), in list order.
QStringList GroupEntries();
QList<int> Groups();
// The code entries ("4015120001: ...") of a group; none for any other number.
QStringList TnvedCodes(int group);
// The categories a group offers, in list order; none for any other number.
QStringList Categories(int group);
// The categories a ten-digit code narrows its group's to (groups 3926 and 4015: the code's own,
// else the group's "any other code"); empty for a code of another group.
QStringList CodeCategories(const QString &code);
// The kinds of a category in list order; none for a name the list doesn't hold (exact).
QStringList KindsOfCategory(const QString &category);
// Every category that has kinds, in list order.
QStringList KindCategories();
// The catalogue's category id as a decimal text; empty for a name it doesn't know (exact).
QString CategoryId(const QString &name);
// The codes of the kind of goods, works and services of a category; none for most.
QStringList TruCodes(const QString &category);
// A size list by its key ("ПЕРЧАТКИ", "ПЕРЧАТКИ_Х"); none for any other key.
QStringList Sizes(const QString &key);
// The reference tree: a tab per level, then "code: description".
QStringList TnvedTree();

} // namespace wheelchairs
