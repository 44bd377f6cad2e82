#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The antiseptic group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &AntisepticListFiles();

namespace antiseptic {

// The two headings the form describes, and the one whose cards carry a filling.
inline constexpr int kCosmetics = 3304;
inline constexpr int kDisinfectants = 3808;

// The lines of one list file by its base name ("kinds_3304").
QStringList List(const char *name);

// The kinds of a heading: 148 cosmetic kinds for 3304, 2 for 3808; none for another number.
QStringList KindsOf(int heading);
// The code entries of the code box, "3304990000: ..." then "3808948000: ...".
QStringList TnvedCodes();
// The heading a code entry stands for: its first four characters as a number, 3304 when they
// are none.
int HeadingOfCode(const QString &code);
// The catalogue's category id of a category name as a decimal text; empty for a name it
// doesn't know (exact, case-sensitive). Two names share 234602.
QString CategoryId(const QString &name);
// The reference tree: 12 nodes, a tab per level, then "code: description".
QStringList TnvedTree();
// The tree's headings (its top level), the hidden group box's entries.
QStringList TnvedGroups();

} // namespace antiseptic
