// The card forms of the built groups, each made the first time its caption asks for it
// (a form is hundreds of controls: the program starts without the fifteen it does not
// show) and found by that caption afterwards.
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

// Where forms are made; empty before MakeCardForms and after DestroyCardForms.
struct FormHome {
    PageContext *context = nullptr;
    QWidget *parent = nullptr;
};

FormHome &Home()
{
    static FormHome home;
    return home;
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
    Home() = FormHome{&context, context.Window()};
}

void DestroyCardForms()
{
    Home() = FormHome{};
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
    if (!group)
        return nullptr;
    for (const MadeForms &made : Made())
        if (made.group == group)
            return made.form;
    const FormHome &home = Home();
    if (!home.context)
        return nullptr;
    MadeForms made{group, group->makeForm(home.context, home.parent), nullptr};
    if (group->makeDescription) {
        made.description = group->makeDescription(home.context, home.parent);
        made.description->SetCardForm(made.form);
    }
    Made().append(made);
    return made.form;
}

DescriptionForm *DescriptionFormOf(const CardForm *form)
{
    for (const MadeForms &made : Made())
        if (form && made.form == form)
            return made.description;
    return nullptr;
}

} // namespace nk
