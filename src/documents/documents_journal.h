#pragma once
#include <QGroupBox>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class TSUZ_Form;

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

    QComboBox *cbTipDoc = nullptr;
    QDateTimeEdit *dtDokN = nullptr;
    QDateTimeEdit *dtDokE = nullptr;
    QPushButton *sbAllDok = nullptr;

private:
    void BuildUi();
    TSUZ_Form &Form() const;
};
