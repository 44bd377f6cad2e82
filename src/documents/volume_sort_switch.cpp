// Volume-sort accounting switched on and off from the shipment and withdrawal pages.
#include "documents/volume_sort_switch.h"

#include "app/markirovka.h"
#include "core/shared_state.h"
#include "documents/core/volume_sort_body.h"
#include "documents/shipment_page.h"
#include "documents/volume_sort_panel.h"
#include "documents/withdrawal_page.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSplitter>

namespace {

constexpr int kDefaultPanelHeight = 180;

// Ticks or unticks a box as a click would, running its handler only on a change.
void SetBox(QCheckBox *box, bool on, TMarkirovka &m, void (*click)(TMarkirovka &))
{
    if (box->isChecked() == on)
        return;
    box->setChecked(on);
    click(m);
}

void GridChanged(TMarkirovka &m)
{
    m.EnableButton();
    if (!CurrentToken.isEmpty())
        m.GoodToken();
}

} // namespace

void cbOSUClick(TMarkirovka &m)
{
    const bool on = m.tsShipment->cbOSU->isChecked();
    SetBox(m.tsReceipt->cboxOSU, on, m, cboxOSUClick);
    if (on) {
        m.tsShipment->pEaEsShip->hide();
        TIniFile ini(SettingsFileName());
        const int height = ini.ReadInteger(QStringLiteral("Application"), QStringLiteral("hOsu"), kDefaultPanelHeight);
        m.pOSU->setFixedHeight(height > 0 ? height : kDefaultPanelHeight);
        m.pOSU->show();
    } else {
        // The group selection run by the withdrawal box has laid the EAEU panel out for the
        // group already: a group without an EAEU shipment keeps it hidden.
        m.pOSU->hide();
    }
}

void cboxOSUClick(TMarkirovka &m)
{
    WithdrawalPage *page = m.tsReceipt;
    if (page->cbPrichina->currentIndex() < 0 && page->cbPrichina->count() > 0)
        page->cbPrichina->setCurrentIndex(0);
    if (!page->cboxOSU->isChecked()) {
        // The group's own layout comes back and the shipment box goes off with it.
        m.cbGruppSelect();
        return;
    }
    SetBox(m.tsShipment->cbOSU, true, m, cbOSUClick);
    page->sbVivodXml->setEnabled(false);
    m.pOSU->Splitter1->show();
    m.pOSU->show();
    page->cbPrichina->clear();
    page->cbPrichina->addItems(documents::VolumeSortReasons(ProductGroup));
    page->cbPrichina->setCurrentIndex(0);
    page->cbPrichinaChange();
    m.EnableButton();
}

void ConnectVolumeSort(TMarkirovka &m)
{
    VolumeSortPanel *panel = m.pOSU;
    m.tsReceipt->cboxOSU->setToolTip(QStringLiteral("Вывод по объемно-сортовому учету"));
    QObject::connect(m.tsShipment->cbOSU, &QCheckBox::clicked, &m, [&m] { cbOSUClick(m); });
    QObject::connect(m.tsReceipt->cboxOSU, &QCheckBox::clicked, &m, [&m] { cboxOSUClick(m); });
    QObject::connect(panel, &VolumeSortPanel::gridChanged, &m, [&m] { GridChanged(m); });
    QObject::connect(m.tsReceipt->sbKmOsu, &QPushButton::clicked, &m, [&m] {
        m.pOSU->sbKmOsuClick(m.sgKod->Table());
        if (m.tsReceipt->cboxOSU->isChecked())
            m.tsReceipt->sbVivodXml->setEnabled(false);
    });
}
