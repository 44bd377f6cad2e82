// The dietary-supplement group: TN VED groups, codes, categories, name and tree.
#include "catalogue/groups/bio/core/bio_parts.h"

void AddBioHeadings(nk::CardDescriptor &d)
{
    Q_UNUSED(d);
}
