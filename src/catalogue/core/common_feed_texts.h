// The feeds' refusals that several card groups word the same.
#pragma once

#include <QString>

namespace nk {

// A table row of a kind other than a unit or a technical card: %1 the row, %2 its kind.
QString UnitOrTechnicalOnlyRefusal();
// More cards than one request takes: %1 the most.
QString TooManyCardsInFeed();

} // namespace nk
