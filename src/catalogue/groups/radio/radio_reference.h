#pragma once
#include "catalogue/description_form.h"

// The radio-electronics group's TN VED reference: the engine's description form over the group's tree.
class Tradio_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tradio_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
