#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QString>
#include <QStringList>

// The laptops-and-smartphones form's flows after the card: publication, package levels,
// workbooks, sets, the listed cards' details, the code-table fill and what the main and
// national-system windows ask of the group. The group keeps no GTIN base file.
void AddGadgetsFlows(nk::CardDescriptor &d);

// The order station's GTIN lines of a product-info answer as the gadgets form makes them: the
// group's cards (catalogue group 51) never archived, sixteen fields after the number and the
// GTIN; false when the answer has no readable, non-empty "results".
bool GadgetsGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
