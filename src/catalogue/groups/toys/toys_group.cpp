// The toys group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/toys/core/toys_descriptor.h"
#include "catalogue/groups/toys/toys_form.h"
#include "catalogue/groups/toys/toys_reference.h"

const nk::CardGroupWindows &ToysWindows()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The windows are created later, a new one each time a factory is called.
    static const nk::CardGroupWindows group{
        ToysDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_toys_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Ttoys_OpisanieFRM(context, parent);
        }};
    return group;
}
