#pragma once
#include <QStringList>

class PageContext;

// A document's code list (EdoDocCodes lines: N;"code";;"name";"price";N) moved into the main
// code table, as the outgoing-УПД window and the document viewer both do it.
namespace edo {

// The table emptied (TableMode "CZ"), then one row per line: its number from 1, the code
// (entities decoded) cut to 31 characters with its tail beside it, the name (decoded), the
// price and the goods line; six titled columns fitted, the line column at least 70 pixels.
// The controls are left for the caller to refresh.
void FillCodeTable(PageContext &context, const QStringList &docCodes);

} // namespace edo
