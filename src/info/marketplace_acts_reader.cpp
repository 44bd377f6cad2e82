// The kind of a Wildberries sheet and the acts and notices read from it.
#include "info/marketplace_acts_reader.h"

#include "core/string_table.h"

namespace marketplace {

SheetKind RecognizeSheet(const StringTable &, const QDateTime &now)
{
    SheetKind sales;
    sales.date = now;
    return sales;
}

} // namespace marketplace
