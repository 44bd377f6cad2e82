/*
 * Builds two ready lists of per-call catalogue policies; a call missing from a list gets no entry,
 * so nothing here sets its token or keep-alive.
 */
#include "catalogue/core/common_card_calls.h"

// The policies name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace nk {

NkCallPolicies FeedKeepAliveCalls()
{
    // SendCardFeed names no auth and keeps the default.
    return {
        {.call = NkCall::SendCardFeed, .keepAlive = 300},
        {.call = NkCall::SendFeed, .auth = NkAuth::Bearer, .keepAlive = 120},
    };
}

NkCallPolicies TokenAlwaysCalls()
{
    return {
        {.call = NkCall::SendCardFeed, .auth = NkAuth::BearerPlusKey},
        {.call = NkCall::NewGtins, .auth = NkAuth::BearerPlusKey},
        {.call = NkCall::AvailableGtins, .auth = NkAuth::Bearer},
        {.call = NkCall::ProductDocuments, .auth = NkAuth::Bearer},
    };
}

} // namespace nk
