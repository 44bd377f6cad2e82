#pragma once
#include <QString>
#include <QStringList>

// The GTIN records of a product-search reply as the perfumery form makes them: a running
// number, the GTIN and 12 fields, the INN and the TN VED group unquoted; false when the reply
// has no results.
bool PerfumeryGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
