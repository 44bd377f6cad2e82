#pragma once
#include "catalogue/description_form.h"

// The tyres group's TN VED reference: the engine's description form over the group's code
// tree.
class Ttires_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Ttires_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
