// Sorting the code table by a column, the duplicate walk and the text search.
#include "app/markirovka.h"

void TMarkirovka::sgKodZMouseUp(int) {}
void TMarkirovka::SortKode(StringGrid *, int, bool, int &) {}
void TMarkirovka::nDubleClickClick() {}
void TMarkirovka::sbSearchClick() {}
