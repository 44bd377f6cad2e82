/*
 * Serves the bicycle form's fixed lists out of the embedded text files. Nearly every function goes
 * through List, which picks a file by its base name; the keyed files are then narrowed to the rows
 * of one group number or text key. Apart from the category ids, nothing is kept between calls, so
 * each call reads its list again.
 */
#include "catalogue/groups/bicycle/core/bicycle_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace bicycle {

QStringList List(const char *name)
{
    return EmbeddedLines(BicycleListFiles(), QLatin1StringView(name));
}

QStringList GroupEntries()
{
    return List("groups");
}

QList<int> Groups()
{
    return {kMotorBikes, kBikes, kFrames, kToyBikes};
}

QStringList TnvedCodes(int group)
{
    return nk::SecondColumnsOf(List("tnved_codes"), QString::number(group));
}

QStringList AllTnvedCodes()
{
    QStringList codes;
    for (int group : Groups())
        codes += TnvedCodes(group);
    return codes;
}

QStringList Categories(int group)
{
    return nk::SecondColumnsOf(List("group_categories"), QString::number(group));
}

QStringList Kinds(const char *key)
{
    return nk::SecondColumnsOf(List("kinds"), QString::fromLatin1(key));
}

// The motor categories are tested first, so a category listed under both 8711 and 8714 gets the
// motor kinds. An empty or unknown one falls through to the bicycle kinds.
QStringList KindsOfCategory(const QString &category)
{
    if (Categories(kMotorBikes).contains(category))
        return Kinds("motor");
    if (Categories(kFrames).contains(category))
        return Kinds("frame");
    return Kinds("bicycle");
}

QStringList FieldEntries(const char *control)
{
    return nk::SecondColumnsOf(List("field_lists"), QString::fromLatin1(control));
}

QStringList ModelYears()
{
    QStringList years;
    // Both ends count: 41 years, 42 entries with the closing text.
    for (int year = 2000; year <= 2040; ++year)
        years << QString::number(year);
    years << QStringLiteral("НЕ КЛАССИФИЦИРОВАНО");
    return years;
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

} // namespace bicycle
