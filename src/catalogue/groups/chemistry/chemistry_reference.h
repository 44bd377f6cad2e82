#pragma once
#include "catalogue/description_form.h"

// The cosmetics and household chemistry group's TN VED reference: the engine's description form over the
// group's code tree.
class Tchemistry_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tchemistry_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
