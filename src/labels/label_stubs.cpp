// Handlers of the print page whose work lands with the label printing run, the
// EAN-13 settings, the extra label fields, the label PDF files and the user
// templates. Each moves out of this file when it is built.
#include "app/markirovka.h"
#include "labels/label_template.h"

#include <QComboBox>

void TMarkirovka::cbNomClick() {}
void TMarkirovka::edFirstNMBExit() {}
void TMarkirovka::cbViewClick() {}
void TMarkirovka::sbPrintCsvClick() {}
void TMarkirovka::N2Click() {}

bool TMarkirovka::CheckBeforePrint()
{
    return true;
}

bool TMarkirovka::CheckCodeTails()
{
    return true;
}
