#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The automotive-fluids group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &AutofluidsListFiles();

namespace autofluids {

// The four TN VED groups of the form's codes.
inline constexpr int kOils = 2710;
inline constexpr int kLubricants = 3403;
inline constexpr int kBrakeFluids = 3819;
inline constexpr int kAntifreezes = 3820;

// The excise list's entries: the motor oils' code and "not excisable".
inline constexpr char kExciseOils[] = "640: МОТОРНЫЕ МАСЛА ДЛЯ ДВИГАТЕЛЕЙ";
inline constexpr char kNotExcisable[] = "НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ";

// The lines of one list file by its base name ("grades").
QStringList List(const char *name);

// The seven code entries ("2710198200: ..."), in list order.
QStringList TnvedCodes();
// The four groups as numbers, in order.
QList<int> Groups();
// The group-dependent lists of a four-digit group; none for any other number.
QStringList OkpdCodes(int group);
QStringList Categories(int group);
QStringList Kinds(int group);
QStringList Purposes(int group);
// The kind and purpose a group's choice sets; empty for any other number.
QString DefaultKind(int group);
QString DefaultPurpose(int group);
// Brake fluids and antifreezes describe their class (G11 ...) instead of an oil's grade.
bool TakesAntifreezeClass(int group);
bool TakesAntifreezeClass(const QString &code);

// The ten grades of oils, with their subscript digits.
QStringList Grades();
// The antifreeze classes.
QStringList AntifreezeClasses();
// A grade as the table holds it: a form whose subscripts were lost to "?" (an older workbook)
// gives the grade it stands for; any other text is returned as it is.
QString GradeOf(const QString &text);
QStringList PackageTypes();
QStringList PackageMaterials();

// The catalogue's category id of a category name as a decimal text; empty for a name it
// doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The reference tree: 19 nodes, a tab per level, then "code: description".
QStringList TnvedTree();

} // namespace autofluids
