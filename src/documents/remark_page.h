#pragma once
#include "documents/core/remark_body.h"
#include "documents/core/remark_checks.h"
#include "pages/shell_page.h"
#include "widgets/cell_look.h"

#include <QWidget>

class PageContext;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;
class StringTable;

// The main window's page "Перемаркировка" (tsRemark): the cause, date and TN VED of the
// re-marking, its permit document and the grid of old codes the new codes of the code table
// replace. Sends LK_REMARK or writes the file "remark" for upload by hand.
class RemarkPage : public QWidget, public ShellPage
{
    Q_OBJECT
public:
    RemarkPage(PageContext &ctx, QWidget *parent = nullptr);
    QWidget *Widget() override { return this; }
    void StartUp(const QDateTime &now) override;

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;

    // The two roads out of the page, each after the page's check.
    void cbRemarkClick();
    void sbRemarkXMLClick();
    // Shows its own messages; false when the page is not to be sent.
    bool CheckRemarkPage();
    documents::RemarkParams Params(const StringTable &codes) const;

    void cbReasonRemarkChange(); // the old-code column's title follows the cause
    void cbTnTabClick();
    void cbSertDocClick(); // the permit panel follows the box
    void cbVidSertSelect();
    // The old-code grid's tools.
    void sbOpenRemClick();
    void sbAddRemClick();
    void sbDelRemClick();
    void sbClearRemClick();
    // Enter in the old-code grid: the scanned code kept (cut to 31 characters) and the next
    // row made current, or the code refused when typed on the Russian layout.
    void sgOldKodKeyPress();
    // How a cell of the old-code grid is painted: navy bold centred titles, the numbers
    // right-aligned, the current row's code white on the highlight colour.
    GridCellLook sgOldKodDrawCell(int col, int row) const;

    QComboBox *cbReasonRemark = nullptr;
    QDateTimeEdit *DateRemark = nullptr;
    QLineEdit *edTnVedRemark = nullptr;
    QToolButton *sbTnVedRemafk = nullptr;
    QCheckBox *cbTnTab = nullptr;
    StringGrid *sgOldKod = nullptr;
    QToolButton *sbOpenRem = nullptr;
    QToolButton *sbAddRem = nullptr;
    QToolButton *sbDelRem = nullptr;
    QToolButton *sbClearRem = nullptr;
    QCheckBox *cbSertDoc = nullptr;
    QWidget *pSertDoc = nullptr;
    QComboBox *cbVidSert = nullptr;
    QLineEdit *edSgrRemark = nullptr;
    QLabel *lbSgrRemark = nullptr;
    QDateTimeEdit *dtpSgrRemark = nullptr;
    QPushButton *sbRemarkXML = nullptr;
    QPushButton *cbRemark = nullptr;

private:
    PageContext &m_ctx;
    void NumberOldCodes();
    QStringList OldCodes() const;
};
