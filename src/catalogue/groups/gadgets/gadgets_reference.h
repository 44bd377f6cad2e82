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

    // The category of the chosen code in the card form, its handler run; then the engine's hand-over
    // to the main window, which closes the window.
    void TreeView1DblClick();
};
