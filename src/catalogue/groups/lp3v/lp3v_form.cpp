/*
 * Adds the group's own reactions to the shared card form. The constructor ties the own-name box
 * and the code box to their handlers, while the first show and a group change run the base step
 * first and then adjust its result. Both a group change and a 6111 code end by refilling the kind
 * box from KindList. Fields are looked up by role, and a missing one is passed over.
 */
#include "catalogue/groups/lp3v/lp3v_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/lp3v/core/lp3v_descriptor.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

const QString kLp3vChildrenGroup = QStringLiteral("6111");
const QString kLp3vFirstColour = QStringLiteral("БЕЛЫЙ");
const QString kLp3vSetKind = QStringLiteral("Набор");

} // namespace

TNC_lp3v_frm::TNC_lp3v_frm(PageContext *context, QWidget *parent) : CardForm(Lp3vDescriptor(), context, parent)
{
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        connect(own, &QCheckBox::toggled, this, &TNC_lp3v_frm::ckbMyClick);
    // The signal comes only on a change, so the name field's first state is set by hand.
    ckbMyClick();
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10)))
        connect(codes, &QComboBox::editTextChanged, this, &TNC_lp3v_frm::edTNVEDChange);
}

void TNC_lp3v_frm::FormShow()
{
    // Taken before the base call, so the test below sees the state from before this show.
    const bool first = FirstShow;
    CardForm::FormShow();
    if (!first)
        return;
    SetControlText(FieldByRole(nk::FieldRole::Colour), kLp3vFirstColour);
    UpdateMemo();
}

void TNC_lp3v_frm::cbTnved_GChange()
{
    CardForm::cbTnved_GChange();
    // A set keeps its kind; any other card starts on the first kind of the group's category.
    if (ControlText(FieldByRole(nk::FieldRole::CardKind)) == kLp3vSetKind)
        return;
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind))) {
        ReplaceEntries(kinds, KindList);
        kinds->setCurrentIndex(kinds->count() > 0 ? 0 : -1);
    }
    UpdateMemo();
}

// Runs on every edit of the text, so "6111" alone already picks a category; completing it to
// 6111209000 switches to the other one.
void TNC_lp3v_frm::edTNVEDChange()
{
    QWidget *codes = FieldByRole(nk::FieldRole::Tnved10);
    const QString text = ControlText(codes);
    if (codes)
        codes->setToolTip(text);
    if (!text.startsWith(kLp3vChildrenGroup))
        return;
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category));
    if (!categories)
        return;
    ReplaceEntries(categories, {lp3v::ChildrenCategoryOfCode(text)});
    categories->setCurrentIndex(0);
    // Has to come before KindList is read below, so that the kinds belong to the category just
    // chosen.
    FillAccessoryKinds(categories->currentText());
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind))) {
        ReplaceEntries(kinds, KindList);
        kinds->setCurrentIndex(kinds->count() > 0 ? 0 : -1);
    }
}

void TNC_lp3v_frm::ckbMyClick()
{
    const auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName));
    // Without an own-name box the name field stays disabled.
    if (QWidget *name = FieldByRole(nk::FieldRole::Name))
        name->setEnabled(own && own->isChecked());
}
