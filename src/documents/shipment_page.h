#pragma once
#include "documents/document_faces.h"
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
class ShipmentPage : public QWidget, public ShellPage, public ShipmentFace
{
    Q_OBJECT
public:
    ShipmentPage(PageContext &ctx, QWidget *parent = nullptr);
    // The recipient and the invoice number at start; the recipient's INN checked at each activation.
    void StartUp(const QDateTime &now) override;
    void LoadSettings(TCustomIniFile &ini, const QString &innSection) override;
    void MainActivating(TCustomIniFile &ini) override;

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;
    void FollowCodes(CodeTable &codes) override;
    QWidget *Widget() override { return this; }
    void SetVolumeSort(VolumeSortSwitch *volumeSort) override { m_volumeSort = volumeSort; }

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
    QString NewNamberSF() override;

    // Field handlers.
    void INN_ResivKeyPress(QChar key);
    void INN_ResivExit();
    void DocNamberChange();
    void edGlnKeyUp();
    void ckbEaESClick() override;
    void cbContryEAESSelect();
    // The button's caption follows the mode while the table holds a code.
    void cbEDOClick() override;

    QLabel *lbINN_Resiv = nullptr;
    QWidget *pOsuShip = nullptr;
    QWidget *pEAES = nullptr;
    QComboBox *cbContryEAES = nullptr;
    QDateTimeEdit *DateOtgr = nullptr;
    QLabel *lGln = nullptr;
    QLineEdit *edGln = nullptr;
    QPushButton *btnSheepGoods = nullptr;

private:
    void BuildUi();

    PageContext &m_ctx;
    VolumeSortSwitch *m_volumeSort = nullptr;
};
