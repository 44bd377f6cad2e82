/*
 * Serves the group's embedded text lists, as whole lists or cut down by group, category or code.
 * The plain getters only name a list for List; the filtering ones split its tab-separated lines,
 * key first, or match the start of a code. Kinds rest on two readers: KindCategories tells which
 * categories have a list of their own, and KindsOfCategory uses it to choose between that list and
 * the general one.
 */
#include "catalogue/groups/lp3v/core/lp3v_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace lp3v {

QStringList List(const char *name)
{
    return EmbeddedLines(Lp3vListFiles(), QLatin1StringView(name));
}

QStringList Headings()
{
    return List("headings");
}
QStringList Colours()
{
    return List("colours");
}
QStringList ColourBox()
{
    return List("colour_box");
}
QStringList SizeTypes()
{
    return List("size_types");
}
QStringList Genders()
{
    return List("genders");
}
QStringList Regulations()
{
    return List("regulations");
}
QStringList ConsumerAges()
{
    return List("consumer_ages");
}
QStringList Heights()
{
    return List("heights");
}

// The group is compared as text with the first column, and the rest of the line, further tabs
// included, is the category.
QStringList GroupCategories(int group)
{
    const QString head = QString::number(group);
    QStringList categories;
    for (const QString &line : List("group_categories"))
        if (line.section(QLatin1Char('\t'), 0, 0) == head)
            categories << line.section(QLatin1Char('\t'), 1);
    return categories;
}

QStringList AllGroupCategories()
{
    QStringList categories;
    for (const QString &line : List("group_categories")) {
        const QString category = line.section(QLatin1Char('\t'), 1);
        if (!categories.contains(category))
            categories << category;
    }
    return categories;
}

// Rows with an empty first column hold the general kinds, so they name no category here.
QStringList KindCategories()
{
    QStringList categories;
    for (const QString &line : List("kinds")) {
        const QString category = line.section(QLatin1Char('\t'), 0, 0);
        if (!category.isEmpty() && !categories.contains(category))
            categories << category;
    }
    return categories;
}

QStringList KindsOfCategory(const QString &category)
{
    // The general list is the one of the empty category.
    const QString wanted = KindCategories().contains(category) ? category : QString();
    QStringList kinds;
    for (const QString &line : List("kinds"))
        if (line.section(QLatin1Char('\t'), 0, 0) == wanted)
            kinds << line.section(QLatin1Char('\t'), 1);
    return kinds;
}

// Codes are matched by prefix, so the length check matters: 61 would otherwise collect the codes
// of 6107 and 6111 alike.
QStringList TnvedCodes(int group)
{
    const QString head = QString::number(group);
    QStringList codes;
    if (head.size() != 4)
        return codes;
    for (const QString &line : List("tnved_codes"))
        if (line.startsWith(head))
            codes << line;
    return codes;
}

QString CategoryId(const QString &name)
{
    // Read once: the pre-send check asks for every row of the table.
    static const QHash<QString, QString> ids = nk::FirstSecondColumnByFirst(List("category_ids"));
    return name.isEmpty() ? QString() : ids.value(name);
}

// Only the first ten characters count, so a whole entry such as "6111209000: ..." matches.
// Anything else, a half-typed code included, gets the second category; the caller checks for 6111
// first.
QString ChildrenCategoryOfCode(const QString &code)
{
    static const QStringList clothing = {QStringLiteral("6111209000"), QStringLiteral("6111309000"),
                                         QStringLiteral("6111901900"), QStringLiteral("6111909000")};
    return clothing.contains(code.left(10)) ? QStringLiteral("Одежда для детей от 0 до 3 лет")
                                            : QStringLiteral("Предметы одежды для детей от 0 до 3 лет");
}

} // namespace lp3v
