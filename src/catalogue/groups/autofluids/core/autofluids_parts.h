#pragma once
#include "catalogue/core/card_descriptor.h"

// The shares of the automotive-fluids descriptor, each in its own file.
void AddAutofluidsEditor(nk::CardDescriptor &d);   // editor fields, card columns, checks, card kinds
void AddAutofluidsSettings(nk::CardDescriptor &d); // settings keys and the settings tab
void AddAutofluidsTable(nk::CardDescriptor &d);    // the card table's layouts and rules
void AddAutofluidsHeadings(nk::CardDescriptor &d); // the code's groups, their lists, the name and the tree
void AddAutofluidsFeeds(nk::CardDescriptor &d);    // feeds and requests
void AddAutofluidsOwnCards(nk::CardDescriptor &d); // own cards, one card, details and the GTIN base
void AddAutofluidsServices(nk::CardDescriptor &d); // what the main and national-system windows ask
