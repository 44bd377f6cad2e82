#pragma once
#include "catalogue/card_form.h"

// The natural-fur group's card form ("НАТУРАЛЬНЫЙ МЕХ").
class TNC_furslp_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_furslp_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The name memo takes typing while the own name is chosen.
    void ckbMyClick();
    // The engine's clearing, then the codes' attachment ticked again and both permit dates on
    // 01.01.2000.
    void ClearCardPanel() override;
    // A code of fewer than ten characters is refused where the check reaches the code.
    bool CheckCard() override;
    // A new unit card from the public card of the GTIN: its id dropped, the GTIN box open and
    // emptied only when the GTIN is one of this country's ("46...").
    bool NewTechKart(const QString &gtin) override;
    // The button beside the GTIN box: the editor cleared and the public card of the typed GTIN
    // (13 or 14 characters) loaded as a new card, as a card made from a public card.
    void sbSearchGTINClick();

private:
    // The card just loaded made a new one: no catalogue id, the GTIN box open and emptied
    // when the GTIN is one of this country's.
    void MakeLoadedCardNew();
};
