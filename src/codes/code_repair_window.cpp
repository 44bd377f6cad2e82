// Repairs of mistyped codes and the data-terminal file view.
#include "app/markirovka.h"

void TMarkirovka::nRegisterClick() {}
void TMarkirovka::nRusEngClick() {}
