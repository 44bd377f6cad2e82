#pragma once
#include "documents/document_faces.h"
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
class TCustomIniFile;
class VolumeSortSwitch;
namespace documents {
struct WithdrawalCheckParams;
struct WithdrawalParams;
} // namespace documents

// The main window's page "Вывод из оборота" (tsReceipt): the reason and document of the withdrawal, the export country, the marketplace act, the place of activity and the buttons that make and send the file.
class WithdrawalPage : public QWidget, public ShellPage, public WithdrawalFace
{
    Q_OBJECT
public:
    WithdrawalPage(PageContext &ctx, QWidget *parent = nullptr);
    void StartUp(const QDateTime &now) override;
    void LoadSettings(TCustomIniFile &ini, const QString &innSection) override;
    void TokenActivated() override;

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;
    void FollowCodes(CodeTable &codes) override;
    // A chosen row of a marketplace table fills the code, the receipt and the price.
    void ShowMarketplaceRow(int row);
    QWidget *Widget() override { return this; }
    void SetVolumeSort(VolumeSortSwitch *volumeSort) override { m_volumeSort = volumeSort; }
    void OnPlaceFieldsCleared(QObject *receiver, const std::function<void()> &handler) override;
    void OnStoredPlaceWanted(QObject *receiver, const std::function<void()> &handler) override;
    void OnPlacesWanted(QObject *receiver, const std::function<void()> &handler) override;

    // The system's decimal separator, the one prices are shown and typed with.
    static QChar DecimalSeparator();

    // The reason chosen: the page lays itself out by reason.
    void cbPrichinaChange() override;
    // A reason the program sets lays the page out as the user's choice of it does; false
    // when the list holds no such reason.
    bool SelectReason(const QString &text) override;
    // A marketplace table shows its receipt's number and date in the primary document's
    // fields, which then take no typing.
    void HoldReceiptDocument() override;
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
    void LoadReceiptSettings(TCustomIniFile &ini);
    // [RECEIPT] and the place of activity after a send or a file.
    void SaveReceiptSettings();

    // The checks both buttons run first, with their questions; false stops.
    bool CheckWithdrawalPage();
    // The page and the code table as the document and the file take them.
    documents::WithdrawalParams BodyParams(const StringTable &table) const;

    // "Отправить в ГИС МТ" and "Создать файл вывода из оборота".
    void sbVivodClick();
    void sbVivodXmlClick();

    QWidget *pVivod = nullptr;
    QLabel *lbVidDoc = nullptr;
    QLabel *lbDateReceipt = nullptr;
    QDateTimeEdit *DateReceipt = nullptr;
    QWidget *pDtNm = nullptr;
    QWidget *pContry = nullptr;
    QComboBox *cbOKSM = nullptr;
    QLineEdit *edINNexp = nullptr;
    QLineEdit *edNameDoc = nullptr;
    QLineEdit *edPriceWB = nullptr;
    QCheckBox *ckbTabPrice = nullptr;
    QComboBox *cbPriceKol = nullptr;
    QLineEdit *edCisWB = nullptr;
    QWidget *pPok = nullptr;
    QLineEdit *edPokINN = nullptr;
    QLineEdit *edPokName = nullptr;
    QLabel *lOpisan = nullptr;
    QLineEdit *eOpisan = nullptr;
    QWidget *pEAES = nullptr;
    QWidget *pSposobOSU = nullptr;
    QPushButton *sbVivod = nullptr;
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
