#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The main window's page "Вывод из оборота" (tsReceipt): the reason and document of the withdrawal, the export country, the marketplace act, the place of activity and the buttons that make and send the file.
class WithdrawalPage : public QWidget
{
    Q_OBJECT
public:
    explicit WithdrawalPage(QWidget *parent = nullptr);

    // The reason chosen: the page lays itself out by reason.
    void cbPrichinaChange();
    // The price as a number with two decimals, 0.00 when it is none.
    void edPriceWBExit();
    // The exporter country chosen: the length of its exporter id.
    void cbOKSMChange();

    QComboBox *cbPrichina = nullptr;
    QComboBox *cbVidDoc = nullptr;
    QLineEdit *DocVivod = nullptr;
    QDateTimeEdit *DateSpisan = nullptr;
    QDateTimeEdit *DateReceipt = nullptr;
    QLineEdit *edPriceWB = nullptr;
    QLineEdit *edCisWB = nullptr;
    QWidget *pContry = nullptr;
    QComboBox *cbOKSM = nullptr;
    QLineEdit *edINNexp = nullptr;
    QLineEdit *edPokINN = nullptr;
    QLineEdit *eOpisan = nullptr;
    QWidget *pWB = nullptr;
    QPlainTextEdit *mmWB = nullptr;
    QWidget *pNameDocVivod = nullptr;
    QWidget *pDopVivod = nullptr;
    QWidget *pEAES = nullptr;
    QCheckBox *cboxOSU = nullptr;
    QWidget *pSposobOSU = nullptr;
    QComboBox *acbAdresReceipt = nullptr;
    QComboBox *acbFiasReceipt = nullptr;
    QComboBox *acbKppReceipt = nullptr;
    QWidget *pKpp = nullptr;
    QPushButton *bbMyMod = nullptr;
    QPushButton *bbAddMod = nullptr;
    QPushButton *sbVivodXml = nullptr;
    QPushButton *sbVivod = nullptr;
    QPushButton *sbKmOsu = nullptr;
    QPushButton *sbSale = nullptr; // codes sold by own receipts
};
