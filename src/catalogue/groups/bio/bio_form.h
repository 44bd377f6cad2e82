#pragma once
#include "catalogue/card_form.h"

// The dietary-supplement group's card form ("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"), the form the
// program starts with.
class TNC_bio_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_bio_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's heading set-up; the category list is chosen from for one heading only, and
    // the product types are those of the category.
    void ApplyTnvedGroup(int heading) override;
    // The engine's kind layout; a set's name is typed and it is under no veterinary control.
    void cbTovarGtinSelect() override;
    // The engine's clearing; the name is then the user's and the share 0.
    void ClearCardPanel() override;
    // The name memo takes typing while the own name is chosen.
    void ckbMyClick();
    // The share of the controlled component is at most 100 %.
    void edDolyaKeyUp();
    // A code chosen in heading 1212 chooses its category, and the category the product types.
    void edTNVEDSelect();
    // The share's arrows step it from 0 to 100.
    void udXcClick(int share);
    // The memos grow to several lines on a click and shrink to one as the focus leaves them.
    void MemoMouseUp(QPlainTextEdit *memo);
    void MemoExit(QPlainTextEdit *memo);
    QSpinBox *udXc = nullptr;

    // Workbooks: the group code in the offered file name, an opened sheet's line breaks as blanks.
    QString WorkbookNameGroup() const override;
    void CardSheetOpened(StringTable &table) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
