#pragma once
#include "catalogue/description_form.h"

// The antiseptic group's TN VED reference: the engine's description form over the group's
// code tree.
class Tantiseptic_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tantiseptic_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
