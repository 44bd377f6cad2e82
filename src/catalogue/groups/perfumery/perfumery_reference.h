#pragma once
#include "catalogue/description_form.h"

// The perfumery group's TN VED reference: the engine's description form over the group's
// three-node tree.
class Tperfumery_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tperfumery_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
