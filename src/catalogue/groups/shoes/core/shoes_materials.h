#pragma once
#include <QString>
#include <QStringList>

// The footwear form's materials file: every material text ever stored is a section of
// `ShoesMatter.ini` beside the program whose key "Matter" holds the same text, and the
// section names, in file order, are what the three material boxes offer.
namespace shoes {

// The file's path beside the program.
QString MaterialsFile();

// The name a material is stored under: the text itself, or, for a text the file's lines
// can't hold as a section name (a bracket, a line break, a character outside the file's code
// page, blanks around it, a leading ";"), a coded name that reads back as the text.
QString MaterialSection(const QString &text);
// The material a section name stands for.
QString MaterialOfSection(const QString &section);

// Stores the texts whose trimmed form is not empty, as typed; the file is made when missing.
// Raises EIniFileException (which file and why, in the user's words) when it can't be written.
void StoreMaterials(const QStringList &texts);
// The stored materials in file order; none when the file is missing.
QStringList StoredMaterials();
// Whether the file exists beside the program.
bool MaterialsFileExists();

} // namespace shoes
