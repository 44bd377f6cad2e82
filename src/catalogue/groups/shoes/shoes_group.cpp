// The footwear group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/shoes/core/shoes_descriptor.h"
#include "catalogue/groups/shoes/shoes_form.h"
#include "catalogue/groups/shoes/shoes_reference.h"

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Each factory call makes a new window, which its parent deletes; without a parent the
// caller must.
const nk::CardGroupWindows &ShoesWindows()
{
    static const nk::CardGroupWindows group{
        ShoesDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_shoes_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tshoes_OpisanieFRM(context, parent);
        }};
    return group;
}
