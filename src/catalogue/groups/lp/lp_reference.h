#pragma once
#include "catalogue/description_form.h"

// The clothing-and-linen group's TN VED reference ("Описание кодов товарной номенклатуры"):
// the engine's description form over the group's code tree.
class Tlp_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tlp_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
