#pragma once
#include <QList>
#include <QString>

class CardForm;
class DescriptionForm;
class PageContext;
class QWidget;

namespace nk {

struct CardDescriptor;

// One built catalogue group: its descriptor and how its two windows are made. Each group's
// folder holds its own row (groups/<tag>/<tag>_group.cpp) and names it in its group.cmake;
// the build lists the rows, so no shared file names a group.
struct CardGroupWindows {
    const CardDescriptor &(*descriptor)();
    CardForm *(*makeForm)(PageContext *context, QWidget *parent);
    // The group's TN VED reference; nullptr for a group without one.
    DescriptionForm *(*makeDescription)(PageContext *context, QWidget *parent);
};

// Every built group in the order of their folders' names (written by the build).
const QList<const CardGroupWindows *> &BuiltCardGroups();

// Lets the card forms be made under the main window: each group's form and reference are
// made the first time CardFormOfCaption asks for them, and live until DestroyCardForms (or
// their parent) deletes them.
void MakeCardForms(PageContext &context);
// Deletes the forms made, in reverse order; none is made after it.
void DestroyCardForms();

// True when the card form of the caption is part of the program.
bool CardFormBuilt(const QString &caption);
// The card form of the caption, made now if it was not yet; nullptr when the group is not
// built, before MakeCardForms or after DestroyCardForms.
CardForm *CardFormOfCaption(const QString &caption);
// The TN VED reference made with that card form; nullptr without one.
DescriptionForm *DescriptionFormOf(const CardForm *form);

} // namespace nk
