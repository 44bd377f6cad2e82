// The cosmetics and household chemistry group: signing and publication.
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

void AddChemistryPublication(nk::CardDescriptor &d)
{
    // The signed documents are never logged.
    d.calls << NkCallPolicy{.call = NkCall::PublishSigned, .log = NkCallPolicy::Log::None};
}
