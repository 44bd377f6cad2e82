#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the radio-electronics descriptor, each in its own file.
void AddRadioEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddRadioSettings(nk::CardDescriptor &d); // settings keys, the settings tab and the card table
void AddRadioHeadings(nk::CardDescriptor &d); // the groups, their categories and lists, the name and the tree
void AddRadioFeeds(nk::CardDescriptor &d);    // feeds and their sending
void AddRadioServices(nk::CardDescriptor &d); // own cards and what the other windows ask
