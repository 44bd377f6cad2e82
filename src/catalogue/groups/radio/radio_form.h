#pragma once
#include "catalogue/card_form.h"

// The radio-electronics group's card form ("РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ"). A card goes group ->
// category -> kind; the category brings its codes, its OKPD2 codes and the variable
// characteristic, whose box opens for the categories that have one and collapses for sets.
class TNC_radio_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_radio_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's steps, then the category's characteristic and the own kind followed.
    void ApplyTnvedGroup(int heading) override;
    void cbTovarGtinSelect() override;
    void cbKategoriyaSelect() override;
    // A row's characteristic with its units.
    void RowLoaded(int row) override;

    // A characteristic type chosen: its units, or no values for "ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ".
    void cbVidPXSelect();
    // Whether the characteristic's box is open.
    bool PeremenOpen() const;

private:
    // The box's mark and the own kind's field follow the lists just filled.
    void FollowCategory();
};
