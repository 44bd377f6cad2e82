#pragma once
#include "catalogue/card_form.h"

// The protective-clothing group's card form ("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ").
class TNC_lp4v_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_lp4v_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's group change; a card that is no set starts on the first kind of the group.
    void cbTnved_GChange() override;
    // The code's hint repeats its text.
    void edTNVEDChange();
    // The name memo takes typing while the own name is chosen.
    void ckbMyClick();
    // The first show starts on the colour "БЕЛЫЙ".
    void FormShow() override;
};
