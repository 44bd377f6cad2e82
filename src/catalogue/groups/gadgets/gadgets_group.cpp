// The laptops-and-smartphones group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "catalogue/groups/gadgets/gadgets_form.h"
#include "catalogue/groups/gadgets/gadgets_reference.h"

// The table is built at the first call, and later calls return the same object. Its two functions
// create a new window at each call, which Qt deletes together with the parent if one is given.
const nk::CardGroupWindows &GadgetsWindows()
{
    static const nk::CardGroupWindows group{
        GadgetsDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_gadgets_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tgadgets_OpisanieFRM(context, parent);
        }};
    return group;
}
