// The antiseptic group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/antiseptic/antiseptic_form.h"
#include "catalogue/groups/antiseptic/antiseptic_reference.h"
#include "catalogue/groups/antiseptic/core/antiseptic_descriptor.h"

const nk::CardGroupWindows &AntisepticWindows()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. The
    // descriptor's function is stored, not called; each window maker creates a new window per
    // call.
    static const nk::CardGroupWindows group{
        AntisepticDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_antiseptic_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tantiseptic_OpisanieFRM(context, parent);
        }};
    return group;
}
