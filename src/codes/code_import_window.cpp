// The command that loads code files into the code table.
#include "app/markirovka.h"

void TMarkirovka::OpenFileExecute() {}
