/*
 * Supplies the card-kind names, joining the shared unit and set kinds with the two marketplace
 * ones in list order.
 */
#include "catalogue/groups/radio/core/radio_kinds.h"

#include "catalogue/core/common_card_kinds.h"

namespace radio {

QString SimCardKind()
{
    return QStringLiteral("Карточка ИМ");
}

QString SimSetCardKind()
{
    return QStringLiteral("Набор ИМ");
}

QStringList RadioCardKinds()
{
    return {nk::UnitCardKind(), nk::SetCardKind(), SimCardKind(), SimSetCardKind()};
}

} // namespace radio
