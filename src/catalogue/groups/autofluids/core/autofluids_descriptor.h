#pragma once
#include "catalogue/core/card_descriptor.h"

// The automotive-fluids group's card form ("МОТОРНЫЕ МАСЛА") as data.
const nk::CardDescriptor &AutofluidsDescriptor();
