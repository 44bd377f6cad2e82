#pragma once
#include <QString>

// The group's own step after its card check refused a card.
namespace gadgets {

// What a refused check step writes into its field: a brand left empty becomes "Без товарного
// знака", ФНН and РРП "ОТСУТСТВУЕТ"; empty for any other field.
QString FilledAfterRefusal(const QString &field);

} // namespace gadgets
