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

    // The engine's group setup, then its first category applied.
    void ApplyTnvedGroup(int heading) override;
    // The engine's kind switch, then the category's lists again: the characteristic box follows the kind.
    void cbTovarGtinSelect() override;
    // A row's category with its lists, and its characteristic with its units.
    void RowLoaded(int row) override;

    // The category's kinds, codes, OKPD2 codes and characteristic, each first entry chosen.
    void FillKindList(const QString &category);
    // A category chosen: its lists.
    void cbKategoriyaChange();
    // A characteristic type chosen: its units, or no values for "ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ".
    void cbVidPXSelect();
    // Whether the characteristic's box is open.
    bool PeremenOpen() const;

private:
    void SetPeremenOpen(bool open);
};
