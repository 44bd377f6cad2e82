#pragma once
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The order-station page ("СУЗ") of the national-system window: connection, account,
// new order and the work with orders. The window adds actionAddGtinZakaz to itself, so
// F2 works as a shortcut of the window.
class OrderStationPage : public QWidget
{
    Q_OBJECT
public:
    explicit OrderStationPage(QWidget *parent = nullptr);

    // Key presses in the connection fields paint them back in the window colour
    // (connection/suz_connection.cpp).
    void edOMS_IDKeyPress();
    void edTokenKeyPress();
    void edIdConnectKeyPress();

    // Handlers of the new-order fields (orders/order_form.cpp).
    void cbShortClick();
    void edQuantityExit();
    void edFIOChange();
    void edProdInnExit();
    void cbSposobKMChange();

    // Connection, account, new order.
    QGroupBox *gbCUZ = nullptr;
    QLineEdit *edIdConnect = nullptr;
    QLineEdit *edOMS_ID = nullptr;
    QLineEdit *edToken = nullptr;
    QPushButton *btnProverka = nullptr;
    QPushButton *btnStatus = nullptr;
    QToolButton *sbOptionSuz = nullptr;
    QPushButton *sbBalans = nullptr;
    QWidget *pBalans = nullptr;
    QLabel *lbSchet = nullptr;
    QLineEdit *edLS = nullptr;
    QLabel *lbBalans = nullptr;
    QPushButton *bbSchet = nullptr;
    QGroupBox *gbNewOrder = nullptr; // "Данные для заказа"
    QComboBox *cbMetod = nullptr;
    QComboBox *cbSposobKM = nullptr;
    QComboBox *cbGtin = nullptr;
    QToolButton *sbViewGtin = nullptr;
    QToolButton *sbSearchGtin = nullptr;
    QLineEdit *edQuantity = nullptr;
    QCheckBox *cbShort = nullptr;
    QComboBox *cbTipKM = nullptr;
    QAction *actionAddGtinZakaz = nullptr;
    QPushButton *btnAddGtinZakaz = nullptr;
    QComboBox *cbOplata = nullptr;
    QGroupBox *gbDopRek = nullptr;
    QLineEdit *edID = nullptr;
    QLineEdit *edFIO = nullptr;
    QWidget *pProdInn = nullptr;
    QLineEdit *edProdInn = nullptr;
    QPushButton *btnZakasCreate = nullptr;
    QLineEdit *edZakaz = nullptr; // hidden: the last order created
    QGroupBox *gbZakaz = nullptr; // "Работа с заказами"
    QPushButton *btnAccess = nullptr;
    QPushButton *btnGetKode = nullptr;
    QPushButton *btnGetKodeTwise = nullptr;
    QComboBox *cbViborKod = nullptr;
    QPushButton *sbClozeAllZakaz = nullptr;
    QCheckBox *sbAllZ = nullptr; // hidden
    QTimer *tmZakaz = nullptr;
    QTimer *tmr2 = nullptr;

private:
    void BuildUi();
};
