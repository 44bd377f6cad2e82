#pragma once
#include "catalogue/core/card_descriptor.h"

// The antiseptic group's card form ("АНТИСЕПТИКИ") as data.
const nk::CardDescriptor &AntisepticDescriptor();
