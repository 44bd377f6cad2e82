// Readers of the groups' tab-separated word lists, the same for every group that has them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace nk {

// The second column of the lines whose first column is `key`, in order.
QStringList SecondColumnsOf(const QStringList &lines, const QString &key);
// The second column by the first; a later line wins over an earlier one of the same key.
QHash<QString, QString> SecondColumnByFirst(const QStringList &lines);
// A product group's number as a list key: its four digits, empty for any other number.
QString FourDigitGroupKey(int group);
// The second column by the first; the first line of a key wins over a later one.
QHash<QString, QString> FirstSecondColumnByFirst(const QStringList &lines);

} // namespace nk
