/*
 * Builds the card form from the group's descriptor and adds the behaviour that data alone does not
 * give. Controls are looked up by role or by object name, and a step whose control is absent is
 * skipped. Changes of the own-name box and of the code text arrive through signals, while the
 * group change and the first show extend the base form's handlers.
 */
#include "catalogue/groups/lp4v/lp4v_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/lp4v/core/lp4v_descriptor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>

namespace {

const QString kLp4vFirstColour = QStringLiteral("БЕЛЫЙ");
const QString kLp4vSetKind = QStringLiteral("Набор");

} // namespace

TNC_lp4v_frm::TNC_lp4v_frm(PageContext *context, QWidget *parent) : CardForm(Lp4vDescriptor(), context, parent)
{
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        connect(own, &QCheckBox::toggled, this, &TNC_lp4v_frm::ckbMyClick);
    // The signal reports only later changes, so the starting state is applied by hand.
    ckbMyClick();
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10)))
        connect(codes, &QComboBox::editTextChanged, this, &TNC_lp4v_frm::edTNVEDChange);
    // The protection switch belongs to the catalogue settings, under the counts.
    auto *control = findChild<QCheckBox *>(QStringLiteral("cbKontrol"));
    auto *catalogue = findChild<QGroupBox *>(QStringLiteral("gbCatalogue"));
    if (control && catalogue && catalogue->layout()) {
        control->setParent(catalogue);
        catalogue->layout()->addWidget(control);
    }
}

void TNC_lp4v_frm::FormShow()
{
    // Read before the base call, so that a change the base makes to the flag cannot hide the first
    // show.
    const bool first = FirstShow;
    CardForm::FormShow();
    if (!first)
        return;
    SetControlText(FieldByRole(nk::FieldRole::Colour), kLp4vFirstColour);
    UpdateMemo();
}

void TNC_lp4v_frm::cbTnved_GChange()
{
    CardForm::cbTnved_GChange();
    // A set keeps its kind; any other card starts on the first kind of the group's category.
    if (ControlText(FieldByRole(nk::FieldRole::CardKind)) == kLp4vSetKind)
        return;
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind))) {
        // The kinds are replaced before the index is set; an empty list gets index -1, no choice.
        ReplaceEntries(kinds, KindList);
        kinds->setCurrentIndex(kinds->count() > 0 ? 0 : -1);
    }
    UpdateMemo();
}

void TNC_lp4v_frm::edTNVEDChange()
{
    if (QWidget *codes = FieldByRole(nk::FieldRole::Tnved10))
        codes->setToolTip(ControlText(codes));
}

void TNC_lp4v_frm::ckbMyClick()
{
    const auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName));
    // Without an own-name box the name stays disabled, the same as with an unticked one.
    if (QWidget *name = FieldByRole(nk::FieldRole::Name))
        name->setEnabled(own && own->isChecked());
}
