// Call policies that several card groups set the same.
#pragma once

#include "services/catalogue_request.h"

namespace nk {

// One card's feed kept alive 300 seconds; a feed of several cards with the bearer token,
// kept alive 120 seconds.
NkCallPolicies FeedKeepAliveCalls();

// The token on every call: the producer's key goes beside it on the card table's feed and on
// new GTINs, and never with the available GTINs or the documents to sign.
NkCallPolicies TokenAlwaysCalls();

} // namespace nk
