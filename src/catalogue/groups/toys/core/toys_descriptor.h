#pragma once
#include "catalogue/core/card_descriptor.h"

// The toys group's card form ("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ") as data.
const nk::CardDescriptor &ToysDescriptor();
