#pragma once
#include "pages/shell_page.h"

#include <QWidget>

class PageContext;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class StringTable;
namespace documents {
struct ReturnCheckParams;
struct ReturnParams;
} // namespace documents

// The main window's page "Возврат в оборот" (tsReturn): the kind of return, the primary
// document, their check, and the buttons that send the document and write its file.
class ReturnPage : public QWidget, public ShellPage
{
    Q_OBJECT
public:
    ReturnPage(PageContext &ctx, QWidget *parent = nullptr);
    QWidget *Widget() override { return this; }
    void StartUp(const QDateTime &now) override;

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;

    // True when a return may be built from the page and the code table; tells the user the
    // first problem and focuses its field.
    bool CheckReturnPage();
    // The page as the check reads it, with the main window's INN and code table.
    documents::ReturnCheckParams CheckParams() const;
    // The page as the body and the file read it, over the given code table (which must
    // outlive what is built from it).
    documents::ReturnParams BodyParams(const StringTable &table) const;

    // The two buttons: the signed document and the file for upload by hand.
    void sbReturnClick();
    void sbReturnXMLClick();

    // Field handlers.
    void cbTipDokReturnChange();
    void cbCostRetClick();
    void cbVidDokReturnChange();
    void edDokNumberReturnChange();
    void edNameDokRetKeyPress();

    QComboBox *cbTipDokReturn = nullptr;
    QWidget *pVidRet = nullptr;
    QComboBox *cbVidDokReturn = nullptr;
    QWidget *pDokRet = nullptr;
    QLineEdit *edDokNumberReturn = nullptr;
    QDateTimeEdit *DateReturn = nullptr;
    QWidget *pCostRet = nullptr;
    QCheckBox *cbCostRet = nullptr;
    QWidget *pDopRet = nullptr;
    QLineEdit *edNameDokRet = nullptr;
    QPushButton *sbReturnXML = nullptr;
    QPushButton *sbReturn = nullptr;

private:
    PageContext &m_ctx;
    // Holds pCostRet above or below the document panels.
    QVBoxLayout *m_panels = nullptr;
};
