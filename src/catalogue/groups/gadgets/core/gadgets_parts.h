#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the laptops-and-smartphones descriptor, each in its own file.
void AddGadgetsEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddGadgetsSettings(nk::CardDescriptor &d); // settings keys, the settings tab, the categories and the name
void AddGadgetsFeeds(nk::CardDescriptor &d);    // feeds and their sending
void AddGadgetsServices(nk::CardDescriptor &d); // own cards and the reference tree
