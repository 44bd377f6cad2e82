#pragma once
#include "catalogue/core/card_editor_rules.h"

namespace furslp {

// The editor's check as far as the ten-digit code: a unit's steps before it, then a code of
// fewer than ten characters (trimmed) refused. Nothing asked (CardAsk::None) when the code is
// long enough or empty (the engine's check then goes on from the start).
nk::CardCheck ShortCodeCheck(const nk::EditorValues &values);

} // namespace furslp
