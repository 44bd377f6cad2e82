// The card forms behind the group table's rows.
#include "catalogue/card_groups.h"

#include "app/windows.h"
#include "catalogue/core/card_groups_data.h"
#include "catalogue/groups/lp/lp_form.h"

namespace nk {

namespace {

struct FormOfClass {
    const char *formClass;
    CardForm *(*instance)();
};

// The card forms built so far; a caption whose form is not here opens nothing.
const FormOfClass kForms[] = {
    {"TNC_lp_frm", []() -> CardForm * { return NC_lp_frm; }},
};

const FormOfClass *FormOf(const QString &caption)
{
    const CardGroup *group = CardGroupOfCaption(caption);
    if (!group)
        return nullptr;
    for (const FormOfClass &f : kForms)
        if (group->formClass == QLatin1String(f.formClass))
            return &f;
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
