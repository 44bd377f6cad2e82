// Volume-sort accounting switched on and off from the shipment and withdrawal pages.
#include "documents/volume_sort_switch.h"

#include "codes/code_table.h"
#include "core/shared_state.h"
#include "documents/document_faces.h"
#include "documents/volume_sort_panel.h"
#include "pages/page_context.h"
#include "platform/ini_file.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSplitter>

namespace {

constexpr int kDefaultPanelHeight = 180;

} // namespace

VolumeSortSwitch::VolumeSortSwitch(PageContext &ctx, ShipmentFace &shipment, WithdrawalFace &receipt,
                                   VolumeSortPanel &panel, QObject *parent)
    : QObject(parent),
      m_ctx(ctx),
      m_shipment(shipment),
      m_receipt(receipt),
      m_panel(panel)
{
    // Both pages get a pointer to this object, through which they can ask On() and Lines().
    m_shipment.SetVolumeSort(this);
    m_receipt.SetVolumeSort(this);
    m_receipt.cboxOSU->setToolTip(QStringLiteral("Вывод по объемно-сортовому учету"));
    connect(m_shipment.cbOSU, &QCheckBox::clicked, this, [this] { cbOSUClick(); });
    connect(m_receipt.cboxOSU, &QCheckBox::clicked, this, [this] { cboxOSUClick(); });
    connect(&m_panel, &VolumeSortPanel::gridChanged, this, [this] { m_ctx.RefreshControls(); });
    connect(m_receipt.sbKmOsu, &QPushButton::clicked, this, [this] {
        m_panel.sbKmOsuClick(m_ctx.Codes().Grid()->Table());
        if (m_receipt.cboxOSU->isChecked())
            m_receipt.sbVivodXml->setEnabled(false);
    });
}

bool VolumeSortSwitch::On() const
{
    return m_receipt.cboxOSU->isChecked();
}

std::vector<documents::GtinQuantity> VolumeSortSwitch::Lines() const
{
    return m_panel.Lines();
}

// setChecked does not emit clicked, so the handler has to be called by hand. The early return ends
// the mutual calls: ticking cbOSU runs cbOSUClick, which ticks cboxOSU and runs cboxOSUClick,
// whose own SetBox finds cbOSU already ticked.
void VolumeSortSwitch::SetBox(bool shipmentBox, bool on)
{
    QCheckBox *box = shipmentBox ? m_shipment.cbOSU : m_receipt.cboxOSU;
    if (box->isChecked() == on)
        return;
    box->setChecked(on);
    if (shipmentBox)
        cbOSUClick();
    else
        cboxOSUClick();
}

void VolumeSortSwitch::cbOSUClick()
{
    const bool on = m_shipment.cbOSU->isChecked();
    // The other box goes first because its handler lays the pages out again; the hiding and
    // showing below must come after that to hold.
    SetBox(false, on);
    if (on) {
        m_shipment.pEaEsShip->hide();
        TIniFile ini(SettingsFileName());
        const int height = ini.ReadInteger(QStringLiteral("Application"), QStringLiteral("hOsu"), kDefaultPanelHeight);
        // A stored height of zero or less falls back to 180, so the panel cannot open with no
        // height.
        m_panel.setFixedHeight(height > 0 ? height : kDefaultPanelHeight);
        m_panel.show();
    } else {
        // The group selection run by the withdrawal box has laid the EAEU panel out for the
        // group already: a group without an EAEU shipment keeps it hidden.
        m_panel.hide();
    }
}

void VolumeSortSwitch::cboxOSUClick()
{
    WithdrawalFace *page = &m_receipt;
    if (page->cbPrichina->currentIndex() < 0 && page->cbPrichina->count() > 0)
        page->cbPrichina->setCurrentIndex(0);
    // Switching off does no layout of its own here.
    if (!page->cboxOSU->isChecked()) {
        // The group's own layout comes back and the shipment box goes off with it.
        m_ctx.ReapplyGroup();
        return;
    }
    SetBox(true, true);
    page->sbVivodXml->setEnabled(false);
    m_panel.Splitter1->show();
    m_panel.show();
    // The group's reasons give way to those allowed under volume-sort accounting; ReapplyGroup is
    // what brings the usual list back.
    page->cbPrichina->clear();
    page->cbPrichina->addItems(documents::VolumeSortReasons(ProductGroup));
    page->cbPrichina->setCurrentIndex(0);
    // Called directly because the page listens to activated, which setCurrentIndex does not emit.
    page->cbPrichinaChange();
    m_ctx.ControlsChanged();
}
