#pragma once
#include <QString>

class StringTable;

namespace antiseptic {

// The card table's first check before it is sent: every data row's group (column 0, trimmed)
// is 3304 or 3808. The refusal naming the first row that isn't; empty when every row is.
QString TableGroupRefusal(const StringTable &table);

} // namespace antiseptic
