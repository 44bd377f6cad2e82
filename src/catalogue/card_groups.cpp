// The card forms behind the group table's rows.
#include "catalogue/card_groups.h"

#include "app/windows.h"
#include "catalogue/card_groups_data.h"
#include "catalogue/groups/lp/lp_form.h"

namespace nk {

namespace {

struct FormOfClass {
    const char *formClass;
    CardForm *(*instance)(); // nullptr: not built
};

const FormOfClass kForms[] = {
    {"TNC_lp_frm", []() -> CardForm * { return NC_lp_frm; }},
    {"TNC_lp3v_frm", nullptr},        // LATER(TNC_lp3v_frm)
    {"TNC_lp4v_frm", nullptr},        // LATER(TNC_lp4v_frm)
    {"TNC_shoes_frm", nullptr},       // LATER(TNC_shoes_frm)
    {"TNC_perfum_frm", nullptr},      // LATER(TNC_perfum_frm)
    {"TNC_tires_frm", nullptr},       // LATER(TNC_tires_frm)
    {"TNC_bio_frm", nullptr},         // LATER(TNC_bio_frm)
    {"TNC_bicycle_frm", nullptr},     // LATER(TNC_bicycle_frm)
    {"TNC_wheelchairs_frm", nullptr}, // LATER(TNC_wheelchairs_frm)
    {"TNC_antiseptic_frm", nullptr},  // LATER(TNC_antiseptic_frm)
    {"TNC_toys_frm", nullptr},        // LATER(TNC_toys_frm)
    {"TNC_autofluids_frm", nullptr},  // LATER(TNC_autofluids_frm)
    {"TNC_chemistry_frm", nullptr},   // LATER(TNC_chemistry_frm)
    {"TNC_furslp_frm", nullptr},      // LATER(TNC_furslp_frm)
    {"TNC_radio_frm", nullptr},       // LATER(TNC_radio_frm)
    {"TNC_gadgets_frm", nullptr},     // LATER(TNC_gadgets_frm)
};

const FormOfClass *FormOf(const QString &caption)
{
    const CardGroup *group = CardGroupOfCaption(caption);
    if (!group)
        return nullptr;
    for (const FormOfClass &f : kForms)
        if (group->formClass == QLatin1String(f.formClass))
            return f.instance ? &f : nullptr;
    return nullptr;
}

} // namespace

bool CardFormBuilt(const QString &caption)
{
    return FormOf(caption) != nullptr;
}

CardForm *CardFormOfCaption(const QString &caption)
{
    const FormOfClass *f = FormOf(caption);
    return f ? f->instance() : nullptr;
}

} // namespace nk
