#pragma once
#include "pages/shell_page.h"

#include <QWidget>

class PackContentsView;
class PageContext;
class QComboBox;
class QPushButton;

// The main window's page "АТК" (TabSheet9): forming, transforming and dissolving an
// aggregated customs code from the codes of the code table, and its file for upload by hand.
class AtkPage : public QWidget, public ShellPage
{
    Q_OBJECT
public:
    AtkPage(PageContext &context, QWidget *parent = nullptr);
    QWidget *Widget() override { return this; }

    // The send button and the request of ATK codes need a held token.
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;

    // An ATK code has exactly this many characters.
    static constexpr int kAtkLength = 25;

    // Shows the rows of the kind chosen.
    void cBoxATKChange();
    // The checks before a send or a file; true when they pass.
    bool CheckATK();
    // Confirmation and send.
    void btnATKClick();
    // The forming file for upload by hand.
    void sbATK_XMLClick();
    // The participant's ATK codes into cbATK_A.
    void sbAtkGetClick();
    // A complete ATK code loads its contents into the code table.
    void cbATK_AChange();
    // Colours cbATK_A by the text it holds before the key takes effect.
    void cbATK_AKeyPress();

    QWidget *Panel41 = nullptr;
    QWidget *Panel42 = nullptr;
    QComboBox *cBoxATK = nullptr;
    QWidget *pKodATK = nullptr;
    QComboBox *cbATK_A = nullptr;
    QPushButton *sbAtkGet = nullptr;
    QWidget *pTipATK = nullptr;
    QComboBox *cbTipATK = nullptr;
    QPushButton *sbATK_XML = nullptr;
    QPushButton *btnATK = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Connect();
    PageContext &m_ctx;
    PackContentsView *m_packContents;
};
