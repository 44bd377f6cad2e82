#pragma once
#include <QString>
#include <QStringList>

// The GTIN lines of a product-search reply as the chemistry form makes them: a running number,
// the GTIN and 15 quoted fields, the group's published-or-drafted cards only (catalogue group 35,
// one of the eight TN VED groups, never archived); false when the reply has no results.
bool ChemistryGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
