#pragma once
#include "catalogue/description_form.h"

// The laptops-and-smartphones group's TN VED reference: the engine's description form over the
// group's code tree. A code chosen while the card form is on screen chooses the form's category
// (the form has no group to choose and leaves its code as it is).
class Tgadgets_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tgadgets_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The category of the chosen code in the card form, its handler run; the engine then hands the
    // code to the main window and closes the window.
    void HandCodeToCardForm(CardForm *card, const QString &code, const QString &text) override;
};
