#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the perfumery descriptor, each in its own file.
void AddPerfumeryEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddPerfumerySettings(nk::CardDescriptor &d); // settings keys and the settings tab
void AddPerfumeryTable(nk::CardDescriptor &d);    // the card table's layouts and workbooks
void AddPerfumeryHeadings(nk::CardDescriptor &d); // the one TN VED group, its codes, the name, the tree
void AddPerfumeryFeeds(nk::CardDescriptor &d);    // feeds and requests
void AddPerfumeryOwnCards(nk::CardDescriptor &d); // own cards, one card by GTIN
void AddPerfumeryServices(nk::CardDescriptor &d); // what the main and national-system windows ask
