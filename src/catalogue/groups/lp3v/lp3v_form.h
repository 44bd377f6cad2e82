#pragma once
#include "catalogue/card_form.h"

// The first-layer and children's clothing group's card form ("ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)").
class TNC_lp3v_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_lp3v_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's group change; a card that is no set starts on the first kind of the group.
    void cbTnved_GChange() override;
    // A children's code of group 6111 chooses its own category and kinds.
    void edTNVEDChange();
    // The name memo takes typing while the own name is chosen.
    void ckbMyClick();
    // The first show starts on the colour "БЕЛЫЙ".
    void FormShow() override;
};
