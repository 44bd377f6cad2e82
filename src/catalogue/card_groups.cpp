// The card forms of the built groups, made once and found by the selector's caption.
#include "catalogue/card_groups.h"

#include "catalogue/card_form.h"
#include "catalogue/description_form.h"
#include "pages/page_context.h"

#include <QPointer>

namespace nk {

namespace {

struct MadeForms {
    const CardGroupWindows *group;
    QPointer<CardForm> form;
    QPointer<DescriptionForm> description;
};

// Pointers that clear themselves when the main window takes its children with it.
QList<MadeForms> &Made()
{
    static QList<MadeForms> made;
    return made;
}

const CardGroupWindows *GroupOf(const QString &caption)
{
    for (const CardGroupWindows *group : BuiltCardGroups())
        if (group->descriptor().caption == caption)
            return group;
    return nullptr;
}

} // namespace

void MakeCardForms(PageContext &context)
{
    DestroyCardForms();
    QWidget *parent = context.Window();
    for (const CardGroupWindows *group : BuiltCardGroups()) {
        MadeForms made{group, group->makeForm(&context, parent), nullptr};
        if (group->makeDescription) {
            made.description = group->makeDescription(&context, parent);
            made.description->SetCardForm(made.form);
        }
        Made().append(made);
    }
}

void DestroyCardForms()
{
    while (!Made().isEmpty()) {
        const MadeForms made = Made().takeLast();
        delete made.description;
        delete made.form;
    }
}

bool CardFormBuilt(const QString &caption)
{
    return GroupOf(caption) != nullptr;
}

CardForm *CardFormOfCaption(const QString &caption)
{
    const CardGroupWindows *group = GroupOf(caption);
    for (const MadeForms &made : Made())
        if (group && made.group == group)
            return made.form;
    return nullptr;
}

DescriptionForm *DescriptionFormOf(const CardForm *form)
{
    for (const MadeForms &made : Made())
        if (form && made.form == form)
            return made.description;
    return nullptr;
}

} // namespace nk
