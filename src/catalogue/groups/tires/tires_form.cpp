#include "catalogue/groups/tires/tires_form.h"

#include "catalogue/groups/tires/core/tires_descriptor.h"

TNC_tires_frm::TNC_tires_frm(PageContext *context, QWidget *parent) : CardForm(TiresDescriptor(), context, parent) { }
