#pragma once
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "connection/core/document_sender.h"
#include "core/shared_state.h"
#include "pages/page_context.h"
#include "widgets/activation_watch.h"

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QSystemTrayIcon;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class AggregationPage;
class AtkPage;
class CodeScanners;
class CodeTable;
class ShellPage;
class SuzContext;
class CorrectionPage;
class IntroductionPage;
class LabelPrintFace;
class LabelPrintPage;
class MarketplaceRun;
class PackContentsView;
class PlacesOfActivity;
class RemarkPage;
class ReturnPage;
class SetsPage;
class ShipmentPage;
class StringGrid;
class TCustomIniFile;
class UtilisationFace;
class UtilisationPage;
class VolumeSortPanel;
class VolumeSortSwitch;
class WithdrawalPage;
class WriteOffPage;

// The main window: the participant panel, the tool bar, the document pages and
// the code table. Other windows reach its controls and helpers directly.
class TMarkirovka : public QMainWindow, public PageContext
{
    Q_OBJECT
public:
    explicit TMarkirovka(QWidget *parent = nullptr);
    ~TMarkirovka() override;

    // Shows the window as the program's main form: its first showing and first
    // activation run before this returns.
    void ShowAsMainForm();

    // Life cycle.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormDestroy();
    void FormResize() { }

    // What the pages are given.
    CodeTable &Codes() override { return *codeTable; }
    DocumentSender &Sender() override { return m_sender; }
    QString Thumbprint() const override;
    QString Inn() const override;
    QString ParticipantName() const override;
    void ControlsChanged() override { EnableButton(); }
    void ShowPage(QWidget *page, bool shown) override { SetTabVisible(page, shown); }
    // The pages that follow the group and the token themselves, in tab order.
    std::vector<ShellPage *> ShellPages() const;
    QWidget *Window() override { return this; }
    void ShowTokenState(bool held) override { held ? GoodToken() : ResetToken(); }
    void OpenPage(QWidget *page) override;
    // What the document pages are given.
    bool CheckInn() override;
    QString CompanyName(const QString &inn) override { return SearchNameFromINN(inn); }
    QString GroupCaption() const override;
    void ReapplyGroup() override { cbGruppSelect(); }
    void RefreshControls() override;

    // Product groups.
    void cbGruppSelect();
    void PageControl1Changing(bool &allowChange);

    // Control state and window openers.
    void EnableButton();
    void N4Click();
    void sbChZClick();
    // "Карточки товаров": the card form of the chosen caption, shown modally.
    void nNKClick();
    void sbNkGSClick();
    void sbFullTovarClick();
    void GTIN1Click();
    // "Создать карточку по аналогу": a new card on the group's form from the current code's GTIN.
    void nAnalogAddClick();
    void sbWBClick();
    void sbOzonClick();
    void N11Click();
    void N6Click();
    void N8Click();
    void sbSettingsClick();
    void N12Click(); // update check

    // Shared helpers.
    bool CheckINN(const QString &inn) const;
    void AutoSizeGridColumn(StringGrid *grid, int column);
    void DeleteARow(StringGrid *grid, int row);
    void LockMainWindow();
    void UnlockMainWindow();
    // Tabs of the document pages are shown and hidden, not removed.
    void SetTabVisible(QWidget *page, bool visible);
    bool TabVisible(QWidget *page) const;

    // Participant INN and company look-up.
    QString SearchNameFromINN(const QString &inn);
    // Leaving INN_CZ: the name is looked up when the user changed the INN
    // since its last look-up.
    void INN_CZExit();
    // Looks the name up whatever the field went through.
    void BitBtn6Click();

    // Handlers of the document pages that start-up and the group selection run.
    void INN_CZChange();
    void ClearSgOsu();
    void GoodToken();
    void ResetToken();
    // The token state to every page that follows it.
    void ApplyTokenToPages(bool held);
    void Timer2Timer();

    // ---- Labels (src/labels/) ----
    // The single-label mode, the bar-code mode, the template file and whether templates
    // are listed are process-wide (core/shared_state.h: SingleLabelMode, BarcodeMode,
    // LabelTemplateFile, FileTemplates); the print page tsPrint holds the rest.
    labels::LabelPrinting &Labels() override;
    // The order station the utilisation report's page sends through.
    void SetOrderStation(SuzContext *station);
    void ControlsAndTokenChanged() override;

    // Participant panel.
    QWidget *pPG_User = nullptr;
    QLineEdit *INN_CZ = nullptr;
    QLineEdit *edPolz = nullptr;
    QPushButton *BitBtn6 = nullptr;
    QToolButton *sbSettings = nullptr;
    QWidget *pTgGrupp = nullptr;
    QComboBox *cbGrupp = nullptr;

    // Menu and tool bar.
    QMenuBar *MainMenu1 = nullptr;
    QAction *N4 = nullptr;
    QAction *GTIN1 = nullptr;
    QAction *N11 = nullptr;
    QAction *N6 = nullptr;
    QAction *N8 = nullptr;
    QAction *N12 = nullptr;
    QAction *nNK = nullptr;
    QAction *nAnalogAdd = nullptr;
    QAction *OpenFile = nullptr;
    QAction *nFileOpen = nullptr;
    QAction *nSaveKM = nullptr;
    QAction *nSaveCSV = nullptr;
    QAction *Excel1 = nullptr;
    QAction *nTSD = nullptr;
    QAction *nRegister = nullptr;
    QAction *nRusEng = nullptr;
    QAction *nDopRek = nullptr;
    QAction *nDuble = nullptr;
    QAction *nViwAgregat = nullptr;
    // "Просмотр КМ в упаковках" on the code table.
    PackContentsView *packContents = nullptr;
    QAction *VvodOborot = nullptr;
    QToolBar *CoolBar1 = nullptr;
    QToolButton *sbChZ = nullptr;
    QToolButton *sbNkGS = nullptr;
    QToolButton *sbFullTovar = nullptr;
    QToolButton *sbWB = nullptr;
    QToolButton *sbOzon = nullptr;
    QToolButton *sbOpenCsv = nullptr;
    QToolButton *sbSkaner = nullptr;

    // Marketplace files: reports, acts, notices, the check and the withdrawal per receipt.
    MarketplaceRun *marketplaceRun = nullptr;
    // The places of activity of the withdrawal and the utilisation page.
    PlacesOfActivity *places = nullptr;

    // Document pages.
    QWidget *pViborDoc = nullptr;
    QTabWidget *PageControl1 = nullptr;
    LabelPrintPage *tsPrint = nullptr;
    IntroductionPage *tsIntroduse = nullptr;
    ShipmentPage *tsShipment = nullptr;
    WithdrawalPage *tsReceipt = nullptr;
    ReturnPage *tsReturn = nullptr;
    RemarkPage *tsRemark = nullptr;
    WriteOffPage *tsWriteoff = nullptr;
    CorrectionPage *tsKorrekt = nullptr;
    UtilisationPage *tsUtilisation = nullptr;
    SetsPage *tsNabor = nullptr;
    AggregationPage *TabSheet6 = nullptr;
    AtkPage *TabSheet9 = nullptr;

    // Print-page items of the menus.
    QAction *N2 = nullptr;      // pop-up "Распечатать"
    QAction *pdf2 = nullptr;    // "Групповое создание этикеток"
    QAction *pdf1 = nullptr;    // "Импорт кодов из pdf"
    QAction *epspdf1 = nullptr; // "Преобразовать eps в pdf и csv"

    // Code table.
    CodeTable *codeTable = nullptr;
    StringGrid *sgKodZ = nullptr;
    StringGrid *sgKod = nullptr;
    VolumeSortPanel *pOSU = nullptr;
    // The shipment's and the withdrawal's volume-sort boxes, linked.
    VolumeSortSwitch *volumeSort = nullptr;
    QMenu *pmCZ = nullptr;
    QAction *N1 = nullptr;
    QAction *nShowDoc = nullptr;
    QAction *N9 = nullptr;
    QAction *N1rus1 = nullptr;
    QWidget *pSearsh = nullptr;
    QLineEdit *edSearch = nullptr;
    QToolButton *sbSearch = nullptr;
    QToolButton *sbSaveXlsx = nullptr;
    QToolButton *sbDel = nullptr;
    QToolButton *sbDelAll = nullptr;
    QToolButton *btnClear = nullptr;
    QToolButton *btnCheck = nullptr;
    QToolButton *btnCheckGS = nullptr;
    QToolButton *btnFillGTIN = nullptr;
    QLabel *lbItog = nullptr;

    // Status bar and the rest.
    QStatusBar *sBar = nullptr;
    QLabel *sBarPanel0 = nullptr;
    QLabel *sBarPanel1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // The scanners: the COM port, the phone link and the symbol imports.
    CodeScanners *scanners = nullptr;
    QPlainTextEdit *mSleep = nullptr; // hidden: the seconds left of a catalogue wait
    QSystemTrayIcon *CoolTrayIcon1 = nullptr;
    QTimer *Timer2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildUi();
    void BuildPages();
    // The form that adds a place of activity, its address field started with `address`
    // when that is not empty.
    void OpenModForm(const QString &address);
    void ActivateToken();
    bool m_skipNextRenewal = false;
    // The user changed INN_CZ since its name was last looked up.
    bool m_innEdited = false;
    // Window openers that other parts of the program fill in when they land.
    bool m_shown = false;
    ActivationWatch m_activation;
    bool m_destroyed = false;
    // The constructor has ended: the pages' layout changes reach the controls.
    bool m_created = false;
    DocumentSender m_sender;
    // The faces of the pages the main window itself works with.
    LabelPrintFace *m_print = nullptr;
    UtilisationFace *m_utilisation = nullptr;
};
