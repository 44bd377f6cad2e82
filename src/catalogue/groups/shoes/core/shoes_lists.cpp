/*
 * Serves the footwear lists from text compiled into the program. List reads one embedded file by
 * name; the other functions return its lines whole or pick tab-separated fields out of them.
 * Nothing is cached here, so a call asks for the lines again. Lookups scan from the top, so the
 * first match wins, and a miss gives an empty result, not an error.
 */
#include "catalogue/groups/shoes/core/shoes_lists.h"

#include "core/embedded_files.h"

namespace shoes {

QStringList List(const char *name)
{
    return EmbeddedLines(ShoesListFiles(), QLatin1StringView(name));
}

QStringList Headings()
{
    return List("headings");
}
QStringList Kinds()
{
    return List("kinds");
}
QStringList Colours()
{
    return List("colours");
}
QStringList Sizes()
{
    return List("sizes");
}
QStringList RefusalReasons()
{
    return List("refusal_reasons");
}

QStringList Categories()
{
    QStringList names{QString()};
    for (const QString &line : List("category_ids"))
        names << line.section(QLatin1Char('\t'), 0, 0);
    return names;
}

QString CategoryId(const QString &name)
{
    // The empty entry that Categories() puts first has no id.
    if (name.isEmpty())
        return {};
    for (const QString &line : List("category_ids"))
        if (line.section(QLatin1Char('\t'), 0, 0) == name)
            return line.section(QLatin1Char('\t'), 1, 1);
    return {};
}

QStringList TnvedCodes(int heading)
{
    const QString head = QString::number(heading);
    QStringList codes;
    // Only a four-digit heading may go on, because the test below is by prefix: 64 would match the
    // codes of several groups.
    if (head.size() != 4)
        return codes;
    for (const QString &line : List("tnved_codes"))
        if (line.startsWith(head))
            codes << line;
    return codes;
}

QString DefaultKind(int heading)
{
    const QString head = QString::number(heading);
    for (const QString &line : List("group_defaults"))
        if (line.section(QLatin1Char('\t'), 0, 0) == head)
            return line.section(QLatin1Char('\t'), 1, 1);
    return {};
}

QStringList TnvedTree()
{
    return List("tnved_tree");
}

QString TreeNodeOf(const QString &code)
{
    // A whole list entry works as well as a bare code: "6401100000: ..." is cut to "6401100000".
    const QString wanted = code.trimmed().left(10);
    if (wanted.isEmpty())
        return {};
    const QStringList tree = TnvedTree();
    for (qsizetype i = 1; i < tree.size(); ++i) {
        const QString node = tree[i].trimmed();
        // The digits may stand anywhere in the node's text, so a shorter code gives the first node
        // in tree order that contains it.
        if (node.contains(wanted))
            return node;
    }
    return {};
}

bool InTnvedTree(const QString &code)
{
    return !TreeNodeOf(code).isEmpty();
}

} // namespace shoes
