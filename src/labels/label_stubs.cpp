// Handlers of the print page whose work lands with the label printing run, the
// EAN-13 settings, the extra label fields, the label PDF files and the user
// templates. Each moves out of this file when it is built.
#include "app/markirovka.h"
#include "labels/label_template.h"

#include <QComboBox>

void TMarkirovka::sbPrintPdfClick() {}
void TMarkirovka::sbEANParamClick() {}
void TMarkirovka::cbRazmChange() {}
void TMarkirovka::cbEAN13Click() {}
void TMarkirovka::cbTailClick() {}
void TMarkirovka::nDopRekClick() {}
void TMarkirovka::btnFillGTINClick() {}
void TMarkirovka::sbEdTiketClick() {}
void TMarkirovka::pdf2Click() {}

int TMarkirovka::ChooseLabelReport()
{
    return cbRazm->currentIndex();
}

bool TMarkirovka::LoadUserTemplate(const QString &fileName, QString &error)
{
    return labels::LoadLabelTemplate(fileName, UserLayout(), error);
}

void TMarkirovka::frxReportMarkXAfterPrintReport() {}
