#pragma once
#include "catalogue/card_form.h"

// The dietary-supplement group's card form ("БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ"), the form the
// program starts with.
class TNC_bio_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_bio_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // Workbooks: the group code in the offered file name, an opened sheet's line breaks as blanks.
    QString WorkbookNameGroup() const override;
    void CardSheetOpened(StringTable &table) override;
};
