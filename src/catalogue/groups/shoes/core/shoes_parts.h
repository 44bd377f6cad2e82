#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the footwear descriptor, each in its own file.
void AddShoesFeeds(nk::CardDescriptor &d);    // feeds and the table's check before them
void AddShoesServices(nk::CardDescriptor &d); // own cards, card rows, the tree and the main window's asks
void AddShoesTools(nk::CardDescriptor &d);    // the card table's tools "1" and "2"
