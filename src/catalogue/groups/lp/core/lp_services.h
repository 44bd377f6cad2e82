#pragma once
#include "catalogue/core/card_descriptor.h"

// What the main window and the national-system window ask of the clothing-and-linen group:
// header titles, the GTIN list's rows and the TN VED reference.
void AddLpServices(nk::CardDescriptor &d);

// The GTIN list's row texts of the group's cards in a product/info or product/search reply.
bool LpGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins);

namespace lp {
// The order grid's first titles, shared with the first-layer clothing form: number, GTIN, name,
// brand, kind, article and colour.
QStringList ClothingOrderGridHead();
} // namespace lp
