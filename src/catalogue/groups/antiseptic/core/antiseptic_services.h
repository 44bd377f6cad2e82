#pragma once
#include <QString>
#include <QStringList>

// The GTIN records of a product-search reply as the antiseptic form makes them: a running
// number, the GTIN, 17 quoted fields and the card kind; false when the reply has no results.
bool AntisepticGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
