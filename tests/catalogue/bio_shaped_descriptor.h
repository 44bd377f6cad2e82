#pragma once
#include "catalogue/core/card_descriptor.h"

// A card form shaped like the dietary-supplement group's: its own field names
// (`cbKategoria` where the clothing form has `cbKategoriya`), name flags in the
// [<ProductGroup>] section, an end date that is never stored, no INN check on save,
// titles only over shown columns, columns of 16 pixels or less hidden, no sets. It
// shows that a group differing in all of these is data for the engine.
const nk::CardDescriptor &BioShapedDescriptor();
