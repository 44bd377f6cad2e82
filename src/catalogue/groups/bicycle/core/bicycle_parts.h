#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the bicycle descriptor, each in its own file.
void AddBicycleEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddBicycleSettings(nk::CardDescriptor &d); // settings keys, the settings tab and the card table
void AddBicycleHeadings(nk::CardDescriptor &d); // the groups, their lists, the name and the tree
void AddBicycleFeeds(nk::CardDescriptor &d);    // feeds and their sending
void AddBicycleTools(nk::CardDescriptor &d);    // the card table's tools "1" and "2" (after the headings)
void AddBicycleServices(nk::CardDescriptor &d); // own cards, card rows, the GTIN base, other windows
