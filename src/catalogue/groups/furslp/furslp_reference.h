#pragma once
#include "catalogue/description_form.h"

// The natural-fur group's TN VED reference ("Описание кодов товарной номенклатуры"): the
// engine's description form over the group's code tree.
class Tfurslp_OpisanieFRM : public DescriptionForm
{
    Q_OBJECT
public:
    explicit Tfurslp_OpisanieFRM(PageContext *context = nullptr, QWidget *parent = nullptr);
};
