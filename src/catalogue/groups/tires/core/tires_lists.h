#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The tyres group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &TiresListFiles();

namespace tires {

// The one TN VED group every tyre card is of.
inline constexpr int kTiresHeading = 4011;
// The entry of the load-index, speed, season and ratio lists that is no class.
QString Unclassified(); // "НЕ КЛАССИФИЦИРОВАНО"

// The lines of one list file by its base name ("brands").
QStringList List(const char *name);

QStringList Speeds();        // 47 speed categories, by speed, then the symbols without one
QStringList LoadIndexes();   // "НЕ КЛАССИФИЦИРОВАНО", then "0: (45 кг)" to "279: (> 135 тн)"
QStringList Brands();        // 88, "Без товарного знака" last
QStringList Models();        // a few tyre models, by brand in the brands' order; others are typed
QStringList Ratios();        // 24 height-to-width ratios
QStringList TnvedCodes();    // the 8 offered codes, "4011100003: ..."
QStringList Categories();    // the empty entry, then the 9 categories
QStringList Constructions(); // "ДИАГОНАЛЬНЫЙ (D)", ..., "НЕ КЛАССИФИЦИРОВАНО"
QStringList Seasons();
QStringList Sealings();

// The catalogue's category id of a category name as a decimal text; empty for a name it
// doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The reference tree: 15 nodes, a tab per level, then "code: description".
QStringList TnvedTree();
// Whether the first ten characters of `code` stand in a node of the tree below its first.
bool InTnvedTree(const QString &code);

} // namespace tires
