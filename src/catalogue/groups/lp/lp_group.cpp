// The clothing-and-linen group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/lp/lp_form.h"
#include "catalogue/groups/lp/lp_reference.h"

// Ties the group's descriptor function to two factories, one for its card form and one for its TN
// VED reference. The static is built on the first call, and the returned reference stays valid
// afterwards.
const nk::CardGroupWindows &LpWindows()
{
    static const nk::CardGroupWindows group{
        LpDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_lp_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tlp_OpisanieFRM(context, parent);
        }};
    return group;
}
