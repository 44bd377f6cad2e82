#pragma once
#include "catalogue/card_form.h"

// The laptops-and-smartphones group's card form ("НОУТБУКИ И СМАРТФОНЫ"). The category is the
// first choice: it offers the kinds, the codes and the OKPD2 codes, and whether the card
// describes its processor, memory and screen. There is no group step: the group is the first
// four characters of the code.
class TNC_gadgets_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_gadgets_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's show; the first one sets the lists up for the category the form starts with.
    void FormShow() override;
    // No group to choose: a group change does nothing.
    void cbTnved_GChange() override;
    // The engine's category and kind choices, the code's group kept beside the code.
    void cbKategoriyaSelect() override;
    void cbTovarGtinSelect() override;
    // The engine's name, the screen's size closed by the inch sign.
    void UpdateMemo() override;
    // The engine's check; a refused brand, ФНН or РРП is filled with what stands for none.
    bool CheckCard() override;
    // The engine's clearing; the kind, code, OKPD2, colour and GTIN boxes lose their entries too.
    void ClearCardPanel() override;
    // A row loaded: its category's lists offered again, the row's own texts kept.
    void RowLoaded(int row) override;
    // A card read from the catalogue: its category chosen first, so that its code finds its entry.
    bool FirstCardTaken(const NkCardObject &card) override;

private:
    // The code's first four characters kept as the card's group.
    void FollowCode();
};
