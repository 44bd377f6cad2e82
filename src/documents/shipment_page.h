#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

// The main window's page "Отгрузка" (tsShipment): the receiver, the invoice, volume-sort and EAEU shipment, and the УПД button.
class ShipmentPage : public QWidget
{
    Q_OBJECT
public:
    explicit ShipmentPage(QWidget *parent = nullptr);

    QLineEdit *INN_Resiv = nullptr;
    QLineEdit *edName_Resiv = nullptr;
    QLineEdit *DocNamber = nullptr;
    QDateTimeEdit *DateDoc = nullptr;
    QDateTimeEdit *DateOtgr = nullptr;
    QCheckBox *cbOSU = nullptr;
    QWidget *pOsuShip = nullptr;
    QCheckBox *ckbEaES = nullptr;
    QWidget *pEaEsShip = nullptr;
    QComboBox *cbContryEAES = nullptr;
    QCheckBox *cbEDO = nullptr;
    QCheckBox *cbNameWB = nullptr;
    QPushButton *btnSheepGoods = nullptr;
};
