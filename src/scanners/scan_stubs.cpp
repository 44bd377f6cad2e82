// Handlers of the scanner windows still to be built, grouped by who builds them.
#include "app/markirovka.h"
#include "scanners/scan_form.h"

#include <QKeyEvent>

// ---- The scanning window ----
void TfrmSkan::ReadNewDM(const QString &) {}
void TfrmSkan::FormShow() {}
void TfrmSkan::FormActivate() {}
void TfrmSkan::FormClose() {}
bool TfrmSkan::edStringScanerKeyPress(QKeyEvent *) { return false; }
void TfrmSkan::edStringScanerExit() {}
void TfrmSkan::rbAddClick() {}
void TfrmSkan::rbVerifyClick() {}
void TfrmSkan::rbDellClick() {}
void TfrmSkan::rbInfoClick() {}
void TfrmSkan::cbEanYesClick() {}
void TfrmSkan::BitBtn1Click() {}
void TfrmSkan::bbCloseFormClick() {}
void TfrmSkan::sbCheckTSDClick() {}
void TMarkirovka::sbSkanerClick() {}

// ---- The COM-port scanner ----
void TfrmSkan::UseCOMSkanClick() {}
void TfrmSkan::SkanerCOMChange() {}
void TfrmSkan::bbOpenClick() {}
void TfrmSkan::bbCloseClick() {}
void TfrmSkan::FillComPortList() {}
void TMarkirovka::OpenComScannerAtStart() { }
