// The dietary-supplement group: card workbooks.
#include "catalogue/groups/bio/core/bio_parts.h"

void AddBioWorkbooks(nk::CardDescriptor &d)
{
    Q_UNUSED(d);
}
