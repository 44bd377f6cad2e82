#include "catalogue/core/group_services.h"

#include "catalogue/core/permit_table.h"

namespace nk {

const CardDescriptor *DescriptorOfCaption(const QString &caption)
{
    for (const CardDescriptor *d : AllDescriptors())
        if (d->caption == caption)
            return d;
    return nullptr;
}

QStringList CodeTableTitles(const QString &caption, const QList<int> &widths)
{
    const CardDescriptor *d = DescriptorOfCaption(caption);
    if (!d)
        return {};
    QStringList titles = d->services.codeTableTitles;
    for (int c = 0; c < titles.size(); ++c)
        if (c < widths.size() && widths[c] == -1)
            titles[c] = QString();
    return titles;
}

QStringList OrderGridTitles(const GroupServices &services, const QList<int> &widths)
{
    QStringList titles;
    for (int c = 0; c < services.orderGridTitles.size(); ++c) {
        const int width = c < widths.size() ? widths[c] : -1;
        bool shown = true;
        if (c >= services.orderGridWideFrom)
            shown = width > 10;
        else if (c >= services.orderGridShownFrom)
            shown = width != -1;
        titles << (shown ? services.orderGridTitles[c] : QString());
    }
    return titles;
}

bool FindInGroupTree(const QString &caption, const QString &text)
{
    const CardDescriptor *d = DescriptorOfCaption(caption);
    if (!d || !d->services.tnvedTree || text.isEmpty())
        return false;
    QStringList nodes = d->services.tnvedTree();
    for (QString &node : nodes) {
        qsizetype level = 0;
        while (level < node.size() && node[level] == QLatin1Char('\t'))
            ++level;
        node.remove(0, level);
    }
    return FindInTree(nodes, text);
}

} // namespace nk
