#pragma once
#include "documents/core/volume_sort_body.h"

#include <QObject>

#include <vector>

class PageContext;
class ShipmentFace;
class VolumeSortPanel;
class WithdrawalFace;

// The two linked boxes that switch volume-sort accounting on and off: cbOSU on the shipment
// page and cboxOSU on the withdrawal page. Each ticks or unticks the other (a box already in
// that state is left alone, so the pair never loops) and shows the grid pOSU while it is on.
// It also connects the grid's tools and "Преобразовать для ОСУ".
class VolumeSortSwitch : public QObject
{
    Q_OBJECT
public:
    VolumeSortSwitch(PageContext &ctx, ShipmentFace &shipment, WithdrawalFace &receipt, VolumeSortPanel &panel,
                     QObject *parent = nullptr);

    // The accounting is on (the withdrawal's box decides).
    bool On() const;
    // The grid's lines with a quantity.
    std::vector<documents::GtinQuantity> Lines() const;

    void cbOSUClick();
    void cboxOSUClick();

private:
    // Ticks or unticks a box as a click would, running its handler only on a change.
    void SetBox(bool shipmentBox, bool on);

    PageContext &m_ctx;
    ShipmentFace &m_shipment;
    WithdrawalFace &m_receipt;
    VolumeSortPanel &m_panel;
};
