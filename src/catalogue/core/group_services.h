#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QString>
#include <QStringList>

// What the main window asks of the group its selector names, without a window.
namespace nk {

// The titles the group writes over the code table's header: one per column from 0, a null
// string where a hidden column (width -1 in `widths`) keeps its title. Empty without a
// built group.
QStringList CodeTableTitles(const QString &caption, const QList<int> &widths);

// Which columns of the national-system window's GTIN-list grid the group titles, by the
// columns' widths (-1 hidden): the title, or a null string where the column keeps its own.
QStringList OrderGridTitles(const GroupServices &services, const QList<int> &widths);

// Whether a node of the caption's TN VED reference, from the second node on, contains the
// text (case kept; an empty text is found nowhere). False for a caption without a reference.
bool FindInGroupTree(const QString &caption, const QString &text);

} // namespace nk
