#include "catalogue/groups/bio/bio_form.h"

#include "catalogue/groups/bio/core/bio_descriptor.h"

TNC_bio_frm::TNC_bio_frm(PageContext *context, QWidget *parent) : CardForm(BioDescriptor(), context, parent) { }
