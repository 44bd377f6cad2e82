#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the tyres descriptor, each in its own file.
void AddTiresEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddTiresSettings(nk::CardDescriptor &d); // settings keys, the name, the group and the tree
void AddTiresFeeds(nk::CardDescriptor &d);    // feeds and the table's check before them
void AddTiresServices(nk::CardDescriptor &d); // own cards, card rows, the GTIN base, the other windows' asks
void AddTiresTools(nk::CardDescriptor &d);    // the card table's tools "1" and "2"
