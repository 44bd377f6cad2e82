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
class QTcpServer;
class QTcpSocket;
class QTimer;
class QToolBar;
class QToolButton;
class AggregationPage;
class AtkPage;
class CodeTable;
class ShellPage;
class CorrectionPage;
class IntroductionPage;
class LabelPrintPage;
class MarketplaceRun;
class RemarkPage;
class ReturnPage;
class SetsPage;
class ShipmentPage;
class StringGrid;
class TCustomIniFile;
class UtilisationPage;
class VolumeSortPanel;
class WithdrawalPage;
class WriteOffPage;
struct PlaceOfActivity;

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

    // Product groups.
    void cbGruppSelect();
    void PageControl1Changing(bool &allowChange);

    // Control state and window openers.
    void EnableButton();
    void N4Click();
    void sbChZClick();
    // "Сканировать этикетки": the scanning window, modally.
    void sbSkanerClick();
    // At creation, as the settings ask: the COM-port scanner and the phone link.
    void OpenComScannerAtStart();
    void OpenPhoneLinkAtStart();
    // The COM-port scanner's data handler: one chunk of bytes as the port delivered it.
    void OnRead(const QByteArray &bytes);
    // The phone scanner's socket (scanners/phone_link.cpp): a phone connected, a
    // message arrived, a connection failed (error: a QAbstractSocket::SocketError).
    void ServerSocket1ClientConnect();
    void ServerSocket1ClientRead(QTcpSocket *socket);
    void ServerSocket1ClientError(QTcpSocket *socket, int error);
    // "Карточки товаров": the card form of the chosen caption, shown modally.
    void nNKClick();
    void sbNkGSClick();
    void sbFullTovarClick();
    void GTIN1Click();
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
    // Builds and sends the cancellation of a withdrawal by GTIN (LK_GTIN_RECEIPT_CANCEL).
    void LK_GTIN_RECEIPT_CANCEL(const QString &receiptId);
    void ClearPlaceCombos();
    void LoadPlacesFromIni();
    void LoadReportSettings(TCustomIniFile &ini);
    void ChangeYUL_FL();

    // Places of activity of the withdrawal and utilisation pages, and the
    // utilisation report's place of production.
    void bbMyModClick();
    void bbMyModUtilClick();
    void ClearUtilPlaceCombos();
    void bbAddModClick();
    void bbAddModUtilClick();
    void acbAdresReceiptSelect();
    void acbKppReceiptSelect();
    void acbAdresUtilSelect();
    void acbKppUtilSelect();
    void bbGetFiasClick();
    void bbMyFiasClick();
    // The place just added in the national system, on the withdrawal and the
    // utilisation page; its KPP only with withKpp.
    void ShowAddedPlace(const PlaceOfActivity &place, bool withKpp);
    // Puts the FIAS id of the address into acbFias; false when none was found.
    bool RequestFiasId(const QString &address);
    void GoodToken();
    void ResetToken();
    // The token state to every page that follows it.
    void ApplyTokenToPages(bool held);
    void Timer2Timer();

    // Code table (codes/code_table.cpp): layout, colours, clearing, row click, deleting.
    void SetUpCodeTable();
    void CorrektColumn();
    // The three code columns' widths and titles in both grids.
    void SetCodeColumns();
    void btnClearClick();
    void sgKodClick();
    // What the pages and the main window reset when the table is emptied.
    void CodeTableCleared(bool heldPackages);
    void sbDelClick();
    void N1Click();
    void sbDelAllClick();
    // Sorting by a title, duplicates and search (codes/table_sort.cpp).
    void sgKodZMouseUp(int column);
    // Removes repeats of the cells of `column`, asking row by row when ask is true; adds
    // the repeats found to count.
    void SortKode(StringGrid *grid, int column, bool ask, int &count);
    void nDubleClickClick();
    void sbSearchClick();
    // Code-file import (codes/code_import_window.cpp).
    void OpenFileExecute();
    // Saving and workbooks (codes/table_export_window.cpp).
    void nSaveKMClick();
    void sbSaveXlsxClick();
    void nSaveCSVClick();
    void Excel1Click();
    bool LoadXlsxIntoTable(const QString &fileName);
    // Code repairs and the data-terminal view (codes/code_repair_window.cpp).
    void nRegisterClick();
    void nRusEngClick();
    void nTSDClick();
    // Checks of codes (codes/code_checks.cpp): offline checks return the failing rows as
    // "3, 7, " and mark them; btnCheckClick asks the national system in blocks of 1 000.
    void CheckCodeChars(QString &rows);
    void CheckKM(QString &rows);
    void btnCheckClick();
    // Pop-up "Проверить в ГИС МТ" (codes/code_info_item.cpp).
    void N9Click();
    // The pop-up item nShowDoc (tables of mode "TASK"): the receipt of the row's column 9.
    void nShowDocClick();
    // Catalogue cards (connection/catalogue_card.cpp): the pop-up "Проверить в ГС1 РУС"
    // shows the card of the row's GTIN; "Заполнить таблицу данными из ГС1" fills the
    // table with the cards' data.
    void N1rus1Click();
    void btnCheckGSClick();

    // ---- Introduction into circulation (documents/introduction_send.cpp) ----
    void btnGisSendVvodClick();   // the signed document(s) to the national system
    void btnVvodOborotXMLClick(); // the file for upload by hand

    // ---- Sets (src/aggregation/) ----
    // Codes in packages (aggregation/pack_contents_view.cpp). "Просмотр КМ в упаковках": the
    // table's packages replaced by the codes inside them; a package that cannot be read stays.
    void nViwAgregatClick();
    // The children of one package, or false after the message saying why there are none.
    bool LoadPackChildren(const QString &code, QStringList &children);
    // The table becomes the members of its packages with their package and its status
    // ("Agregat" mode); false after a message when nothing was read, the table unchanged.
    bool LoadPackContents();
    // False after a message when a package of the table is written off or dissolved.
    bool CheckPackStatus();
    void ClearAllPackages(); // every member out of its package, one document per package

    // ---- Labels (src/labels/) ----
    // The single-label mode, the bar-code mode, the template file and whether templates
    // are listed are process-wide (core/shared_state.h: SingleLabelMode, BarcodeMode,
    // LabelTemplateFile, FileTemplates); the print page tsPrint holds the rest.
    labels::LabelPrinting &Labels() override;
    void ControlsAndTokenChanged() override;
    // Codes read from the symbols of PDF files and of EPS files converted to PDF.
    void pdf1Click();    // "Импорт кодов из pdf"
    void epspdf1Click(); // "Преобразовать eps в pdf и csv"

    // First and last row (from 1) of the range to delete; callers set them before the
    // range dialog opens and read them after it closes with OK.
    int RangeFrom = 1;
    int RangeTo = 1;
    // Title and filter ("Caption|*.a;*.b|...") the main window's open dialog (code import,
    // terminal file, workbook import) last had; the file-split window opens its dialog with
    // them, with the code import's while they are empty.
    QString OpenDialogTitle;
    QString OpenDialogFilter;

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
    // The phone scanner's listening socket; not listening until the link is opened.
    QTcpServer *ServerSocket1 = nullptr;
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
    // Hints, limits and handlers of the place-of-activity fields.
    void ConnectPlaceHandlers();
    void ListPlaces(bool receiptPage);
    void OpenModForm(const QComboBox *address);
    void ActivateToken();
    bool m_skipNextRenewal = false;
    // The user changed INN_CZ since its name was last looked up.
    bool m_innEdited = false;
    // Window openers that other parts of the program fill in when they land.
    bool m_shown = false;
    ActivationWatch m_activation;
    bool m_destroyed = false;
    DocumentSender m_sender;
};
