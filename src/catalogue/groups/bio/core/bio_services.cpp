// The dietary-supplement group: answers to the main and national-system windows.
#include "catalogue/groups/bio/core/bio_parts.h"

void AddBioServices(nk::CardDescriptor &d)
{
    Q_UNUSED(d);
}
