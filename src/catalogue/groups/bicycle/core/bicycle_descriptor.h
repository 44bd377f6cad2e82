#pragma once
#include "catalogue/core/card_descriptor.h"

// The bicycle group's card form ("ВЕЛОСИПЕДЫ И РАМЫ") as data.
const nk::CardDescriptor &BicycleDescriptor();
