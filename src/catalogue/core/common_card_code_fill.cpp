/*
 * Maps catalogue attribute ids to work table columns.
 */
#include "catalogue/core/common_card_code_fill.h"

namespace nk {

QList<FillAttrColumn> CodeFillParticipantAndPermitColumns()
{
    // The documents go in the middle so the list runs in column order, 18 to 29; each takes two
    // columns.
    return QList<FillAttrColumn>{FillValue(3959, 18), FillValue(2503, 19), FillValue(2482, 20), FillValue(13797, 21)}
           + CodeFillPermitDocuments() + QList<FillAttrColumn>{FillValue(2478, 28), FillValue(13836, 29)};
}

QList<FillAttrColumn> CodeFillPermitDocuments()
{
    return {FillDocument(23561, 22, QStringLiteral("Дата СС")), FillDocument(23557, 24, QStringLiteral("Дата ДС")),
            FillDocument(23765, 26, QStringLiteral("Дата СГР"))};
}

} // namespace nk
