#pragma once
#include "catalogue/core/card_descriptor.h"

// The perfumery group's card form ("ДУХИ И ТУАЛЕТНАЯ ВОДА") as data.
const nk::CardDescriptor &PerfumeryDescriptor();
