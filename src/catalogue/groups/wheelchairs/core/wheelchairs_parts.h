#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the medical-device descriptor, each in its own file.
void AddWheelchairsEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddWheelchairsSettings(nk::CardDescriptor &d); // settings keys, the settings tab and the card table
void AddWheelchairsHeadings(nk::CardDescriptor &d); // the groups, their lists, the name and the tree
void AddWheelchairsFeeds(nk::CardDescriptor &d);    // feeds and their sending
void AddWheelchairsServices(nk::CardDescriptor &d); // the main window's and the order station's, card rows, base file
