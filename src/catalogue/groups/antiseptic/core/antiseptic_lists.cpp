#include "catalogue/groups/antiseptic/core/antiseptic_lists.h"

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
    const int heading = code.left(4).toInt(&ok);
    return ok ? heading : kCosmetics;
}

QString CategoryId(const QString &name)
{
    // Read once: the feeds ask for every row of the table.
    static const QHash<QString, QString> ids = [] {
        QHash<QString, QString> byName;
        for (const QString &line : List("category_ids"))
            byName.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1, 1));
        return byName;
    }();
    return name.isEmpty() ? QString() : ids.value(name);
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

QStringList TnvedGroups()
{
    QStringList groups;
    for (const QString &line : TnvedTree())
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('\t')))
            groups << line;
    return groups;
}

} // namespace antiseptic
