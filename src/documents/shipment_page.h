#pragma once
#include "pages/shell_page.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class PageContext;
class VolumeSortSwitch;

// The main window's page "Отгрузка" (tsShipment): the receiver, the invoice, volume-sort and EAEU shipment, and the
// button that opens the outgoing УПД or sends the EAEU document.
class ShipmentPage : public QWidget, public ShellPage
{
    Q_OBJECT
public:
    ShipmentPage(PageContext &ctx, QWidget *parent = nullptr);

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;
    void FollowCodes(CodeTable &codes) override;
    // The volume-sort boxes of this page and the withdrawal page, linked.
    void SetVolumeSort(VolumeSortSwitch *volumeSort) { m_volumeSort = volumeSort; }

    // The button: the checks of the mode, then the outgoing-УПД window or the EAEU document.
    void btnSheepGoodsClick();
    // Checks of a domestic or volume-sort shipment; stores [Shipment] when they pass.
    bool CheckShipment();
    // Checks of an EAEU shipment.
    bool CheckEaesShipment();
    // Builds EAS_CROSSBORDER_EXPORT from the page and the code table and hands it to the document sender.
    void SendEaesShipment();
    // [ShipEAES] after an EAEU send.
    void SaveShipEaesSettings();
    // The code check before a УПД to the marketplace: true when the table may go into the УПД.
    bool CheckCodesForShipment();

    // The invoice number after DocNamber, kept as the participant's NumberSF; "1", kept
    // nowhere, without a participant INN. DocNamber itself is left to the caller.
    QString NewNamberSF();

    // Field handlers.
    void INN_ResivKeyPress(QChar key);
    void INN_ResivExit();
    void DocNamberChange();
    void edGlnKeyUp();
    void ckbEaESClick();
    void cbContryEAESSelect();
    // The button's caption follows the mode while the table holds a code.
    void cbEDOClick();

    QLabel *lbINN_Resiv = nullptr;
    QLineEdit *INN_Resiv = nullptr;
    QLineEdit *edName_Resiv = nullptr;
    QLineEdit *DocNamber = nullptr;
    QDateTimeEdit *DateDoc = nullptr;
    QCheckBox *cbOSU = nullptr;
    QWidget *pOsuShip = nullptr;
    QCheckBox *ckbEaES = nullptr;
    QWidget *pEaEsShip = nullptr;
    QWidget *pEAES = nullptr;
    QComboBox *cbContryEAES = nullptr;
    QDateTimeEdit *DateOtgr = nullptr;
    QLabel *lGln = nullptr;
    QLineEdit *edGln = nullptr;
    QCheckBox *cbEDO = nullptr;
    QCheckBox *cbNameWB = nullptr;
    QPushButton *btnSheepGoods = nullptr;

private:
    void BuildUi();

    PageContext &m_ctx;
    VolumeSortSwitch *m_volumeSort = nullptr;
};
