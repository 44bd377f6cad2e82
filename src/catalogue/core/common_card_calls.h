// Call policies that several card groups set the same.
#pragma once

#include "services/catalogue_request.h"

namespace nk {

// One card's feed kept alive 300 seconds; a feed of several cards with the bearer token,
// kept alive 120 seconds.
NkCallPolicies FeedKeepAliveCalls();

} // namespace nk
