// The radio-electronics group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/radio/core/radio_descriptor.h"
#include "catalogue/groups/radio/radio_form.h"
#include "catalogue/groups/radio/radio_reference.h"

// Ties the radio descriptor to two factories, one making the card form and one the reference form;
// the static is built on the first call, so the returned reference stays valid afterwards.
const nk::CardGroupWindows &RadioWindows()
{
    static const nk::CardGroupWindows group{
        RadioDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_radio_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tradio_OpisanieFRM(context, parent);
        }};
    return group;
}
