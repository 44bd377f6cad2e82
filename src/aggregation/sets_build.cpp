// Building the sets of the page "Наборы": item codes paired with the members of every set,
// the leftovers, the checks in the national system and the print list.
#include "aggregation/sets_page.h"

void SetsPage::sbNaborCodeClick() { }

void SetsPage::sbCreateNaborClick() { }

void SetsPage::NumberSets() { }
