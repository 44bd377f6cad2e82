#pragma once
#include "catalogue/description_form.h"

// The first-layer clothing group's TN VED reference ("Описание кодов товарной номенклатуры"):
// the engine's description form over the group's code tree.
class Tlp3v_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tlp3v_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
