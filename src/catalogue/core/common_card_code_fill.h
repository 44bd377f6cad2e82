// Code-fill columns that several card groups place the same.
#pragma once

#include "catalogue/core/code_fill_rules.h"

namespace nk {

// The work table's heading group (18), producer (19), importer (20) and supplier's code (21),
// the certificate (22, 23), declaration (24, 25) and registration (26, 27) each as number and
// date, the name (28) and the regulation (29).
QList<FillAttrColumn> CodeFillParticipantAndPermitColumns();
// The certificate (22, 23), declaration (24, 25) and registration (26, 27), each as number and
// date.
QList<FillAttrColumn> CodeFillPermitDocuments();

} // namespace nk
