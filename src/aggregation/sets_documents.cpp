#include "aggregation/sets_documents.h"
