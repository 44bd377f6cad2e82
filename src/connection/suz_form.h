#pragma once
#include "orders/core/suz_calls.h"
#include "orders/result_grid.h"
#include "orders/suz_context.h"
#include "widgets/activation_watch.h"

#include <QColor>
#include <QString>
#include <QWidget>

class EdoPage;
class OrderStationPage;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class PageContext;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class StringGrid;
class TPlatformIniFile;
class TrueApiPage;
class UnloadTasksPage;

// The national-system window (ГИС МТ): certificate and set-up, the order station,
// EDO lite and unload tasks on four pages over one shared result grid. It is also the
// shared service object of the program: signing, sign-in, the document sender, the
// exchange log and the code-to-text tables are reached through it.
class TSUZ_Form : public QWidget, public SuzContext
{
    Q_OBJECT
public:
    explicit TSUZ_Form(QWidget *parent = nullptr);
    ~TSUZ_Form() override;

    // Life cycle. FormActivate runs every time the window becomes active, FormShow
    // every time it is shown.
    void FormCreate();
    void FormActivate();
    void FormShow();

    // Pages. A user's page change asks PageControl1Changing first and runs
    // PageControl1Change afterwards; selecting a page in code runs neither.
    void PageControl1Changing(bool &allowChange);
    void PageControl1Change();

    // The shared grid's clicks, which the pages follow.
    void sgZakazClick();
    void sgZakazDblClick();
    void sbOptionSuzClick();
    void sbStopClick();

    // True when TLS is available (the system's OpenSSL through Qt); otherwise says so.
    bool CheckDll();

    // Exchange log: forwards to printlog of the exchange log.
    void printlog(const QString &text, bool isRequest);

    // Code-to-text tables and product-group routines.
    static QString TypeDocument(const QString &code);
    static QString LK_Prichina(const QString &code);
    static QString StatusDocument(const QString &code);
    static QString EmissionType(const QString &code);
    static QString StatusExtKM(const QString &code);
    static QString TipUpak(const QString &code);
    static QString StatusKM(const QString &code);
    static QString ProductGroupId();
    static QString TovarGruppa(const QString &code);
    static QString ProductGroupQuery();
    static QString XMLtoString(const QString &text);

    // Certificates and signing.
    QString CreateSignTached(const QString &text, bool thumbprintFromSettings);
    QString CreateSign(const QString &text);
    QString Create_X_Signature(const QString &text);
    void ListCertificates();
    void cmbCertificatesChange();
    void cmbCertificatesClick();
    void cmbThumbprintChange();

    // Sign-in.
    void GetTokenCRPT(const QString &thumbprint);
    void btnGetTokenClick();
    // The order station's client token for edIdConnect, signed by the chosen
    // certificate, or empty; reports on lbErr.
    QString GetSuzToken();

    // A document's information from the national system.
    void GetDocForIdTrueApi(const QString &id, bool withBody, QString &reply, int &status);

    // Order-station connection: fills what is missing, pings, renews the client
    // token once; callers read the outcome from edToken, btnStatus and lbErr.
    void btnProverkaClick();

    // Participant account, EDO lite id, the web account.
    void sbBalansClick();
    void bbSchetClick();
    void btnEDOClick();
    void SpeedButton1Click();

    // Handlers of EDO and the journals that the shell runs.
    void cbInputClick();
    void nViewDocClick();

    // What the pages are given (connection/suz_form_pages.cpp).
    suz::Connection Connection() const override;
    void CheckConnection() override;
    QString ClientToken() const override;
    QString XSignature(const QString &text) override;
    void RefreshBalance() override;
    bool BalanceReadFor(const QString &inn, const QString &group) const override;
    void ShowGtinList() override;
    void FetchGtinList() override;
    void GridRowChosen() override;
    QLabel *MessageLine() override;
    QTabWidget *Pages() override;
    TrueApiPage *TrueApi() override;
    ResultGrid &Results() override;
    QString GroupCaption() const override;
    QSystemTrayIcon *TrayIcon() override;
    PageContext &Shell() override;
    void ShellTokenShown() override;
    void CloseWindow() override;

    // Catalogue cards (connection/catalogue_card.cpp). mode 0 continues the report
    // of the code-information window, any other mode clears it first.
    // The card report shows the window itself only when it clears the report.
    void InfoOneTovarGS1(const QString &gtin, int mode);
    void sbSearchGtinClick();
    // The catalogue's card data of one GTIN into row `row` of the main code table: 0 (no
    // connection, no card), 65535 (the user declined a wait), 429 (after a wait), or the
    // HTTP status.
    int InfoTovarGS_sgKod(const QString &gtin, int row);

    // The participant's GTIN list (connection/gtin_list.cpp). sbGetGtinClick asks the
    // national system for it (published cards first while cbOnlyPub is ticked, else or
    // when that finds none every card) and saves it beside the program; sbViewGtinClick
    // shows the saved list.
    void sbGetGtinClick();
    void sbViewGtinClick();
    bool GetGtinListTrueApi();
    // The error of a refused or unanswered request, in a message and in lbErr.
    void PrintErrorTrueApi(const QString &reply, int status);
    // Title row and row maker of the group's GTIN list.
    void TitleGridOfGroup();
    bool ViewGtinNKOfGroup(const QString &reply);
    void TitleGridDefault();
    // Row texts of the list while a request road runs.
    QStringList GtinRowList;

    // The reports of one code in the code-information window (connection/cis_report.cpp).
    void btnInfoOneKMClick();
    void PrintInfoOneCisTrueApi(const QString &reply, const QString &code, int mode = 0);
    void PrintHistoryCisTrueApi(const QString &reply);
    // Search of the participant's own codes (connection/cis_search.cpp).
    void btnGetMyCISClick();
    void GetMyCisTrueApi();
    // saleKind: "RETAIL" or another text ("REMOTE_SALE").
    void MyCISReturn(const QString &saleKind);
    void LockCisSearch();
    void UnlockCisSearch();

    // Header.
    QLabel *pGrupp = nullptr;
    QLabel *pINN = nullptr;
    QLabel *pNameUOT = nullptr;
    QLabel *lbErr = nullptr;

    // Pages.
    QTabWidget *PageControl1 = nullptr;
    TrueApiPage *TabSheet2 = nullptr;
    OrderStationPage *tsSUZ = nullptr;
    EdoPage *TabSheet3 = nullptr;
    UnloadTasksPage *tsReport = nullptr;

    // Order-station state.
    // The participant INN and product group the balance in lbBalans was read for.
    QString BalanceInn;
    QString BalanceGroup;

protected:
    void showEvent(QShowEvent *event) override;
    void FitPagesAboveGrid();
    static constexpr int kGridLeastHeight = 160;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildUi();
    // Key presses in the connection fields paint them back in the window colour.
    void WatchConnectionKeys();
    // Shows the window modally; returns once it is hidden.
    void ShowModal();
    void ReadStoredSuzToken(TPlatformIniFile &ini, const QString &inn);
    // The product/search road of the GTIN list.
    void SearchGtinList();
    void FillZakazFromRowList(int columns);
    bool m_shownOnce = false;
    ActivationWatch m_activation;
    bool m_userPageChange = false;
    ResultGrid *m_results = nullptr;
};

// Order-station requests of the connection check. Without a reply the status is
// left as the caller set it and the reply (omsId) is empty.
// GET /api/v3/ping?omsId=<trimmed omsId> with the connection's client token.
void PingSuz(const QString &omsId, const QString &clientToken, int &status, QString &reply);
// GET /api/v3/integration/profile with the national-system token: the omsId of its reply.
void GetSuzOmsId(int &status, QString &omsId);

// TSUZ_Form::GetTokenCRPT, callable before the window exists: renews
// CurrentToken and TokenExpiry with the certificate of [CRPT] ThumbPrint (the
// argument is not used) and shows what went wrong, through the dialogs and on
// the window's lbErr when the window is there. True when a new token was obtained; a
// renewal asked for while one runs does nothing and gives false. Errors of the
// request layer (an exchange log that can't be written) reach the caller.
bool GetTokenCRPT(const QString &thumbprint);

// TSUZ_Form::CreateSign of bytes the caller has already encoded, so a large
// document is encoded once for its signature and its envelope.
QString CreateSignOfBytes(TSUZ_Form &form, const QByteArray &bytes);
