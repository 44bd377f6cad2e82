#pragma once
#include "catalogue/core/card_descriptor.h"

// The first-layer clothing descriptor's parts, each in a file of its own.
void AddLp3vHeadings(nk::CardDescriptor &d); // groups, codes, categories, kinds, card kinds, name
void AddLp3vFeeds(nk::CardDescriptor &d);
void AddLp3vSettings(nk::CardDescriptor &d);
void AddLp3vOwnCards(nk::CardDescriptor &d);
void AddLp3vServices(nk::CardDescriptor &d);
void AddLp3vTools(nk::CardDescriptor &d); // the order tools "1" and "2"

// The GTIN list's row texts of the group's cards in a product/info or product/search reply.
bool Lp3vGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
