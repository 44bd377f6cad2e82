#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the antiseptic descriptor, each in its own file.
void AddAntisepticEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddAntisepticSettings(nk::CardDescriptor &d); // settings keys and the settings tab
void AddAntisepticTable(nk::CardDescriptor &d);    // the card table's layouts and rules, workbooks
void AddAntisepticServices(nk::CardDescriptor &d); // what the main and national-system windows ask
void AddAntisepticHeadings(nk::CardDescriptor &d); // headings, codes, kinds, categories, name, tree
void AddAntisepticFeeds(nk::CardDescriptor &d);    // feeds and requests
void AddAntisepticOwnCards(nk::CardDescriptor &d); // own cards, one card, details and the GTIN base
