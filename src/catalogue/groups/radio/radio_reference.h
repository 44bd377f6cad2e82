#pragma once
#include "catalogue/description_form.h"

// The radio-electronics group's TN VED reference: the engine's description form over the group's tree.
class Tradio_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tradio_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The code's group chosen in the form; the code goes in only where the group leaves one
    // category (its lists then follow it), else the user is asked to choose the category first.
    void HandCodeToCardForm(CardForm *card, const QString &code, const QString &text) override;
};
