// The dietary-supplement group: signing and publication.
#include "catalogue/groups/bio/core/bio_parts.h"

void AddBioPublication(nk::CardDescriptor &d)
{
    Q_UNUSED(d);
}
