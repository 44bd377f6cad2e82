#pragma once
#include "catalogue/card_form.h"

// The clothing-and-linen group's card form ("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ"), the model of the
// others.
class TNC_lp_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_lp_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's heading set-up, and the linen panel.
    void ApplyTnvedGroup(int heading) override;
};
