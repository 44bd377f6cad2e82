#pragma once
#include "catalogue/description_form.h"

// The toys group's TN VED reference: the engine's description form over the group's code tree.
class Ttoys_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Ttoys_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
