#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The perfumery group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &PerfumeryListFiles();

namespace perfumery {

// The lines of one list file by its base name ("brands").
QStringList List(const char *name);

QStringList Brands();           // 1151: "Без товарного знака", then the brands in alphabetical order
QStringList PackageTypes();     // 97
QStringList PackageMaterials(); // 96
QStringList TnvedTree();        // 3 nodes, a tab per level
// The one TN VED group, "3303: Духи и туалетная вода", and its two codes.
QString TnvedGroup();
QStringList TnvedCodes();
// The perfume types; the first, "ДУХИ", is the only one coded as perfume.
QStringList PerfumeTypes();
// The ten-digit code entry a perfume type takes: "ДУХИ" the perfume's, any other the toilet water's.
QString CodeOfType(const QString &type);
QStringList Standards();   // the technical regulations, number and title
QStringList Genders();     // the target consumer's genders, "БЕЗ УКАЗАНИЯ ПОЛА" first
QStringList VolumeUnits(); // "---", "л", "мл"

} // namespace perfumery
