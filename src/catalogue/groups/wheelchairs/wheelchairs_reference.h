#pragma once
#include "catalogue/description_form.h"

// The medical-device group's TN VED reference: the engine's description form over the group's tree.
class Twheelchairs_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Twheelchairs_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
