#include "info/doc_actions_body.h"
