#include "catalogue/groups/chemistry/core/chemistry_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace chemistry {

namespace {

// The second column of the tab-separated lines whose first column is `key`, in order.
QStringList ChemistryValuesOf(const char *list, const QString &key)
{
    if (key.isEmpty())
        return {};
    return nk::SecondColumnsOf(List(list), key);
}

} // namespace

QStringList List(const char *name)
{
    return EmbeddedLines(ChemistryListFiles(), QLatin1StringView(name));
}

QStringList TnvedGroups()
{
    return List("tnved_groups");
}

QStringList TnvedCodes(int group)
{
    return ChemistryValuesOf("tnved_codes", nk::FourDigitGroupKey(group));
}

QStringList GroupCategories(int group)
{
    return ChemistryValuesOf("group_categories", nk::FourDigitGroupKey(group));
}

QStringList CodeCategories(const QString &codeText)
{
    const QString code = codeText.left(10);
    if (code.size() < 4)
        return {};
    // A listed code has its own; "3401*" stands for every other code of 3401.
    const QStringList own = code.size() == 10 ? ChemistryValuesOf("code_categories", code) : QStringList();
    return own.isEmpty() ? ChemistryValuesOf("code_categories", code.left(4) + QLatin1Char('*')) : own;
}

QString OwnKindEntry()
{
    return QStringLiteral("Добавьте вид товара самостоятельно");
}

QStringList KindsOfCategory(const QString &category)
{
    const QString list = ChemistryValuesOf("kind_categories", category).value(0);
    const QStringList kinds = ChemistryValuesOf("kinds", list);
    return kinds.isEmpty() ? QStringList{OwnKindEntry()} : kinds;
}

QStringList KindCategories()
{
    QStringList names;
    for (const QString &line : List("kind_categories"))
        names << line.section(QLatin1Char('\t'), 0, 0);
    return names;
}

QStringList AllKinds()
{
    QStringList kinds;
    for (const QString &line : List("kinds"))
        kinds << line.section(QLatin1Char('\t'), 1);
    return kinds;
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

} // namespace chemistry
