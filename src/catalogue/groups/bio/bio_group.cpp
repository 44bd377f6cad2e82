// The dietary-supplement group's row of the built groups (named in group.cmake).
#include "catalogue/card_groups.h"
#include "catalogue/groups/bio/bio_form.h"
#include "catalogue/groups/bio/bio_reference.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"

// Gives the program one shared row: the descriptor function and two factories, each of which makes
// a new window on every call and hands it the caller's context and parent.
const nk::CardGroupWindows &BioWindows()
{
    static const nk::CardGroupWindows group{
        BioDescriptor,
        [](PageContext *context, QWidget *parent) -> CardForm * { return new TNC_bio_frm(context, parent); },
        [](PageContext *context, QWidget *parent) -> DescriptionForm * {
            return new Tbio_OpisanieFRM(context, parent);
        }};
    return group;
}
