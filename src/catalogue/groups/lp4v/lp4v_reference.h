#pragma once
#include "catalogue/description_form.h"

// The protective-clothing group's TN VED reference ("Описание кодов товарной номенклатуры"):
// the engine's description form over the group's code tree.
class Tlp4v_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tlp4v_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
