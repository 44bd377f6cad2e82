#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QString>
#include <QStringList>

// The radio-electronics form's flows after the card: publication, package levels, workbooks,
// sets, the listed cards' details and the GTIN base, the code-table fill and what the main
// and national-system windows ask of the group.
void AddRadioFlows(nk::CardDescriptor &d);

// The order station's GTIN lines of a product-info answer as the radio form makes them: the
// group's cards (catalogue group 28) never archived, sixteen fields after the number and the
// GTIN; false when the answer has no readable, non-empty "results".
bool RadioGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
