#pragma once
#include <QString>
#include <QStringList>

// The GTIN records of a product-search reply as the dietary-supplement form makes them: a
// running number, the GTIN and 17 quoted fields; false when the reply has no results.
bool BioGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
