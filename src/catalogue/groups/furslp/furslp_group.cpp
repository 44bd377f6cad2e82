// The natural-fur group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/furslp/core/furslp_descriptor.h"
#include "catalogue/groups/furslp/furslp_form.h"
#include "catalogue/groups/furslp/furslp_reference.h"

// The table is built on the first call and the same object is returned afterwards. It holds
// functions, so no window exists until one of them is called with its context and parent.
const nk::CardGroupWindows &FurslpWindows()
{
    static const nk::CardGroupWindows group{
        FurslpDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_furslp_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tfurslp_OpisanieFRM(context, parent);
        }};
    return group;
}
