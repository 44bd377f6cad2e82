/*
 * Answers from the embedded lists which categories a group has, and which kinds, codes,
 * characteristic types and units a category has. Each list is read through List() by its base
 * name, and its tab-separated lines are filtered by their leading cells. RadioHeadingRules walks
 * Groups() and Categories() and hands each category back to the other lookups, so a category must
 * be spelled alike in every list.
 */
#include "catalogue/groups/radio/core/radio_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace radio {

namespace {

// The third column of the lines of a category chosen under a group ("8539\tЧасти ...\t...").
QStringList RadioEntriesOf(const char *file, const QString &category, int group)
{
    const QString heading = QString::number(group);
    // Only the lamp parts are tied to the group; another category gathers its lines from all
    // groups.
    const bool byGroup = category == LampPartsCategory();
    QStringList entries;
    for (const QString &line : List(file)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        // The size test comes first, since at(1) and at(2) need the cells to exist.
        if (cells.size() < 3 || cells.at(1) != category || (byGroup && cells.at(0) != heading))
            continue;
        // A category's entry may stand under several groups; it is offered once, at its first
        // place.
        if (!entries.contains(cells.at(2)))
            entries << cells.at(2);
    }
    return entries;
}

} // namespace

QString LampPartsCategory()
{
    return QStringLiteral("Части ламп и осветительного оборудования");
}

QString RadioOwnKindEntry()
{
    return QStringLiteral("НЕТ В СПРАВОЧНИКЕ");
}

QString NoCharacteristic()
{
    return QStringLiteral("ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ");
}

QStringList List(const char *name)
{
    return EmbeddedLines(RadioListFiles(), QLatin1StringView(name));
}

QStringList GroupEntries()
{
    return List("groups");
}

QList<int> Groups()
{
    QList<int> groups;
    // "8504: Трансформаторы ..." gives 8504; an entry not starting with four digits would give 0.
    for (const QString &entry : GroupEntries())
        groups << entry.left(4).toInt();
    return groups;
}

QStringList Categories(int group)
{
    return nk::SecondColumnsOf(List("group_categories"), QString::number(group));
}

QStringList AllCategories()
{
    QStringList categories;
    for (const QString &line : List("group_categories")) {
        const QString category = line.section(QLatin1Char('\t'), 1);
        if (!categories.contains(category))
            categories << category;
    }
    return categories;
}

QStringList KindsOfCategory(const QString &category)
{
    return nk::SecondColumnsOf(List("kinds"), category);
}

QStringList TnvedCodes(const QString &category, int group)
{
    return RadioEntriesOf("tnved_codes", category, group);
}

QStringList Okpd2Codes(const QString &category, int group)
{
    return RadioEntriesOf("okpd2_codes", category, group);
}

QStringList CharacteristicTypes(const QString &category)
{
    return nk::SecondColumnsOf(List("characteristic_types"), category);
}

QStringList CharacteristicUnits(const QString &category)
{
    return nk::SecondColumnsOf(List("characteristic_units"), category);
}

// Follows the chosen type, unlike CharacteristicUnits, which follows the category.
QStringList UnitsOfType(const QString &type)
{
    if (type == QStringLiteral("КОЛИЧЕСТВО"))
        return {QStringLiteral("шт")};
    if (type == QStringLiteral("ДЛИНА"))
        return {QStringLiteral("мм"), QStringLiteral("м")};
    if (type == QStringLiteral("МАССА"))
        return {QStringLiteral("г"), QStringLiteral("кг")};
    // The match is exact: "ОБЪЕМ" without Ё gets no units.
    if (type == QStringLiteral("ОБЪЁМ"))
        return {QStringLiteral("мл"), QStringLiteral("л")};
    return {};
}

QString CategoryId(const QString &name)
{
    // Read once: the feeds ask for every row of the table.
    static const QHash<QString, QString> ids = nk::SecondColumnByFirst(List("category_ids"));
    // An unknown name gives an empty text too, the hash's default value.
    return name.isEmpty() ? QString() : ids.value(name);
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

} // namespace radio
