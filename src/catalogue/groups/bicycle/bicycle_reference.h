#pragma once
#include "catalogue/description_form.h"

// The bicycle group's TN VED reference: the engine's description form over the group's tree.
class Tbicycle_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tbicycle_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
