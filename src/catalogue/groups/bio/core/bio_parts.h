#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the dietary-supplement descriptor, each in its own file.
void AddBioEditor(nk::CardDescriptor &d);      // editor fields, card columns, checks, card kinds
void AddBioSettings(nk::CardDescriptor &d);    // settings keys and the settings tab
void AddBioTable(nk::CardDescriptor &d);       // the card table's layouts and rules
void AddBioServices(nk::CardDescriptor &d);    // what the main and national-system windows ask
void AddBioHeadings(nk::CardDescriptor &d);    // TN VED groups, codes, categories, name, tree
void AddBioFeeds(nk::CardDescriptor &d);       // feeds and requests
void AddBioOwnCards(nk::CardDescriptor &d);    // own cards, one card, details and the GTIN base
void AddBioPublication(nk::CardDescriptor &d); // signing and publication
void AddBioWorkbooks(nk::CardDescriptor &d);   // the card table in workbooks
// After the others: the editor's heading list from the reference tree.
void AddBioHeadingList(nk::CardDescriptor &d);
