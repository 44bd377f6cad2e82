#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class StringGrid;
namespace upd {
struct MarketplaceParams;
struct UpdCheckInput;
struct UpdFile;
struct UpdParams;
} // namespace upd

// "УПД на отгрузку по ЭДО": the outgoing УПД being prepared, or an outgoing document of
// EDO lite shown. The hidden edEDO_id carries the mode the opener set; the showing
// handler fills the goods grid and the fields for it. One instance, created at start.
class PageContext;
class ShipmentFace;

class TEDO_OutForm : public QDialog
{
    Q_OBJECT
public:
    TEDO_OutForm(PageContext &context, QWidget *parent = nullptr);
    ~TEDO_OutForm() override;

    // --- window: layout, modes, header (edo_out_form.cpp) ---
    void FormActivate();
    // The showing handler: fills the grid and the fields for the mode in edEDO_id.
    void FormShow();
    void cbVidDocChange();
    void cbFormatSFChange();
    void sbPriceClick();
    void sbSkanEDOClick();
    // Mode "xmlOZ_OK": the rejected codes of the main table leave the document in SignData.
    void RemoveRejectedCodes();
    // An outgoing document of EDO lite, fetched by its id and read.
    void LoadOutgoingDocument(const QString &id);
    // Modes "xmlWB", "xmlOZ", "xmlDM": the document in SignData read; false closes.
    bool LoadSignDataDocument();
    void CountCodesByOzonId();
    // The main window's participant INN, trimmed (the price editor's saved VAT rate is kept per INN).
    QString ParticipantInn() const;

    // --- the goods grid and its sums (edo_out_grid.cpp) ---
    void ClearTabEDO_OUT();
    void AutoSizeEDOGridColumn(StringGrid *grid, int column);
    void TitleSgEDO();
    void CalkSumm();
    void PereshetNDS(int row);
    void MinGridColumn(StringGrid *grid);

    // --- editing and sorting the goods grid, the VAT combo (edo_out_grid_edit.cpp) ---
    // 0 at creation; 1 or 2 the direction of the last sort by name. Not 0: the line
    // numbers are made consecutive again before a document is built.
    quint8 EdoSortState = 0;
    // The text the grid's cell editor reported last; the same text again ends the edit.
    QString EdoLastEditText;
    void sgEDOSelectCell(int col, int row);
    void cbNDSChange();
    void cbNDSExit();
    void sgEDODblClick(int col, int row);
    void sgEDOClick();
    void sgEDOExit();
    void sgEDOSetEditText(int col, int row, const QString &text);
    // A cell edit taken into the grid: the totals follow it at once.
    void GridEditCommitted();
    // The mouse released over a title: the title of "Наименование" sorts by name.
    void sgEDOMouseUp(int col);
    void SortEdoGrid(int column, int direction);
    // The line numbers made consecutive when the rows were sorted.
    void RenumberSortedRows();
    // The grid's handlers, each idle in some of the modes.
    enum class GridHandler { Key, ComboShow, ComboDone, DblClick, Click, Exit, EditEnd, Sort };
    bool GridHandlerIdle(GridHandler handler) const;
    // An edit under way in the grid taken in and its editor closed.
    void EndGridEdit();
    // The grid's and the VAT combo's handlers wired (called by the constructor).
    void ConnectGridHandlers();

    // --- the document's codes into the main code table, the OZON check (edo_out_codes.cpp) ---
    enum class CodesOutcome {
        None,        // no codes, or the transfer did not run
        Transferred, // the codes are in the main table
        Clean,       // OZON check: nothing to remove
        Applied,     // OZON check: the flagged codes removed after "Применить"
        Cancelled,   // OZON check: "Отмена УПД"
        Unchecked    // OZON check: the status check did not complete; nothing removed
    };
    CodesOutcome TransferDocCodes();

    // --- the row's refresh from its GTIN card (edo_out_card.cpp) ---
    // Pop-up "Редактировать": the GTIN card window on the current row's GTIN, then the
    // row's name, price and rate from the card.
    void N1Click();
    QMenu *pmEDO = nullptr;
    QAction *N1 = nullptr;
    // The row's quantity is filled but 0 or no number, so its amounts stay 0: the grid's
    // painting marks that quantity cell.
    bool QuantityCellMarked(int row) const;
    // Paints the quantity cells QuantityCellMarked names.
    void MarkBadQuantities();

    // --- reading a УПД into the window (edo_out_parse.cpp) ---
    void ParseXML();

    // --- counterparties (edo_out_party.cpp) ---
    bool FindPartyByInn(const QString &inn, bool buyer);
    bool SuggestAddress(const QString &text, bool buyer);
    QString GetEdoIdByInn(const QString &inn);
    void bbInfoClientClick();
    void bbInfoSellerClick();
    void sbIdEdoClick();
    void sbIdEdoBClick();
    // The counterparty cache of the INNs shown (section = INN in the settings).
    void ReadPartyCache(bool buyer);
    void WritePartyCache(bool buyer);
    // The party buttons wired to their handlers (called by the constructor).
    void ConnectPartyHandlers();

    // --- the checks before a document is built (edo_out_checks.cpp) ---
    // The check of the mode (CheckKizOZnull for an OZON document without codes, else
    // CheckUpdEdo), with its look-ups, questions and the counterparty cache; false after
    // the problem was shown and its control focused.
    bool CheckBeforeBuild();
    upd::UpdCheckInput GatherCheckInput() const;

    // --- the signer and the invoice number (edo_out_sign.cpp) ---
    // The signer dialog under `caption`, its post asked as the format and the seller need;
    // on OK or Ignore the signer is copied into the hidden signer fields. Its modal result.
    int ShowSignForm(const QString &caption);
    // The main window's invoice number moves on to the next one, kept for the participant.
    void AdvanceInvoiceNumber();

    // --- saving the document to a file (edo_out_save.cpp) ---
    // "Сохранить УПД в xml": the checks, questions and signer of the mode, then the document
    // built and written to the file the user names, for upload in the operator's web account.
    void sbSaveDocClick();
    // The seller's EDO id of another operator: the question whether to take EDO lite's one,
    // unless the seller asked not to be reminded. False: stop.
    bool AskSellerOperator();
    // An OZON document: the code check offered, and the question on rows without codes.
    // False: stop.
    bool AskOzonDocument();
    // The OZON code check of the document before it goes out (mode "xmlOZ_OK"). False: the
    // document does not go out (the user cancelled it, or the check did not complete).
    bool CheckOzonCodes();
    // The values the marketplace documents take from the window, a new GUID among them.
    upd::MarketplaceParams GatherMarketplaceParams() const;

    // --- a new document from the code table (edo_out_new.cpp) ---
    void BuildNewUpd();
    void FillNamesFromCisInfo(const QByteArray &body);
    QString NkGoodNameByGtin(const QString &gtin);

    // --- modes: the arrangement per mode and status, the buyer's operator, the withdrawal
    // reason, the parties' small handlers and the map (edo_out_modes.cpp) ---
    // The marketplace buyer's operator rgW: its EDO id into edEdoB, or edEdoB free to type.
    void rgWClick();
    // The choice of rgW: 0 "Контур (Диадок)", 1 "Тензор (СБИС)", 2 "Произвольно", -1 none.
    int RgWIndex() const;
    void SetRgWIndex(int index);
    // A withdrawal reason is confirmed, or the reason goes back to none.
    void cbReasonVibSelect();
    void edEdoKeyUp();
    void edSellerAdresKeyUp();
    void edClientAdresKeyUp();
    // A map label clicked: the party's address (else its coordinates) on the web map.
    void lbGeoClick(bool buyer);
    void lbGeoBClick();
    // After the showing handler loaded the document, what its loading would undo: a
    // marketplace buyer's operator and EDO id button, the code panel of an OZON document
    // without codes.
    void ArrangeLoadedDocument();
    // The handlers above wired, and the arrangement run again when the user comes back to
    // the window from another one (called by the constructor).
    void ConnectModeHandlers();
    QGroupBox *rgW = nullptr;

    // --- the УПД document (edo_out_build.cpp) ---
    // The window's values as the builders take them: the parties, header, basis, signer,
    // goods grid and totals, and the main code table the rows take their codes from.
    upd::UpdParams GatherUpdParams() const;
    // Builds the document of the chosen format (TextXmlEdo / TextXmlEdo503). On success
    // edGuid gets its GUID, an empty region name the one its code gives and the code
    // table's packages used their marks; on failure the result carries the message.
    upd::UpdFile BuildUpdDocument();

    // --- the user's changes and the window's closing (edo_out_close.cpp) ---
    // The user's typing, choices and ticks in the window's fields mark the document changed
    // (called by the constructor; the grid reports its own edits).
    void WatchUserEdits();
    void MarkDocumentModified();
    // The document as shown is kept: loaded, saved to a file, uploaded or sent.
    void DocumentKept();
    bool DocumentModified() const;
    // True when nothing would be lost, or the user agrees to lose the changes.
    bool CloseAllowed();

    // --- sending to EDO lite and the printed form (edo_out_send.cpp) ---
    // "Подписать УПД": checks, signer, build and upload, then the draft kept or the content
    // signed; a window bound to an uploaded draft signs that draft straight away.
    void sbSignOUTClick();
    // "Просмотр pdf": the printed form of the document in edEDO_id written beside the
    // program as id + ".pdf" and opened.
    void sbViewPdfClick();
    // edEdo takes the seller's EDO lite id; false (told, edEdo focused and painted) when
    // EDO lite gives none.
    bool TakeLiteSellerId();
    // The document of the window's mode and its file name: a new one or "vikupWB" from the
    // window's values, a marketplace or re-rated one from SignData; `error` when refused.
    upd::UpdFile BuildModeDocument();

    // The text ParseXML reads (the document as cp1251 text, decoded).
    QString UpdXmlText;

    // Mode and status.
    QLineEdit *edEDO_id = nullptr;
    QLineEdit *edEdoStatus = nullptr;

    // Buttons.
    QPushButton *sbSignOUT = nullptr;
    QPushButton *sbSaveDoc = nullptr;
    QWidget *pPdf = nullptr;
    QPushButton *sbViewPdf = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QWidget *pSkan = nullptr;
    QPushButton *sbSkanEDO = nullptr;
    QComboBox *cbVidEDO = nullptr;
    QWidget *pPrice = nullptr;
    QToolButton *sbPrice = nullptr;

    // Boxes the openers set.
    QCheckBox *cbNameWB = nullptr;
    QCheckBox *cbOsu = nullptr;
    QCheckBox *cbMono = nullptr;

    // Header.
    QLineEdit *edNamberSF = nullptr;
    QDateTimeEdit *dpDateSF = nullptr;
    QComboBox *cbVidDoc = nullptr;
    QComboBox *cbOborot = nullptr;
    QComboBox *cbFormatSF = nullptr;
    QLineEdit *edVersUPD = nullptr;

    // Seller.
    QLineEdit *edSellerINN = nullptr;
    QLabel *lbSellerKPP = nullptr;
    QLineEdit *edSellerKPP = nullptr;
    QToolButton *bbInfoSeller = nullptr;
    QPushButton *sbIdEdo = nullptr;
    QLineEdit *edEdo = nullptr;
    QLabel *lbStatus = nullptr;
    QLineEdit *edSeller = nullptr;
    QLineEdit *edSellerAdres = nullptr;
    QCheckBox *MyAdrStr = nullptr;
    QLabel *lbGeo = nullptr;
    QLineEdit *edOGRN = nullptr;
    QGroupBox *gbIP = nullptr;
    QLineEdit *edSurname = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edPatronymic = nullptr;
    QLineEdit *edCountry = nullptr;
    QLineEdit *edIndex = nullptr;
    QLineEdit *edRegionKod = nullptr;
    QLineEdit *edRegion = nullptr;
    QLineEdit *edRayon = nullptr;
    QLineEdit *edGorod = nullptr;
    QLineEdit *edPunkt = nullptr;
    QLineEdit *edUlica = nullptr;
    QLineEdit *edDom = nullptr;
    QLineEdit *edKorp = nullptr;
    QLineEdit *edKvart = nullptr;

    // Buyer.
    QLineEdit *edClientINN = nullptr;
    QLabel *lbClientKPP = nullptr;
    QLineEdit *edClientKPP = nullptr;
    QToolButton *bbInfoClient = nullptr;
    QPushButton *sbIdEdoB = nullptr;
    QLineEdit *edEdoB = nullptr;
    QLabel *lbStatusB = nullptr;
    QLineEdit *edClient = nullptr;
    QLineEdit *edClientAdres = nullptr;
    QCheckBox *KlientAdrStr = nullptr;
    QLabel *lbGeoB = nullptr;
    QLineEdit *edSurnameB = nullptr;
    QLineEdit *edNameB = nullptr;
    QLineEdit *edPatronymicB = nullptr;
    QLineEdit *edCountryB = nullptr;
    QLineEdit *edIndexB = nullptr;
    QLineEdit *edRegionKodB = nullptr;
    QLineEdit *edRegionB = nullptr;
    QLineEdit *edRayonB = nullptr;
    QLineEdit *edGorodB = nullptr;
    QLineEdit *edPunktB = nullptr;
    QLineEdit *edUlicaB = nullptr;
    QLineEdit *edDomB = nullptr;
    QLineEdit *edKorpB = nullptr;
    QLineEdit *edKvartB = nullptr;

    // Basis of transfer.
    QWidget *pOsnovan = nullptr;
    QLineEdit *edNamedok = nullptr;
    QLineEdit *edNamberdok = nullptr;
    QDateTimeEdit *dtpDateDok = nullptr;
    QComboBox *cbReasonVib = nullptr;
    QLabel *lbReasonVib = nullptr;

    // The signer (filled by the signer dialog) and the GUID of the last document built.
    QLineEdit *edSurnameP = nullptr;
    QLineEdit *edNameP = nullptr;
    QLineEdit *edPatronymicP = nullptr;
    QLineEdit *edPost = nullptr;
    QLineEdit *edGuid = nullptr;

    // Hidden parts of the 5.03 file id and its signer.
    QLineEdit *edSurnameFile = nullptr;
    QLineEdit *edNameFile = nullptr;
    QLineEdit *edPatronymicFile = nullptr;
    QLineEdit *edNameUpdFile = nullptr;
    QLineEdit *edEdoBFile = nullptr;
    QLineEdit *edEdoFile = nullptr;
    QLineEdit *edDateEdoFile = nullptr;
    QLineEdit *edUidEdoFile = nullptr;
    QLineEdit *edPriznakEdoFile = nullptr;

    // Goods grid, its VAT-rate editor and the totals.
    StringGrid *sgEDO = nullptr;
    QComboBox *cbNDS = nullptr;
    QLineEdit *edSummAll = nullptr;
    QLineEdit *edSummNDS = nullptr;
    QLineEdit *edSummNoNds = nullptr;
    QLineEdit *edPos = nullptr;
    QLineEdit *edKM = nullptr;

    // Captions of the header and the totals.
    QLabel *Label21 = nullptr; // "Формат:"

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    PageContext &m_ctx;
    // The fields the last check painted as wrong.
    QList<QWidget *> m_checkPainted;
    // The main window's shipment page: the parties and the number of a new document.
    ShipmentFace *Shipment() const;
    // The parties', the header's and the basis' fields editable or not.
    void SetDocumentFieldsEnabled(bool enabled);
    // Closes the window once the running handler has returned.
    void CloseLater();
    // A send is running: a second press of "Подписать УПД" meanwhile does nothing.
    bool m_sending = false;
    // The arrangement locked the turnover kind: the document's loading leaves it locked.
    bool m_turnoverLocked = false;
    // The user changed the document since it was loaded, saved, uploaded or sent.
    bool m_modified = false;
    // The arrangement of FormActivate: a document of the mode (sent or draft) and a new one.
    void ArrangeDocument(const QString &mode);
    void ArrangeNewDocument(const QString &mode);
};

// The single instance, made with the other windows at start.
extern TEDO_OutForm *EDO_OutForm;
