#pragma once
#include "pages/shell_page.h"

#include <QWidget>

class PageContext;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class StringTable;
namespace documents {
struct WriteOffCheckParams;
struct WriteOffParams;
} // namespace documents

// The main window's page "Списание" (tsWriteoff): the reason, the primary document, their
// check, and the button that sends the write-off.
class WriteOffPage : public QWidget, public ShellPage
{
    Q_OBJECT
public:
    WriteOffPage(PageContext &ctx, QWidget *parent = nullptr);
    QWidget *Widget() override { return this; }
    void StartUp(const QDateTime &now) override;

    void ApplyGroup(const GroupProfile *group) override;
    void ApplyToken(const TokenView &token) override;
    void ApplyControls(const TableState &table) override;

    // True when a write-off may be built from the page; tells the user the first problem
    // and focuses its field.
    bool CheckWriteOffPage();
    // The page as the check reads it, with the main window's INN.
    documents::WriteOffCheckParams CheckParams() const;
    // The page as the body reads it, over the given code table (which must outlive the body
    // built from it).
    documents::WriteOffParams BodyParams(const StringTable &table) const;

    // The signed document to the national system.
    void sbKillClick();

    // Field handlers.
    void cbVidAktSelect();
    void DocKillChange();

    QComboBox *cbReason = nullptr;
    QComboBox *cbVidAkt = nullptr;
    QLineEdit *edNamePD = nullptr;
    QLineEdit *DocKill = nullptr;
    QDateTimeEdit *DateKill = nullptr;
    QPushButton *sbKill = nullptr;
    // The write-off has no file for upload by hand: the button is never shown, only sized
    // with the other file buttons by the token state.
    QPushButton *sbKillXml = nullptr;

private:
    PageContext &m_ctx;
};
