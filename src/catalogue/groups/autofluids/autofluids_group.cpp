// The automotive-fluids group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/autofluids/autofluids_form.h"
#include "catalogue/groups/autofluids/autofluids_reference.h"
#include "catalogue/groups/autofluids/core/autofluids_descriptor.h"

const nk::CardGroupWindows &AutofluidsWindows()
{
    // Filled once, at the first call, and shared by reference afterwards. It holds functions, not
    // objects, so filling it builds neither the descriptor nor a window; each call of a lambda
    // makes a new form.
    static const nk::CardGroupWindows group{
        AutofluidsDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_autofluids_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tautofluids_OpisanieFRM(context, parent);
        }};
    return group;
}
