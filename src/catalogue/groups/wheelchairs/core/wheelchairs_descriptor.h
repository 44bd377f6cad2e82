#pragma once
#include "catalogue/core/card_descriptor.h"

// The medical-device group's card form ("МЕДИЦИНСКИЕ ИЗДЕЛИЯ") as data.
const nk::CardDescriptor &WheelchairsDescriptor();
