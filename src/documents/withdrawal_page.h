#pragma once
#include "pages/shell_page.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class PageContext;
class StringTable;
class TIniFile;
class VolumeSortSwitch;
namespace documents {
struct WithdrawalCheckParams;
struct WithdrawalParams;
} // namespace documents

// The main window's page "Вывод из оборота" (tsReceipt): the reason and document of the withdrawal, the export country, the marketplace act, the place of activity and the buttons that make and send the file.
class WithdrawalPage : public QWidget, public ShellPage
{
    Q_OBJECT
public:
    WithdrawalPage(PageContext &ctx, QWidget *parent = nullptr);

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;
    void FollowCodes(CodeTable &codes) override;
    // A chosen row of a marketplace table fills the code, the receipt and the price.
    void ShowMarketplaceRow(int row);
    // The volume-sort boxes of the shipment page and this page, linked.
    void SetVolumeSort(VolumeSortSwitch *volumeSort) { m_volumeSort = volumeSort; }

    // The system's decimal separator, the one prices are shown and typed with.
    static QChar DecimalSeparator();

    // The reason chosen: the page lays itself out by reason.
    void cbPrichinaChange();
    // A reason the program sets lays the page out as the user's choice of it does; false
    // when the list holds no such reason.
    bool SelectReason(const QString &text);
    // A marketplace table shows its receipt's number and date in the primary document's
    // fields, which then take no typing.
    void HoldReceiptDocument();
    // The fields take typing again. What the user typed stays; a receipt's number and date
    // shown there give way to an empty number dated today.
    void ReleaseReceiptDocument();
    // The kind "Прочее" asks for the document's name.
    void cbVidDocChange();
    // The price as a number with two decimals, 0.00 when it is none.
    void edPriceWBExit();
    // Prices from a column of the code table instead of the field.
    void ckbTabPriceClick();
    // The exporter country chosen: the length of its exporter id.
    void cbOKSMChange();
    // The description painted while it is empty, a contract id while it is not 25 characters.
    void eOpisanChange();

    // [RECEIPT] at start: reason, kind, price, country and exporter; then the layout.
    void LoadReceiptSettings(TIniFile &ini);
    // [RECEIPT] and the place of activity after a send or a file.
    void SaveReceiptSettings();

    // The checks both buttons run first, with their questions; false stops.
    bool CheckWithdrawalPage();
    // The page and the code table as the document and the file take them.
    documents::WithdrawalParams BodyParams(const StringTable &table) const;

    // "Отправить в ГИС МТ" and "Создать файл вывода из оборота".
    void sbVivodClick();
    void sbVivodXmlClick();

    QComboBox *cbPrichina = nullptr;
    QWidget *pVivod = nullptr;
    QLabel *lbVidDoc = nullptr;
    QComboBox *cbVidDoc = nullptr;
    QLabel *lbDateReceipt = nullptr;
    QDateTimeEdit *DateReceipt = nullptr;
    QWidget *pDtNm = nullptr;
    QLineEdit *DocVivod = nullptr;
    QDateTimeEdit *DateSpisan = nullptr;
    QWidget *pContry = nullptr;
    QComboBox *cbOKSM = nullptr;
    QLineEdit *edINNexp = nullptr;
    QWidget *pDopVivod = nullptr;
    QWidget *pNameDocVivod = nullptr;
    QLineEdit *edNameDoc = nullptr;
    QWidget *pDopKKT = nullptr;
    QLineEdit *edPriceWB = nullptr;
    QCheckBox *ckbTabPrice = nullptr;
    QComboBox *cbPriceKol = nullptr;
    QLineEdit *edCisWB = nullptr;
    QWidget *pFiasAdr = nullptr;
    QComboBox *acbAdresReceipt = nullptr;
    QComboBox *acbFiasReceipt = nullptr;
    QComboBox *acbKppReceipt = nullptr;
    QWidget *pKpp = nullptr;
    QPushButton *bbMyMod = nullptr;
    QPushButton *bbAddMod = nullptr;
    QWidget *pPok = nullptr;
    QLineEdit *edPokINN = nullptr;
    QLineEdit *edPokName = nullptr;
    QWidget *pOpisan = nullptr;
    QLabel *lOpisan = nullptr;
    QLineEdit *eOpisan = nullptr;
    QWidget *pWB = nullptr;
    QPlainTextEdit *mmWB = nullptr;
    QComboBox *CBList = nullptr; // the sheets of a Wildberries workbook; never shown
    QLabel *imgWB = nullptr;
    QLabel *imgOZ = nullptr;
    QPushButton *sbCheckWB = nullptr;
    QPushButton *sbVivodWB = nullptr;
    QWidget *pEAES = nullptr;
    QCheckBox *cboxOSU = nullptr;
    QWidget *pSposobOSU = nullptr;
    QPushButton *sbVivodXml = nullptr;
    QPushButton *sbVivod = nullptr;
    QPushButton *sbKmOsu = nullptr;
    QPushButton *sbSale = nullptr; // codes sold by own receipts

signals:
    // The place-of-activity fields emptied.
    void placeFieldsCleared();
    // The participant's place stored for the group put into the fields.
    void storedPlaceWanted();
    // The participant's places asked of the national system (as the button bbMyMod does).
    void placesWanted();

protected:
    // The key filters of the price, the exporter id, the buyer INN and the contract id.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool edPriceWBKeyPress(QKeyEvent *key);
    bool edINNexpKeyPress(QKeyEvent *key);
    bool edPokINNKeyPress(QKeyEvent *key);
    bool eOpisanKeyPress(QKeyEvent *key);

    documents::WithdrawalCheckParams CheckParams() const;
    bool CheckTablePrices();
    bool CheckPlace();

    PageContext &m_ctx;
    VolumeSortSwitch *m_volumeSort = nullptr;
    QVBoxLayout *m_dopLayout = nullptr; // the panels of pDopVivod, in their order
    bool m_receiptShown = false;        // DocVivod and DateSpisan hold a marketplace receipt's
};
