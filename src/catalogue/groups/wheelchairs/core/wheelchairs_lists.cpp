/*
 * Answers questions about groups, codes, categories and sizes from text lists compiled into the
 * program. List reads one by base name, and most look-ups then pick the second column of the lines
 * that belong to a key, so a key has to be spelled as the list spells it. Groups supplies the
 * numbers that callers pass back to TnvedCodes and Categories.
 */
#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace wheelchairs {

QStringList List(const char *name)
{
    return EmbeddedLines(WheelchairsListFiles(), QLatin1StringView(name));
}

QStringList GroupEntries()
{
    return List("groups");
}

QList<int> Groups()
{
    // The number is the entry's first four characters: "4015: Одежда ..." gives 4015.
    QList<int> groups;
    for (const QString &entry : GroupEntries())
        groups << entry.left(4).toInt();
    return groups;
}

QStringList TnvedCodes(int group)
{
    return nk::SecondColumnsOf(List("tnved_codes"), QString::number(group));
}

QStringList Categories(int group)
{
    return nk::SecondColumnsOf(List("group_categories"), QString::number(group));
}

QStringList CodeCategories(const QString &code)
{
    const QString ten = code.left(10);
    const QStringList lines = List("code_categories");
    // The list is keyed by full codes and by bare groups: "4015120001: ..." is tried as
    // 4015120001, then as 4015.
    QStringList own = nk::SecondColumnsOf(lines, ten);
    if (!own.isEmpty() || ten.size() < 4)
        return own;
    return nk::SecondColumnsOf(lines, ten.left(4));
}

QStringList KindsOfCategory(const QString &category)
{
    return nk::SecondColumnsOf(List("kinds"), category);
}

QStringList KindCategories()
{
    QStringList categories;
    // A category takes a line for each of its kinds, so repeats are skipped and the first
    // occurrence sets the order.
    for (const QString &line : List("kinds")) {
        const QString category = line.section(QLatin1Char('\t'), 0, 0);
        if (!categories.contains(category))
            categories << category;
    }
    return categories;
}

QString CategoryId(const QString &name)
{
    // Read once: the feeds ask for every row of the table.
    static const QHash<QString, QString> ids = nk::SecondColumnByFirst(List("category_ids"));
    return name.isEmpty() ? QString() : ids.value(name);
}

QStringList TruCodes(const QString &category)
{
    return nk::SecondColumnsOf(List("tru_codes"), category);
}

QStringList Sizes(const QString &key)
{
    return nk::SecondColumnsOf(List("sizes"), key);
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

} // namespace wheelchairs
