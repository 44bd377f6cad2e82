// The cancellation of a withdrawal by GTIN, sent from the document window.
#include "app/markirovka.h"

void TMarkirovka::LK_GTIN_RECEIPT_CANCEL(const QString &) { }
