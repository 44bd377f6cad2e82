#include "documents/journal_calls.h"
