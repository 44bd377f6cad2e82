// The actions of the document window: codes into the main table, the EAEU acceptance, the cancellations, the JSON
// saved.
#include "info/doc_info_form.h"

// Filled in by the actions' own change.
void TfrmDoc_info::sbSaveClick() { }
void TfrmDoc_info::SpeedButton3Click() { }
void TfrmDoc_info::sbReturnClick() { }
void TfrmDoc_info::FileSaveAs1Execute() { }
void TfrmDoc_info::FileSaveAs1Accept(const QString &) { }
