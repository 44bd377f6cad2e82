#include "catalogue/groups/gadgets/gadgets_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/gadgets/core/gadgets_check.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "catalogue/groups/gadgets/core/gadgets_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace {

const QString kGadgetsCodeField = QStringLiteral("edTNVED");
const QString kGadgetsOkpdField = QStringLiteral("acOKPD");
const QString kGadgetsPropertyPanel = QStringLiteral("pProperty");

} // namespace

TNC_gadgets_frm::TNC_gadgets_frm(PageContext *context, QWidget *parent) : CardForm(GadgetsDescriptor(), context, parent)
{
    if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category)))
        connect(categories, &QComboBox::activated, this, &TNC_gadgets_frm::FillCategoryLists);
    if (auto *codes = qobject_cast<QComboBox *>(FieldByName(kGadgetsCodeField)))
        connect(codes, &QComboBox::currentTextChanged, this, &TNC_gadgets_frm::FollowCode);
}

void TNC_gadgets_frm::FormShow()
{
    const bool first = FirstShow;
    CardForm::FormShow();
    if (first) {
        cbKategoriyaSelect();
        FillCategoryLists();
    }
}

void TNC_gadgets_frm::cbTnved_GChange() { }

void TNC_gadgets_frm::cbTovarGtinSelect()
{
    CardForm::cbTovarGtinSelect();
    ShowProperties();
}

void TNC_gadgets_frm::UpdateMemo()
{
    CardForm::UpdateMemo();
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)); own && own->isChecked())
        return;
    QWidget *memo = FieldByRole(nk::FieldRole::Name);
    const auto *diagonal = findChild<QCheckBox *>(QStringLiteral("cbDiagonal"));
    const QString name = ControlText(memo);
    if (!name.isEmpty() && diagonal && diagonal->isChecked())
        SetControlText(memo, name + QLatin1Char('"'));
}

bool TNC_gadgets_frm::CheckCard()
{
    // The step that refuses the card as it stands, before the check shows it.
    QWidget *gtin = FieldByRole(nk::FieldRole::Gtin);
    const nk::CardCheck first = nk::CheckCard(Descriptor(), EditorValues(), !gtin || gtin->isEnabled(), {});
    if (CardForm::CheckCard())
        return true;
    if (first.ask == nk::CardAsk::Message)
        if (const QString filled = gadgets::FilledAfterRefusal(first.focus); !filled.isEmpty())
            SetControlText(FieldByName(first.focus), filled);
    return false;
}

void TNC_gadgets_frm::ClearCardPanel()
{
    CardForm::ClearCardPanel();
    for (const char *name : {"ACcbVid", "acOKPD", "accbColor", "acGtinBox"})
        if (auto *box = qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(name)))) {
            box->clear();
            box->setEditText(QString());
        }
}

void TNC_gadgets_frm::FillCategoryLists()
{
    const QString category = ControlText(FieldByRole(nk::FieldRole::Category));
    if (auto *codes = qobject_cast<QComboBox *>(FieldByName(kGadgetsCodeField))) {
        const QStringList entries = gadgets::TnvedCodesOf(category);
        if (!entries.isEmpty()) {
            ReplaceEntries(codes, entries);
            codes->setToolTip(entries.first());
            FollowCode();
        }
    }
    if (auto *okpd = qobject_cast<QComboBox *>(FieldByName(kGadgetsOkpdField))) {
        const QStringList entries = gadgets::OkpdCodesOf(category);
        if (!entries.isEmpty()) {
            ReplaceEntries(okpd, entries);
            okpd->setToolTip(entries.first());
        }
    }
    ShowProperties();
}

void TNC_gadgets_frm::ShowProperties()
{
    const QString kind = ControlText(FieldByRole(nk::FieldRole::CardKind));
    const bool set = kind == nk::SetCardKind() || kind == gadgets::SimSetCardKind();
    const QString category = ControlText(FieldByRole(nk::FieldRole::Category));
    ShowControl(FieldByName(kGadgetsPropertyPanel), !set && !gadgets::CategoriesWithoutProperties().contains(category));
}

void TNC_gadgets_frm::FollowCode()
{
    const QString code = ControlText(FieldByName(kGadgetsCodeField)).trimmed();
    if (auto *group = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::TnvedGroup)))
        group->setEditText(code.left(4));
}
