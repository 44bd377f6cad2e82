#pragma once
#include "catalogue/card_form.h"

// The tyres group's card form ("ШИНЫ И ПОКРЫШКИ"): one TN VED group, 4011, and a name built
// from the tyre's size, construction, load index and speed.
class TNC_tires_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_tires_frm(PageContext *context = nullptr, QWidget *parent = nullptr);
};
