#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the chemistry descriptor, each in its own file.
void AddChemistryEditor(nk::CardDescriptor &d);      // editor fields, card columns, checks, card kinds
void AddChemistrySettings(nk::CardDescriptor &d);    // settings keys and the settings tab
void AddChemistryTable(nk::CardDescriptor &d);       // the card table's layouts and rules
void AddChemistryServices(nk::CardDescriptor &d);    // what the main and national-system windows ask
void AddChemistryHeadings(nk::CardDescriptor &d);    // TN VED groups, codes, categories, kinds, name, tree
void AddChemistryFeeds(nk::CardDescriptor &d);       // feeds and requests
void AddChemistryOwnCards(nk::CardDescriptor &d);    // own cards, one card, details and the GTIN base
void AddChemistryPublication(nk::CardDescriptor &d); // signing and publication
// After the others: the editor's group list.
void AddChemistryHeadingList(nk::CardDescriptor &d);
