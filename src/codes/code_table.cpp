// The main code table: its layout, colours, clearing, the row click and deleting rows.
#include "app/markirovka.h"

#include "core/shared_state.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <algorithm>

namespace {

const int kCodeWidths[] = {62, 260, 800};

} // namespace

void TMarkirovka::CorrektColumn()
{
    sgKodZ->SetColCount(sgKod->ColCount());
    const int cols = sgKod->ColCount();
    for (int c = 0; c < cols; ++c)
        AutoSizeGridColumn(sgKod, c);
    for (int c = 0; c < cols; ++c)
        AutoSizeGridColumn(sgKodZ, c);
    for (int c = 0; c < cols; ++c) {
        if (sgKod->ColWidths(c) < 20) {
            sgKod->SetColWidths(c, -1);
            sgKodZ->SetColWidths(c, -1);
        }
    }
    for (int c = 0; c < cols; ++c) {
        const int w = std::max(sgKod->ColWidths(c), sgKodZ->ColWidths(c));
        sgKod->SetColWidths(c, w);
        sgKodZ->SetColWidths(c, w);
    }
    // The number column never stays hidden.
    if (sgKod->ColWidths(0) < 19) {
        sgKod->SetColWidths(0, 19);
        sgKodZ->SetColWidths(0, 19);
    }
}

void TMarkirovka::btnClearClick()
{
    sgKod->BeginUpdate();
    sgKod->Clear();
    sgKod->SetRowCount(0);
    sgKod->SetColCount(3);
    sgKod->EndUpdate();
    sgKodZ->SetColCount(3);
    const QString titles[] = {QStringLiteral("№"), QStringLiteral("КИ (код идентификации)"),
                              QStringLiteral("Ключ и код проверки")};
    for (int c = 0; c < 3; ++c) {
        sgKod->SetColWidths(c, kCodeWidths[c]);
        sgKodZ->SetColWidths(c, kCodeWidths[c]);
        sgKodZ->SetCells(c, 0, titles[c]);
    }
    sBarPanel0->clear();
    sBarPanel1->clear();
    sBar->setToolTip(QString());
    LabelPdfFileName.clear();

    cbPrichina->setEnabled(true);
    cbPrichinaChange();
    edPriceWB->setText(QStringLiteral("0"));
    edPriceWBExit();

    TableMode = QStringLiteral("CZ");
    EnableButton();
    if (!CurrentToken.isEmpty())
        GoodToken();
}

void TMarkirovka::sgKodClick() {}
void TMarkirovka::sgKodTopLeftChanged() {}
void TMarkirovka::sbDelClick() {}
void TMarkirovka::N1Click() { sbDelClick(); }
void TMarkirovka::sbDelAllClick() {}
