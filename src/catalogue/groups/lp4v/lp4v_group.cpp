// The protective-clothing group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/lp4v/core/lp4v_descriptor.h"
#include "catalogue/groups/lp4v/lp4v_form.h"
#include "catalogue/groups/lp4v/lp4v_reference.h"

const nk::CardGroupWindows &Lp4vWindows()
{
    // Built on the first call and shared by every later one. The descriptor is stored as a
    // function, so it is not built here; each window is created anew and belongs to the given
    // parent, if any.
    static const nk::CardGroupWindows group{
        Lp4vDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_lp4v_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tlp4v_OpisanieFRM(context, parent);
        }};
    return group;
}
