#pragma once
#include <QGroupBox>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class SuzContext;
namespace documents {
struct JournalKind;
} // namespace documents

// The group "Документы и кассовые чеки" of the national-system page: the participant's documents or cash receipts
// of a date range in the window's shared grid, and the document or receipt of a row opened.
class DocumentsJournal : public QGroupBox
{
    Q_OBJECT
public:
    explicit DocumentsJournal(QWidget *parent = nullptr);

    // The button: one documents request, or the receipts page by page until the last or the stop button.
    void sbAllDokClick();
    // One page of receipts after `listed` rows; `token` is read and replaced (emptied when the paging ends).
    void ReceiptSearchPage(int listed, QString &token);
    // The document or receipt of the grid's current row, in the document window or the EDO viewer.
    void nViewDocClick();
    // The button's caption follows the kind.
    void cbTipDocSelect();

    // The pause that leaves the receipts count in sight after the paging, in milliseconds.
    static constexpr int kCountPauseMs = 2000;

    QComboBox *cbTipDoc = nullptr;
    QDateTimeEdit *dtDokN = nullptr;
    QDateTimeEdit *dtDokE = nullptr;
    QPushButton *sbAllDok = nullptr;

private:
    void BuildUi();
    // The national-system window the journal sits in.
    SuzContext &Station() const;
    // The chosen kind's index; -1 for a typed text.
    int KindIndex() const;
    void ListReceipts();
    void ListDocuments(const documents::JournalKind &kind);
    // The tool panel over a journal that has rows, or hidden without one.
    void ShowJournalTools(const QString &mode);
    // Fits every column; column 1 no wider than 230 pixels.
    void FitColumns(bool cutFirst);
};
