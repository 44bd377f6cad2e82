#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The footwear group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &ShoesListFiles();

namespace shoes {

// The group whose codes are not listed: the picker finds them.
inline constexpr int kLeatherUpper = 6403;

// The lines of one list file by its base name ("kinds").
QStringList List(const char *name);

QStringList Headings();       // "6401: ...", 5
QStringList Kinds();          // 117, the same for every group
QStringList Colours();        // 74
QStringList Sizes();          // 119: whole, half and range sizes
QStringList Categories();     // the empty entry, then the 5 categories
QStringList RefusalReasons(); // 5

// The code entries ("6401100000: ...") of a group, in list order; none for 6403 or a
// number that is no group.
QStringList TnvedCodes(int heading);
// The kind a group's choice sets; empty for a number that is no group.
QString DefaultKind(int heading);

// The catalogue's category id of a category name as a decimal text; empty for a name it
// doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The reference tree: 94 nodes, a tab per level, then "code: description".
QStringList TnvedTree();
// Whether the first ten characters of `code` stand in a node of the tree below its first.
bool InTnvedTree(const QString &code);
// The text of the first node below the first that holds `code`; empty when none does.
QString TreeNodeOf(const QString &code);

} // namespace shoes
