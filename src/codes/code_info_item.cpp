#include "app/markirovka.h"

void TMarkirovka::N9Click()
{
    // LATER(TInfoKM)
}
