#pragma once
#include <QString>
#include <QStringList>

struct EmbeddedFileSet;
// The laptops-and-smartphones group's lists (lists/*.txt, compiled in).
const EmbeddedFileSet &GadgetsListFiles();

namespace gadgets {

// The catalogue's id of the group, a set's only attribute.
inline constexpr int kCatalogueGroupId = 51;

// The lines of one list file by its base name ("kinds").
QStringList List(const char *name);

// The six categories in the order of the category list ("Ноутбуки" first).
QStringList Categories();
// The catalogue's category id as a decimal text; empty for a name it doesn't know (exact).
QString CategoryId(const QString &name);
// The lists of a category, in list order; none for a name the lists don't hold (exact).
QStringList KindsOf(const QString &category);
QStringList TnvedCodesOf(const QString &category); // "8471300000: ..."
QStringList OkpdCodesOf(const QString &category);  // "26.20.11.110 ..."
// Whether a card of the category describes its processor, memory and screen (the phones don't).
bool HasProperties(const QString &category);
// The categories whose cards leave the processor, memory and screen out, and those that describe them.
QStringList CategoriesWithoutProperties();
QStringList CategoriesWithProperties();
// The 44 colours, "ЧЕРНЫЙ" among them.
QStringList Colours();
// The reference tree: 8 nodes, a tab per level, then "code: description".
QStringList TnvedTree();
// The category entry a code of the reference chooses: its own, else "Мобильные телефоны".
int TreeCategoryIndex(const QString &code);

} // namespace gadgets
