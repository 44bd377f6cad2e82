#pragma once
#include "catalogue/description_form.h"

// The automotive-fluids group's TN VED reference: the engine's description form over the
// group's code tree.
class Tautofluids_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tautofluids_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
