#pragma once
#include <QString>

class CardForm;

namespace nk {

// True when the card form of the caption is part of the program.
bool CardFormBuilt(const QString &caption);
// The card form of the caption; nullptr while it is not built (or not made yet).
CardForm *CardFormOfCaption(const QString &caption);

} // namespace nk
