// The dietary-supplement group: feeds and requests.
#include "catalogue/groups/bio/core/bio_parts.h"

void AddBioFeeds(nk::CardDescriptor &d)
{
    Q_UNUSED(d);
}
