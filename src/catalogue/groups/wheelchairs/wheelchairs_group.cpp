// The medical-device group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_descriptor.h"
#include "catalogue/groups/wheelchairs/wheelchairs_form.h"
#include "catalogue/groups/wheelchairs/wheelchairs_reference.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. WheelchairsDescriptor is stored as a function, and each factory call creates a new
// window under the given parent.
const nk::CardGroupWindows &WheelchairsWindows()
{
    static const nk::CardGroupWindows group{
        WheelchairsDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_wheelchairs_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Twheelchairs_OpisanieFRM(context, parent);
        }};
    return group;
}
