/*
 * Serves the group's reference lists from text files compiled into the program. Every accessor
 * goes through List, which reads the named file's lines anew on each call; three of them then
 * filter or split those lines at the first tab. Only the category ids are kept in memory between
 * calls.
 */
#include "catalogue/groups/lp4v/core/lp4v_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace lp4v {

namespace {

// The lines of a "<entry index>\t<text>" list that belong to the entry.
QStringList Lp4vLinesOfEntry(const char *name, int entry)
{
    // The index is compared as text against the whole first column, so entry 1 does not pick up
    // lines of entry 10. An index without lines gives an empty list.
    const QString head = QString::number(entry);
    QStringList lines;
    for (const QString &line : List(name))
        if (line.section(QLatin1Char('\t'), 0, 0) == head)
            lines << line.section(QLatin1Char('\t'), 1);
    return lines;
}

} // namespace

QStringList List(const char *name)
{
    return EmbeddedLines(Lp4vListFiles(), QLatin1StringView(name));
}

QStringList Headings()
{
    return List("headings");
}
QStringList Colours()
{
    return List("colours");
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

QStringList GroupCategories(int entry)
{
    return Lp4vLinesOfEntry("group_categories", entry);
}

QStringList TnvedCodes(int entry)
{
    return Lp4vLinesOfEntry("tnved_codes", entry);
}

QStringList KindCategories()
{
    // Lines with an empty first column hold the clothing kinds and are skipped here; a repeated
    // category counts once, at its first place.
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
    // The clothing kinds are the list of the empty category.
    const QString wanted = KindCategories().contains(category) ? category : QString();
    QStringList kinds;
    for (const QString &line : List("kinds"))
        if (line.section(QLatin1Char('\t'), 0, 0) == wanted)
            kinds << line.section(QLatin1Char('\t'), 1);
    return kinds;
}

QString CategoryId(const QString &name)
{
    // The table is built on the first call and kept, which is sound because the list is compiled
    // in and cannot change while the program runs.
    static const QHash<QString, QString> ids = nk::FirstSecondColumnByFirst(List("category_ids"));
    return name.isEmpty() ? QString() : ids.value(name);
}

QStringList NoProtectionSignCodes()
{
    return List("no_protection_sign_codes");
}

} // namespace lp4v
