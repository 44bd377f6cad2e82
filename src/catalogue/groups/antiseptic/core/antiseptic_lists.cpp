/*
 * Answers the group's lookups from text lists compiled into the program: List fetches a file's
 * lines by base name, and the other functions choose, index or filter them.
 */
#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"

#include "catalogue/core/common_list_readers.h"
#include "core/embedded_files.h"

#include <QHash>

namespace antiseptic {

QStringList List(const char *name)
{
    return EmbeddedLines(AntisepticListFiles(), QLatin1StringView(name));
}

QStringList KindsOf(int heading)
{
    if (heading == kCosmetics)
        return List("kinds_3304");
    if (heading == kDisinfectants)
        return List("kinds_3808");
    return {};
}

QStringList TnvedCodes()
{
    return List("tnved_codes");
}

int HeadingOfCode(const QString &code)
{
    bool ok = false;
    // "3808948000: ..." gives 3808. A shorter number is returned as it stands, so "33" gives 33,
    // for which KindsOf has no kinds.
    const int heading = code.left(4).toInt(&ok);
    return ok ? heading : kCosmetics;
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

QStringList TnvedGroups()
{
    QStringList groups;
    // Deeper nodes start with a tab, so only top-level lines pass, kept whole with their
    // descriptions.
    for (const QString &line : TnvedTree())
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('\t')))
            groups << line;
    return groups;
}

} // namespace antiseptic
