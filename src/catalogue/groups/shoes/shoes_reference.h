#pragma once
#include "catalogue/description_form.h"

// The footwear group's TN VED reference: the engine's description form over the group's code
// tree.
class Tshoes_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tshoes_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
