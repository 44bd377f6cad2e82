#pragma once
#include "catalogue/core/card_descriptor.h"

// The natural-fur descriptor's parts, each in a file of its own.
void AddFurslpFeeds(nk::CardDescriptor &d);    // both feeds and the sets
void AddFurslpSettings(nk::CardDescriptor &d); // the settings tab's keys and the name group
void AddFurslpServices(nk::CardDescriptor &d); // own cards, card rows, the GTIN base, the code-table fill
