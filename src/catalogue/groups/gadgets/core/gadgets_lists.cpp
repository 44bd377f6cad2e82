/*
 * Serves the group's categories, kinds, codes, colours and reference tree out of text lists
 * compiled into the program. List fetches the lines of one file, and the category functions cut
 * them by column or pick the rows of one category. CategoryId keeps its table from the first call
 * on; the other functions that need a file ask for its lines at each call.
 */
#include "catalogue/groups/gadgets/core/gadgets_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace gadgets {

namespace {

// Every code the tree doesn't name otherwise is a mobile phone's.
constexpr int kGadgetsOtherCodeCategory = 4;

} // namespace

QStringList List(const char *name)
{
    return EmbeddedLines(GadgetsListFiles(), QLatin1StringView(name));
}

QStringList Categories()
{
    QStringList names;
    for (const QString &line : List("categories"))
        names << line.section(QLatin1Char('\t'), 0, 0);
    return names;
}

QString CategoryId(const QString &name)
{
    static const QHash<QString, QString> ids = nk::SecondColumnByFirst(List("categories"));
    return name.isEmpty() ? QString() : ids.value(name);
}

QStringList KindsOf(const QString &category)
{
    return nk::SecondColumnsOf(List("kinds"), category);
}

QStringList TnvedCodesOf(const QString &category)
{
    return nk::SecondColumnsOf(List("tnved_codes"), category);
}

QStringList OkpdCodesOf(const QString &category)
{
    return nk::SecondColumnsOf(List("okpd_codes"), category);
}

QStringList CategoriesWithoutProperties()
{
    return {QStringLiteral("Мобильные телефоны"), QStringLiteral("Стационарные сотовые телефоны")};
}

QStringList CategoriesWithProperties()
{
    QStringList categories = Categories();
    for (const QString &phone : CategoriesWithoutProperties())
        categories.removeAll(phone);
    return categories;
}

// A name missing from the category list gives false, just as a phone category does, so false alone
// doesn't prove that the category exists.
bool HasProperties(const QString &category)
{
    return Categories().contains(category) && !CategoriesWithoutProperties().contains(category);
}

QStringList Colours()
{
    return List("colours");
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

int TreeCategoryIndex(const QString &code)
{
    // Only the first ten characters are looked up, so a whole tree line such as "8471300000: ..."
    // finds the same entry as its bare code.
    const QString own = nk::SecondColumnByFirst(List("tree_categories")).value(code.left(10));
    return own.isEmpty() ? kGadgetsOtherCodeCategory : own.toInt();
}

} // namespace gadgets
