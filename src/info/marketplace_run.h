#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class CodeTable;
class PageContext;
class PlacesOfActivity;
class ShipmentFace;
class WithdrawalFace;
namespace marketplace {
struct SheetKind;
struct ReceiptProduct;
} // namespace marketplace

// The main window's work with marketplace files: Wildberries and OZON reports, acts, buyout
// notices and УПД files, the check of a marketplace table and its withdrawal per cash receipt,
// and the conversion of a Lamoda discrepancy act. The table itself is the main code table in
// TableMode "WB" or "OZ"; its panel is pWB of the withdrawal page `receipt`.
class MarketplaceRun : public QObject
{
    Q_OBJECT
public:
    MarketplaceRun(PageContext &context, WithdrawalFace &receipt, PlacesOfActivity &places, QObject *parent = nullptr);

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
    // One receipt's LK_RECEIPT from the page's fields and these products; the text the run shows.
    QString SendReceiptWithdrawal(const std::vector<marketplace::ReceiptProduct> &products,
                                  const QString &productGroup);

    // The Lamoda discrepancy act (lamoda.cpp).
    void Lamoda1Click();

private:
    PageContext &m;
    WithdrawalFace &m_receipt;
    // The places of activity the check fills in on the withdrawal page.
    PlacesOfActivity &m_places;
    ShipmentFace *Shipment() const;
    // Reading (marketplace_run.cpp).
    // The status bar names the file chosen; label numbers start at 1 again.
    void ShowChosenFile(const QString &name);
    // An XML file of a marketplace to the outgoing-УПД window in `mode` ("xmlWB", "xmlOZ").
    void HandToUpd(const QString &name, const QString &mode);
    QString m_workbook;       // the workbook OpenXLSX opened, for CBListSelect
    bool m_sheetRead = false; // CBListSelect read the chosen sheet

    // Acts and notices (marketplace_acts.cpp).

    // The check (marketplace_check.cpp).
    bool CheckBeforeCheck();
    // Lines added to the end of mmWB; the memo's first line is the empty one it starts with.
    void AddProtocol(const QStringList &lines);
    // The memo saved as the protocol file beside the program, then the line telling where.
    void SaveCheckProtocol(bool wildberries);

    // The withdrawal (marketplace_withdrawal.cpp).
    // Row r current and shown on the withdrawal page.
    void ShowReceiptRow(int row);
    // Reads the results of the created documents into column 15; false when the connection is lost.
    bool ReadReceiptResults();
    void SaveWithdrawalProtocol();
};
