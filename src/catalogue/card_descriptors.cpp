/*
 * Gathers the card descriptors into one list of pointers.
 */
#include "catalogue/card_descriptor.h"
#include "catalogue/groups/lp/lp_descriptor.h"

namespace nk {

QList<const CardDescriptor *> AllDescriptors()
{
    return {&LpDescriptor()};
}

} // namespace nk
