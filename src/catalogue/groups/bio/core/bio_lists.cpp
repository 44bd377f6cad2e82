/*
 * Turns text lists compiled into the program into the choices a card offers. A group number
 * becomes a four-digit key, which selects code lines by prefix and categories by first column; a
 * category's name then selects its product types. Countries come from the shared classifier
 * instead. Only the category ids are held here between calls.
 */
#include "catalogue/groups/bio/core/bio_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"
#include "core/oksm_countries.h"

#include <QHash>

namespace bio {

namespace {

// The second column of the tab-separated lines whose first column is `key`, in order.
QStringList BioValuesOf(const char *list, const QString &key)
{
    return nk::SecondColumnsOf(List(list), key);
}

} // namespace

QStringList List(const char *name)
{
    return EmbeddedLines(BioListFiles(), QLatin1StringView(name));
}

QStringList TnvedGroups()
{
    // Top-level lines of the tree carry no leading tab, so the groups keep the tree's order and
    // wording.
    QStringList groups;
    for (const QString &line : TnvedTree())
        if (!line.startsWith(QLatin1Char('\t')))
            groups << line;
    return groups;
}

QStringList TnvedCodes(int group)
{
    const QString head = nk::FourDigitGroupKey(group);
    QStringList codes;
    // Every string starts with an empty one, so without this exit a number that is no group would
    // return the whole code list.
    if (head.isEmpty())
        return codes;
    for (const QString &line : List("tnved_codes"))
        if (line.startsWith(head))
            codes << line;
    return codes;
}

QStringList TnvedCategories(int group)
{
    const QString head = nk::FourDigitGroupKey(group);
    return head.isEmpty() ? QStringList() : BioValuesOf("categories", head);
}

QStringList ProductTypes(const QString &category)
{
    const QStringList types = category.isEmpty() ? QStringList() : BioValuesOf("product_types", category);
    // Covers both an empty category and one without product types, so callers can take the first
    // entry unchecked.
    return types.isEmpty() ? QStringList{QStringLiteral(" ")} : types;
}

QStringList PackageTypes()
{
    return List("package_types");
}

QStringList PackageMaterials()
{
    return List("package_materials");
}

QStringList Countries()
{
    return OksmCountryItems();
}

QString CategoryId(const QString &name)
{
    // Read once: the feeds ask for every row of the table.
    static const QHash<QString, QString> ids = nk::SecondColumnByFirst(List("category_ids"));
    return name.isEmpty() ? QString() : ids.value(name);
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

} // namespace bio
