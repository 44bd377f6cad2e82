#pragma once
#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;
class VolumeSortSwitch;

// What windows of other folders use of the document pages: the controls they read and
// fill and the handlers they run. A page derives from its face and its controls are the
// face's members, so the page and the tests reach them under the same names. A face is
// found under the main window by the page's name.

// The page "Ввод в оборот" (tsIntroduse).
class IntroductionFace
{
public:
    virtual QWidget *Widget() = 0;
    // The kind of the introduction, laid out as the user's choice of it is.
    virtual void cbVvodVidChange() = 0;

    QComboBox *cbVvodVid = nullptr;

protected:
    ~IntroductionFace() = default;
};

// The page "Отгрузка" (tsShipment): the recipient and the invoice that the outgoing УПД
// and the marketplace acts fill and read, the name, EAEU and volume-sort boxes.
class ShipmentFace
{
public:
    virtual QWidget *Widget() = 0;
    virtual void ckbEaESClick() = 0;
    virtual void cbEDOClick() = 0;
    // The volume-sort boxes of this page and the withdrawal page, linked.
    virtual void SetVolumeSort(VolumeSortSwitch *volumeSort) = 0;
    // The next invoice number of the participant, kept in the settings; DocNamber shows it.
    virtual QString NewNamberSF() = 0;
    // The name choice starts over with the names the table gets: the name box goes, the
    // EAEU box shows.
    void ResetNameChoice();

    QLineEdit *INN_Resiv = nullptr;
    QLineEdit *edName_Resiv = nullptr;
    QLineEdit *DocNamber = nullptr;
    QDateTimeEdit *DateDoc = nullptr;
    QCheckBox *cbOSU = nullptr;
    QCheckBox *ckbEaES = nullptr;
    QWidget *pEaEsShip = nullptr;
    QCheckBox *cbEDO = nullptr;
    QCheckBox *cbNameWB = nullptr;

protected:
    ~ShipmentFace() = default;
};

// The page "Вывод из оборота" (tsReceipt): the reason and the primary document, the place
// of activity the places fill, the volume-sort box and the marketplace panel pWB that the
// marketplace run works in.
class WithdrawalFace
{
public:
    virtual QWidget *Widget() = 0;
    virtual void cbPrichinaChange() = 0;
    // A reason the program sets lays the page out as the user's choice of it does; false
    // when the list holds no such reason.
    virtual bool SelectReason(const QString &text) = 0;
    // A marketplace table shows its receipt's number and date in the primary document's
    // fields, which then take no typing.
    virtual void HoldReceiptDocument() = 0;
    virtual void SetVolumeSort(VolumeSortSwitch *volumeSort) = 0;
    // The page's requests to the places of activity: the fields emptied, the stored place
    // wanted, the participant's places wanted.
    virtual void OnPlaceFieldsCleared(QObject *receiver, const std::function<void()> &handler) = 0;
    virtual void OnStoredPlaceWanted(QObject *receiver, const std::function<void()> &handler) = 0;
    virtual void OnPlacesWanted(QObject *receiver, const std::function<void()> &handler) = 0;

    QComboBox *cbPrichina = nullptr;
    QComboBox *cbVidDoc = nullptr;
    QLineEdit *DocVivod = nullptr;
    QDateTimeEdit *DateSpisan = nullptr;
    QWidget *pDopVivod = nullptr;
    QWidget *pNameDocVivod = nullptr;
    QWidget *pDopKKT = nullptr;
    QWidget *pFiasAdr = nullptr;
    QComboBox *acbAdresReceipt = nullptr;
    QComboBox *acbFiasReceipt = nullptr;
    QComboBox *acbKppReceipt = nullptr;
    QWidget *pKpp = nullptr;
    QPushButton *bbMyMod = nullptr;
    QPushButton *bbAddMod = nullptr;
    QWidget *pOpisan = nullptr;
    QWidget *pWB = nullptr;
    QPlainTextEdit *mmWB = nullptr;
    QComboBox *CBList = nullptr; // the sheets of a Wildberries workbook; never shown
    QLabel *imgWB = nullptr;
    QLabel *imgOZ = nullptr;
    QPushButton *sbCheckWB = nullptr;
    QPushButton *sbVivodWB = nullptr;
    QCheckBox *cboxOSU = nullptr;
    QPushButton *sbVivodXml = nullptr;
    QPushButton *sbKmOsu = nullptr;

protected:
    ~WithdrawalFace() = default;
};

// The pages under the main window `window`, found by their names; null without one.
IntroductionFace *IntroductionPageOf(QWidget *window);
ShipmentFace *ShipmentPageOf(QWidget *window);
WithdrawalFace *WithdrawalPageOf(QWidget *window);
