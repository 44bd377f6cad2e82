// The bicycle group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/bicycle/bicycle_form.h"
#include "catalogue/groups/bicycle/bicycle_reference.h"
#include "catalogue/groups/bicycle/core/bicycle_descriptor.h"

// The static row is built on the first call and lasts until exit, so callers may keep the
// reference; each lambda makes a new window with the caller's context and parent.
const nk::CardGroupWindows &BicycleWindows()
{
    static const nk::CardGroupWindows group{
        BicycleDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_bicycle_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tbicycle_OpisanieFRM(context, parent);
        }};
    return group;
}
