// The first-layer clothing group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/lp3v/core/lp3v_descriptor.h"
#include "catalogue/groups/lp3v/lp3v_form.h"
#include "catalogue/groups/lp3v/lp3v_reference.h"

const nk::CardGroupWindows &Lp3vWindows()
{
    static const nk::CardGroupWindows group{
        Lp3vDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_lp3v_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tlp3v_OpisanieFRM(context, parent);
        }};
    return group;
}
