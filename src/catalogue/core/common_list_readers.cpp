/*
 * Looks up values in lines split at tabs. Keys are compared exactly, including case and spaces,
 * and a line without a tab has an empty value.
 */
#include "catalogue/core/common_list_readers.h"

namespace nk {

QStringList SecondColumnsOf(const QStringList &lines, const QString &key)
{
    QStringList values;
    for (const QString &line : lines)
        if (line.section(QLatin1Char('\t'), 0, 0) == key)
            values << line.section(QLatin1Char('\t'), 1);
    return values;
}

QHash<QString, QString> SecondColumnByFirst(const QStringList &lines)
{
    QHash<QString, QString> byFirst;
    for (const QString &line : lines)
        byFirst.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1, 1));
    return byFirst;
}

QString FourDigitGroupKey(int group)
{
    const QString key = QString::number(group);
    // Nothing is padded: 6109 gives "6109", 950 gives an empty key.
    return key.size() == 4 ? key : QString();
}

QHash<QString, QString> FirstSecondColumnByFirst(const QStringList &lines)
{
    QHash<QString, QString> byFirst;
    for (const QString &line : lines) {
        const QString first = line.section(QLatin1Char('\t'), 0, 0);
        // QHash::insert replaces an existing value, so this test is what lets the first line win.
        if (!byFirst.contains(first))
            byFirst.insert(first, line.section(QLatin1Char('\t'), 1, 1));
    }
    return byFirst;
}

} // namespace nk
