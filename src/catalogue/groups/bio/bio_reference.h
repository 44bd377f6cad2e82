#pragma once
#include "catalogue/description_form.h"

// The dietary-supplement group's TN VED reference: the engine's description form over the
// group's code tree.
class Tbio_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tbio_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
