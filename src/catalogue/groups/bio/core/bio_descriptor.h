#pragma once
#include "catalogue/core/card_descriptor.h"

// The dietary-supplement group's card form ("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ") as data.
const nk::CardDescriptor &BioDescriptor();
