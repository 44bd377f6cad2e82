/*
 * Maps a refused field's control name, matched exactly and case-sensitively, to its placeholder;
 * other names give a null string.
 */
#include "catalogue/groups/gadgets/core/gadgets_check.h"

namespace gadgets {

QString FilledAfterRefusal(const QString &field)
{
    if (field == QLatin1String("ACcbBrand"))
        return QStringLiteral("Без товарного знака");
    if (field == QLatin1String("edFNN") || field == QLatin1String("edRRPP"))
        return QStringLiteral("ОТСУТСТВУЕТ");
    return {};
}

} // namespace gadgets
