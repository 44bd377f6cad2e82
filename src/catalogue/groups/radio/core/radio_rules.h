#pragma once
#include "catalogue/core/card_descriptor.h"

// The radio-electronics group's own tests of a card.
namespace radio {

// The hidden box the form ticks while the variable characteristic's box is open.
inline constexpr const char *kPeremenOpen = "ckPeremenOpen";
// The hidden box the form ticks while the kind is the own-kind entry: the own kind's column follows it.
inline constexpr const char *kOwnKindChosen = "ckOwnKind";

// The OKPD2 code in its form: points at its 3rd, 6th and 9th characters ("27.40.39.11" passes,
// "27.40.39" does not).
bool OkpdInForm(const nk::CardDescriptor &d, const QHash<QString, QString> &values);
bool OkpdTextInForm(const QString &okpd);

} // namespace radio
