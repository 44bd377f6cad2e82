#include "catalogue/groups/chemistry/chemistry_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/chemistry/core/chemistry_check.h"
#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

const QString kChemistryServiceLife = QStringLiteral("СРОК СЛУЖБЫ");

} // namespace

TNC_chemistry_frm::TNC_chemistry_frm(PageContext *context, QWidget *parent)
    : CardForm(ChemistryDescriptor(), context, parent)
{
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        connect(own, &QCheckBox::toggled, this, &TNC_chemistry_frm::ckbMyClick);
    ckbMyClick();
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10)))
        connect(codes, &QComboBox::editTextChanged, this, &TNC_chemistry_frm::edTNVEDChange);
    if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category)))
        connect(categories, &QComboBox::activated, this, &TNC_chemistry_frm::cbKategoriyaSelect);
    if (auto *usage = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbCharakter"))))
        connect(usage, &QComboBox::currentTextChanged, this, &TNC_chemistry_frm::cbCharakterChange);
    cbCharakterChange();
}

void TNC_chemistry_frm::FillCategoryKinds(const QString &category)
{
    KindList = chemistry::KindsOfCategory(category);
    if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind)))
        ReplaceEntries(kinds, KindList);
    UpdateMemo();
}

void TNC_chemistry_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    // The service life follows the usage whatever the group's rows.
    ShowControl(FieldByName(QStringLiteral("pSrokSlug")), false);
    FillCategoryKinds(ControlText(FieldByRole(nk::FieldRole::Category)));
}

void TNC_chemistry_frm::edTNVEDChange()
{
    QWidget *codes = FieldByRole(nk::FieldRole::Tnved10);
    const QString text = ControlText(codes);
    if (codes)
        codes->setToolTip(text);
    ShowControl(FieldByName(QStringLiteral("pKomplekt")), false);
    const QString code = text.left(10);
    if (code.startsWith(QString::number(chemistry::kRazors))) {
        ShowControl(FieldByName(QStringLiteral("edShape")), code != QLatin1String(chemistry::kRazorPartsCode));
        ShowControl(FieldByName(QStringLiteral("pKomplekt")), code == QLatin1String(chemistry::kRazorKitCode));
    }
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category));
    if (!categories)
        return;
    ReplaceEntries(categories, chemistry::CodeCategories(text));
    FillCategoryKinds(categories->currentText());
}

void TNC_chemistry_frm::cbKategoriyaSelect()
{
    FillCategoryKinds(ControlText(FieldByRole(nk::FieldRole::Category)));
}

void TNC_chemistry_frm::cbCharakterChange()
{
    ShowControl(FieldByName(QStringLiteral("pSrokSlug")),
                ControlText(FieldByName(QStringLiteral("cbCharakter"))) == kChemistryServiceLife);
}

void TNC_chemistry_frm::ckbMyClick()
{
    const auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName));
    if (QWidget *name = FieldByRole(nk::FieldRole::Name))
        name->setEnabled(own && own->isChecked());
}

bool TNC_chemistry_frm::CheckCard()
{
    if (!CardForm::CheckCard())
        return false;
    const chemistry::CardProblem problem = chemistry::CheckCardRest(EditorValues());
    if (problem.message.isEmpty())
        return true;
    ShowMessage(problem.message);
    if (problem.kindBackToUnit) {
        if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind)))
            kind->setCurrentIndex(0);
        cbTovarGtinSelect();
    } else if (QWidget *focus = FieldByName(problem.focus)) {
        focus->setFocus();
    }
    return false;
}
