// Handlers of the scanner windows still to be built, grouped by who builds them.
#include "app/markirovka.h"
#include "scanners/scan_form.h"

#include <QKeyEvent>

// ---- The phone scanner ----
void TfrmSkan::cbAndrClick() {}
bool TfrmSkan::edPortKeyPress(QKeyEvent *) { return false; }
void TfrmSkan::bbOpenAndroClick() {}
void TfrmSkan::bbCloseAndroClick() {}
void TfrmSkan::FillAddressList() {}
void TMarkirovka::OpenPhoneLinkAtStart() {}
