#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class TMarkirovka;
namespace marketplace {
struct SheetKind;
} // namespace marketplace

// The main window's work with marketplace files: Wildberries and OZON reports, acts, buyout
// notices and УПД files, the check of a marketplace table and its withdrawal per cash receipt,
// and the conversion of a Lamoda discrepancy act. The table itself is the main code table in
// TableMode "WB" or "OZ"; its panel is pWB of the withdrawal page.
class MarketplaceRun : public QObject
{
    Q_OBJECT
public:
    explicit MarketplaceRun(TMarkirovka &shell);

    // Entry points and reading (marketplace_run.cpp).
    void WildBerriz1Click();
    void OZON1Click();
    bool OpenXLSX(const QString &fileName);
    void CBListSelect();
    bool OpenXLSX_Ozon(const QString &fileName);
    // The withdrawal page set up for a report just read into the table.
    void SetUpWithdrawal(bool ozon);
    // Columns fitted, narrow ones hidden, sgKodZ following sgKod, `titles` on the shown columns.
    void ShowColumns(const QStringList &titles);

    // Acceptance act and buyout notice (marketplace_acts.cpp), the sheet already in sgKod.
    void ActToShipment(const marketplace::SheetKind &act);
    void NoticeToUpd(const marketplace::SheetKind &notice);

    // The check and its protocol (marketplace_check.cpp).
    void sbCheckWBClick();

    // The withdrawal per receipt (marketplace_withdrawal.cpp).
    void sbVivodWBClick();
    QString SendReceiptWithdrawal(const QString &products, const QString &productGroup);

    // The Lamoda discrepancy act (lamoda.cpp).
    void Lamoda1Click();

private:
    TMarkirovka &m;
    // Reading (marketplace_run.cpp).
    // The status bar names the file chosen; label numbers start at 1 again.
    void ShowChosenFile(const QString &name);
    // An XML file of a marketplace to the outgoing-УПД window in `mode` ("xmlWB", "xmlOZ").
    void HandToUpd(const QString &name, const QString &mode);
    QString m_workbook;       // the workbook OpenXLSX opened, for CBListSelect
    bool m_sheetRead = false; // CBListSelect read the chosen sheet

    // Acts and notices (marketplace_acts.cpp).

    // The check (marketplace_check.cpp).

    // The withdrawal (marketplace_withdrawal.cpp).
};
