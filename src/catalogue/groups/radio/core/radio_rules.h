#pragma once

// The radio-electronics form's hidden marks, ticked by the form: the card row follows them.
namespace radio {

// The hidden box the form ticks while the variable characteristic's box is open.
inline constexpr const char *kPeremenOpen = "ckPeremenOpen";
// The hidden box the form ticks while the kind is the own-kind entry: the own kind's column follows it.
inline constexpr const char *kOwnKindChosen = "ckOwnKind";

} // namespace radio
