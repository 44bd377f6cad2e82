// The tyres group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/tires/core/tires_descriptor.h"
#include "catalogue/groups/tires/tires_form.h"
#include "catalogue/groups/tires/tires_reference.h"

// The static row is built on the first call and lives until the program ends, so the reference
// stays valid. It holds the descriptor function and two captureless lambdas, each making a new
// window per call.
const nk::CardGroupWindows &TiresWindows()
{
    static const nk::CardGroupWindows group{
        TiresDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_tires_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Ttires_OpisanieFRM(context, parent);
        }};
    return group;
}
