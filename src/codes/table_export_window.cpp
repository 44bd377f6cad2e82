// Saving the code table as code lists and workbooks, and reading workbooks back.
#include "app/markirovka.h"

void TMarkirovka::nSaveKMClick() {}
void TMarkirovka::sbSaveXlsxClick() {}
void TMarkirovka::nSaveCSVClick() { sbSaveXlsxClick(); }
void TMarkirovka::Excel1Click() {}
bool TMarkirovka::LoadXlsxIntoTable(const QString &) { return false; }
