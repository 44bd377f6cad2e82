#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The bicycle group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &BicycleListFiles();

namespace bicycle {

// The four TN VED groups of the form.
inline constexpr int kMotorBikes = 8711;
inline constexpr int kBikes = 8712;
inline constexpr int kFrames = 8714;
inline constexpr int kToyBikes = 9503;

// The lines of one list file by its base name ("groups").
QStringList List(const char *name);

// The four group entries ("8712: Велосипеды ..."), in list order.
QStringList GroupEntries();
QList<int> Groups();
// The code entries ("8712003000: ...") of a group; none for any other number.
QStringList TnvedCodes(int group);
// Every code entry of the form, the groups in order.
QStringList AllTnvedCodes();
// The categories of a group in list order; none for any other number.
QStringList Categories(int group);
// The kinds a category offers: the motor kinds, the frame kinds, else the bicycle kinds.
QStringList KindsOfCategory(const QString &category);
// The kind lists by their key ("motor", "frame", "bicycle").
QStringList Kinds(const char *key);
// The fixed entries of a listed field of the editor ("cbRama", "acbTormoz", ...).
QStringList FieldEntries(const char *control);
// "2000" to "2040", then "НЕ КЛАССИФИЦИРОВАНО".
QStringList ModelYears();

// The catalogue's category id of a category name as a decimal text; empty for a name it
// doesn't know (exact, case-sensitive).
QString CategoryId(const QString &name);

// The reference tree: a tab per level, then "code: description".
QStringList TnvedTree();

} // namespace bicycle
