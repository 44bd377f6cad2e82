#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The natural-fur group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &FurslpListFiles();

namespace furslp {

// The lines of one list file by its base name ("colours").
QStringList List(const char *name);

QStringList Headings();     // the one group, "4303: ..."
QStringList TnvedCodes();   // the seven "4303109010: ..." entries
QStringList FurKinds();     // 64, "АНТИЛОПА" first
QStringList GarmentKinds(); // 13, "БЕКЕША" first
QStringList SizeTypes();    // 53, "---" among them
QStringList Colours();      // 77
QStringList Genders();      // 4
QStringList ConsumerAges(); // the empty entry, then 8
QStringList TnvedTree();    // the group and its seven codes, a tab per level

// The fur kind a code presets, by its first ten characters; "АНТИЛОПА" for any other code.
QString FurKindOfCode(const QString &code);
// The catalogue's category id of the category name; empty for any other text.
QString CategoryId(const QString &name);

} // namespace furslp
