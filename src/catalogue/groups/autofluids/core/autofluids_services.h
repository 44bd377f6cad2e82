#pragma once
#include <QString>
#include <QStringList>

// The GTIN lines of a product-search reply as the automotive-fluids form makes them: a running
// number, the GTIN and 18 quoted fields, the group's cards only (catalogue group 43, one of the
// four TN VED groups, never archived); false when the reply has no results.
bool AutofluidsGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
