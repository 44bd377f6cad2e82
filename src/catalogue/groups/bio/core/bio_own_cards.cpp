// The dietary-supplement group: own cards, details, GTIN base and workbooks.
#include "catalogue/groups/bio/core/bio_parts.h"

void AddBioOwnCards(nk::CardDescriptor &d)
{
    Q_UNUSED(d);
}
