#pragma once
// The place-of-activity row moved to the documents pages.
#include "documents/place_row.h"
