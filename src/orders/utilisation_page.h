#pragma once
#include "orders/utilisation_face.h"
#include "pages/shell_page.h"

#include <QWidget>

class PageContext;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SuzContext;
class TCustomIniFile;

// The main window's page "Нанесение" (tsUtilisation): the utilisation and dropout
// reports, their place of production and product data, and the follow-up of the
// reports sent. The reports go through the national-system window's order station;
// what the page asks of the main window beyond its context it asks by the signals.
class UtilisationPage : public QWidget, public ShellPage, public UtilisationFace
{
    Q_OBJECT
public:
    UtilisationPage(PageContext &ctx, QWidget *parent = nullptr);

    PageContext &Context() const { return m_ctx; }
    void SetStation(SuzContext *station) override { m_station = station; }
    SuzContext &Station() const { return *m_station; }

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    QWidget *Widget() override { return this; }
    // The production dates at start, the VETIS id and the report settings after; the last
    // report at each activation.
    void StartUp(const QDateTime &now) override;
    void LoadSettings(TCustomIniFile &ini, const QString &innSection) override;
    void MainActivating(TCustomIniFile &ini) override;
    void OnFiasWanted(QObject *receiver, const std::function<void()> &handler) override;
    void OnPlacesWanted(QObject *receiver, const std::function<void()> &handler) override;
    // The expiry of the participant's last utilisation report ([<INN>] Ut_*).
    void LoadReportSettings(TCustomIniFile &ini);

    void ConnectHandlers() override;
    void ConnectReportPage() override;

    // Utilisation and dropout reports (orders/report_page.cpp).
    void sbOtchetClick();
    void cbOtchetChange();
    void cbTipKodSelect();
    void cbVidSrokSelect();
    // Recomputes dtpSrokGodn from edSrokDay and the kind (also on every key release).
    void edSrokDayExit();
    void dtpProduceChange();
    void dtpProduceCloseUp();
    // Follow-up of a sent report and the report list (orders/report_follow.cpp).
    void tmOtchetTimer();
    void FetchReportReceipt();
    void sbStatusReportClick();
    void sbKvitanceClick();
    void cbRepDropDown();
    void cbRepSelect();

    // The place of production: its VETIS id (pFias).
    QComboBox *cbTipKod = nullptr;
    QComboBox *cbVidSrok = nullptr;
    QWidget *pSrokGodn = nullptr;
    QDateTimeEdit *dtpSrokGodn = nullptr;
    QDateTimeEdit *dtpProduce = nullptr;
    QLabel *lbProduce = nullptr;
    QDateTimeEdit *PDDate = nullptr;
    QDateTimeEdit *dtCustom = nullptr;
    QWidget *pFias = nullptr;
    QWidget *pAdresVib = nullptr;
    QWidget *pFiasUtil = nullptr;
    QWidget *pAlk = nullptr;
    QWidget *pNambers = nullptr;
    QComboBox *cbRep = nullptr;
    QLabel *pReportStatus = nullptr;
    QPushButton *sbStatusReport = nullptr;
    QPushButton *sbKvitance = nullptr;
    QCheckBox *cbCheckUtil = nullptr;
    QPushButton *sbOtchet = nullptr;
    QComboBox *cbOtchet = nullptr; // "Нанесение", "Отбраковка"
    QWidget *pTipKod = nullptr;    // the code-type panel
    QLineEdit *edSrokDay = nullptr;
    QLineEdit *edAlk = nullptr;  // in pAlk
    QLineEdit *edPart = nullptr; // in pNambers
    QLineEdit *edSer = nullptr;  // in pNambers
    QWidget *pBrak = nullptr;    // the dropout-reason panel
    QComboBox *cbBrak = nullptr;
    QLineEdit *edStatUtil = nullptr; // hidden: the last status code the poll read
    QTimer *tmOtchet = nullptr;

signals:
    // The main window lays out the group's controls again (its group selection).
    void groupLayoutWanted();
    // The main window's pages follow the held token again.
    void tokenShownWanted();
    // The codes' statuses read into the code table (the main window's check).
    void codesCheckWanted();
    // Repeated codes taken out of the code table, asking the user; repeats: how many
    // were found.
    void repeatsSortWanted(int &repeats);
    // The VETIS id of the place asked for, resp. the places of activity read into the
    // page's place lists.
    void fiasWanted();
    void placesWanted();

private:
    void Build();
    PageContext &m_ctx;
    SuzContext *m_station = nullptr;
};
