#pragma once
#include "catalogue/core/card_descriptor.h"

// The protective-clothing descriptor's parts, each in a file of its own.
void AddLp4vHeadings(nk::CardDescriptor &d); // groups, codes, categories, kinds, card kinds, name
void AddLp4vFeeds(nk::CardDescriptor &d);
void AddLp4vSettings(nk::CardDescriptor &d);
void AddLp4vOwnCards(nk::CardDescriptor &d);
void AddLp4vServices(nk::CardDescriptor &d);

// The GTIN list's row texts of the group's cards in a product/info or product/search reply.
// Only protective equipment but for its listed codes; without the participant's settings.
bool Lp4vGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);
// The same, every record of the group kept while the participant's [INN] "ControlNK" is set.
bool Lp4vGtinRowsOfInn(const QString &inn, const QString &reply, bool onlyPublished, QStringList &rows,
                       QStringList &gtins);
