#pragma once
#include "catalogue/card_form.h"

// The cosmetics and household chemistry group's card form ("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ").
class TNC_chemistry_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_chemistry_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's group set-up; the kinds are those of the group's first category.
    void ApplyTnvedGroup(int heading) override;
    // The engine's check, then the composition or quantity of an ordinary card and a razor's rows.
    bool CheckCard() override;
    // The code's text changed (typed too): its categories and the first one's kinds.
    void edTNVEDChange();
    // The service life's row shows for "СРОК СЛУЖБЫ".
    void cbCharakterChange();
};
