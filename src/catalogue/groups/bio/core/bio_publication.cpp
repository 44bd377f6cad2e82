// The dietary-supplement group: signing and publication.
#include "catalogue/groups/bio/core/bio_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

void AddBioPublication(nk::CardDescriptor &d)
{
    using L = NkCallPolicy::Log;
    // The documents always go with the token, never the producer's key, and their bodies are
    // logged after "Document: "; the one card's request is logged whole, the signed documents
    // never.
    d.calls << NkCallPolicy{.call = NkCall::ProductDocuments, .auth = NkAuth::Bearer, .documentColon = true}
            << NkCallPolicy{.call = NkCall::CardDocuments, .log = L::Both, .documentColon = true}
            << NkCallPolicy{.call = NkCall::PublishSigned, .log = L::None};
    // The answer names the cards signed and those refused; the run leaves the list as it stands.
    d.publication.wording = nk::SignAnswerWording::SignedAndErrors;
    d.publication.detailsAfterRun = false;
}
