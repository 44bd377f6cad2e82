#pragma once
#include <QStringList>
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
class ResultGrid;
class StringGrid;
class SuzContext;

// The order-station page ("СУЗ") of the national-system window: connection, account,
// new order and the work with orders. The window adds actionAddGtinZakaz to itself, so
// F2 works as a shortcut of the window. The page connects its controls and its part of
// the shared grid (the new-order lines, the order menu, the status filter) itself.
class OrderStationPage : public QWidget
{
    Q_OBJECT
public:
    OrderStationPage(SuzContext &ctx, QWidget *parent = nullptr);

    SuzContext &Context() const { return m_ctx; }
    ResultGrid &Results() const { return m_grid; }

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
    void SetOrderKindLists();
    void cbMetodChange();
    void actionAddGtinZakazExecute();
    void cbTipKMSelect();
    void sgNewDblClick();
    void sgNewClick();

    // Order creation (orders/order_create.cpp).
    void btnZakasCreateClick();
    // The order bodies posted one after another; "OK" or "Error". posted (when
    // given) counts the bodies the station took before it stopped.
    QString CreateOrders(const QStringList &bodies, int *posted = nullptr);
    // POST /api/v3/order of SignData with SignResult as X-Signature when not empty.
    void PostOrder(int &status, QString &reply);
    QString OrderTemplateId() const;
    // Tick count (ms) when the last expected preparation time was read.
    qint64 OrderTimerStart = 0;
    // Sets whose set line a broken-off run ordered while lines of the set stayed
    // in sgNew: the next run orders those lines under the set's id.
    QStringList ContinuedSets;

    // Order list, status and readiness (orders/order_list.cpp).
    void btnStatusClick();
    void btnAccessClick();
    void FillStatusFilter();
    void cbStatusZakazSelect();
    void GetOrderProducts(const QString &orderId, int &status, QString &reply);
    void FillOrderLineAttributes();
    void tmZakazTimer();
    void tmr2Timer();

    // Closing and annulment (orders/order_close.cpp).
    void CloseSubOrder(const QString &orderId, const QString &gtin, int &status, QString &reply);
    void CloseOrder(const QString &orderId, int &status, QString &reply);
    void DeleteOrderDocument(const QString &docId, int &status, QString &reply);
    void pmCloseZClick();
    void DelStringClick();
    void nSignZakazClick();
    void sbClozeAllZakazClick();

    // Order files and deleting lines (orders/order_table.cpp).
    void sbOpenXlsClick();
    bool OpenXLSX_Suz(const QString &fileName);
    void LoadCsvOrderFile(const QString &fileName);
    void sbDelStringClick();
    void MenuItem1Click();
    void sbClearZClick();

    // Code download into code files (orders/code_download.cpp).
    // The folder (with a trailing separator) for code files, empty when cancelled or
    // when it can't be made; name: the file name chosen in the dialog, else empty.
    void ChooseCodesFolder(QString &name, QString &folder);
    // The file name (no folder) for a sub-order's codes; empty when too long.
    QString MakeCodesFileName(const QString &folder, const QString &defaultName, const QString &chosenName);
    // One code request: the written file's path, "Error: ..." or empty when no reply
    // came (status then untouched).
    QString DownloadSubOrderCodes(const QString &orderId, const QString &gtin, const QString &quantity,
                                  const QString &folder, const QString &fileName, int &status);
    // The order list's selected row is a sub-order whose codes can be downloaded;
    // "Скачать массив кодов" follows it, also through a later activation.
    bool SelectedSubOrderDownloadable() const;
    void btnGetKodeClick();
    void btnGetKodeTwiseClick();
    void N1Click();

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
    void ConnectHandlers();
    // The participant INN of the main window, trimmed.
    QString ParticipantInn() const;
    SuzContext &m_ctx;
    ResultGrid &m_grid;
};
