// The cosmetics and household chemistry group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/chemistry/chemistry_form.h"
#include "catalogue/groups/chemistry/chemistry_reference.h"
#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"

const nk::CardGroupWindows &ChemistryWindows()
{
    static const nk::CardGroupWindows group{
        ChemistryDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_chemistry_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tchemistry_OpisanieFRM(context, parent);
        }};
    return group;
}
