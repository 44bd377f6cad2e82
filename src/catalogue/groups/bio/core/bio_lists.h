#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The dietary-supplement group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &BioListFiles();

namespace bio {

// The lines of one list file by its base name ("package_types").
QStringList List(const char *name);

// The TN VED groups, "1204: ...", 22: the tree's headings, the group list's entries.
QStringList TnvedGroups();
// The code entries ("1204009000: ...") of a four-digit group, in list order; none for a
// number that is no group.
QStringList TnvedCodes(int group);
// The catalogue categories a group offers, in order; none for a number that is no group.
QStringList TnvedCategories(int group);
// The product types of a category (the kind list); the single entry " " for a text that
// is no category.
QStringList ProductTypes(const QString &category);
QStringList PackageTypes();     // 69
QStringList PackageMaterials(); // 96
QStringList Countries();        // the classifier's 251, "643: РОССИЯ (RU|RUS)"

// The catalogue's category id of a category name as a decimal text; empty for a name it
// doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The reference tree: 80 nodes, a tab per level, then "code: description".
QStringList TnvedTree();

} // namespace bio
