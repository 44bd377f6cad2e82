/*
 * Supplies the choices the tyre editor offers and two look-ups over the catalogue's names and
 * codes. The longer lists are read by base name from the compiled-in files through List; the short
 * ones are written out here. Nothing is kept between calls, so each look-up asks List for its
 * lines again.
 */
#include "catalogue/groups/tires/core/tires_lists.h"

#include "core/embedded_files.h"

namespace tires {

QString Unclassified()
{
    return QStringLiteral("НЕ КЛАССИФИЦИРОВАНО");
}

QStringList List(const char *name)
{
    return EmbeddedLines(TiresListFiles(), QLatin1StringView(name));
}

QStringList Speeds()
{
    return List("speeds");
}
QStringList LoadIndexes()
{
    return List("load_indexes");
}
QStringList Brands()
{
    return List("brands");
}
QStringList Models()
{
    return List("models");
}
QStringList Ratios()
{
    return List("ratios");
}
QStringList TnvedCodes()
{
    return List("tnved_codes");
}
QStringList TnvedTree()
{
    return List("tnved_tree");
}

QStringList Constructions()
{
    return {QStringLiteral("ДИАГОНАЛЬНЫЙ (D)"), QStringLiteral("ДИАГОНАЛЬНО ОПОЯСАННЫЙ (B)"),
            QStringLiteral("РАДИАЛЬНЫЙ (R)"), Unclassified()};
}

QStringList Seasons()
{
    return {QStringLiteral("ВСЕСЕЗОННЫЕ ШИНЫ"), QStringLiteral("ЛЕТНИЕ ШИНЫ"),
            QStringLiteral("НЕШИПОВАННЫЕ ЗИМНИЕ ШИНЫ"), QStringLiteral("ШИНА ЗИМНЯЯ ОШИПОВАННАЯ / ПОДЛЕЖАЩАЯ ОШИПОВКЕ"),
            Unclassified()};
}

QStringList Sealings()
{
    return {QStringLiteral("БЕСКАМЕРНЫЕ"), QStringLiteral("КАМЕРНЫЕ")};
}

QStringList Categories()
{
    // The empty entry comes first, so a card can be left without a category. Each line holds a
    // name, a tab and an id; only the name is shown.
    QStringList names{QString()};
    for (const QString &line : List("category_ids"))
        names << line.section(QLatin1Char('\t'), 0, 0);
    return names;
}

QString CategoryId(const QString &name)
{
    if (name.isEmpty())
        return {};
    for (const QString &line : List("category_ids"))
        if (line.section(QLatin1Char('\t'), 0, 0) == name)
            return line.section(QLatin1Char('\t'), 1, 1);
    return {};
}

bool InTnvedTree(const QString &code)
{
    const QString wanted = code.trimmed().left(10);
    // Every string contains the empty one, so without this test a blank code would count as found.
    if (wanted.isEmpty())
        return false;
    const QStringList tree = TnvedTree();
    // Starts at 1 to pass over the root node; a tree of one line or none gives false.
    for (qsizetype i = 1; i < tree.size(); ++i)
        if (tree[i].trimmed().contains(wanted))
            return true;
    return false;
}

} // namespace tires
