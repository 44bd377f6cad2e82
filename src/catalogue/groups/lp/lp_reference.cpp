// The clothing-and-linen form's TN VED reference.
#include "catalogue/groups/lp/lp_form.h"

void TNC_lp_frm::ShowDescriptionForm() { }
