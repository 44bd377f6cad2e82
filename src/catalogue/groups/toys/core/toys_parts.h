#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the toys descriptor, each in its own file.
void AddToysEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds, the name
void AddToysSettings(nk::CardDescriptor &d); // settings keys, the settings tab, the card table's look
void AddToysFeeds(nk::CardDescriptor &d);    // feeds and the table's check before them
void AddToysServices(nk::CardDescriptor &d); // card rows, the GTIN base, the code fill, the other windows' asks

// The order station's GTIN lines of a product-info answer as the toys form makes them: the
// group's cards (catalogue group 27, headings 9503 and 9504) never archived, each line the
// number, the GTIN and fifteen quoted fields ending with the status and the card kind.
bool ToysGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
