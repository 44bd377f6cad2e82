// The perfumery group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "catalogue/groups/perfumery/perfumery_form.h"
#include "catalogue/groups/perfumery/perfumery_reference.h"

const nk::CardGroupWindows &PerfumeryWindows()
{
    // Built on the first call and kept, so the returned reference stays valid. The descriptor is
    // passed as a function, not called here, and each lambda call makes a new window under the
    // given parent.
    static const nk::CardGroupWindows group{
        PerfumeryDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_perfum_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tperfumery_OpisanieFRM(context, parent);
        }};
    return group;
}
