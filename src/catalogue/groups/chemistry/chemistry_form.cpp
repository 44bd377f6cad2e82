/*
 * Ties the card form's code and usage controls to the group's own rules. A changed code text
 * replaces the category list and then runs the category handler, while a changed usage shows or
 * hides the service life row. CheckCard lets the engine's check go first, passes the editor's
 * values to chemistry::CheckCardRest and turns its answer into a message and a move of focus.
 */
#include "catalogue/groups/chemistry/chemistry_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/chemistry/core/chemistry_check.h"
#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "platform/dialogs.h"

#include <QComboBox>

namespace {

const QString kChemistryServiceLife = QStringLiteral("СРОК СЛУЖБЫ");

} // namespace

TNC_chemistry_frm::TNC_chemistry_frm(PageContext *context, QWidget *parent)
    : CardForm(ChemistryDescriptor(), context, parent)
{
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10)))
        connect(codes, &QComboBox::editTextChanged, this, &TNC_chemistry_frm::edTNVEDChange);
    if (auto *usage = qobject_cast<QComboBox *>(FieldByName(QStringLiteral("cbCharakter"))))
        connect(usage, &QComboBox::currentTextChanged, this, &TNC_chemistry_frm::cbCharakterChange);
    // The signal comes only with a change, so the row is set once here for the usage the list
    // starts with.
    cbCharakterChange();
}

void TNC_chemistry_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    cbKategoriyaSelect();
}

void TNC_chemistry_frm::edTNVEDChange()
{
    QWidget *codes = FieldByRole(nk::FieldRole::Tnved10);
    const QString text = ControlText(codes);
    if (codes)
        codes->setToolTip(text);
    // The list is replaced before cbKategoriyaSelect runs, or the kinds would follow a category of
    // the previous code.
    if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category)))
        ReplaceEntries(categories, chemistry::CodeCategories(text));
    cbKategoriyaSelect();
}

void TNC_chemistry_frm::cbCharakterChange()
{
    ShowControl(FieldByName(QStringLiteral("pSrokSlug")),
                ControlText(FieldByName(QStringLiteral("cbCharakter"))) == kChemistryServiceLife);
}

bool TNC_chemistry_frm::CheckCard()
{
    if (!CardForm::CheckCard())
        return false;
    const chemistry::CardProblem problem = chemistry::CheckCardRest(EditorValues());
    if (problem.message.isEmpty())
        return true;
    ShowMessage(problem.message);
    // Index 0 is "Единица товара" in the descriptor's cardKinds, so reordering them would break
    // this reset.
    if (problem.kindBackToUnit) {
        if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind)))
            kind->setCurrentIndex(0);
        cbTovarGtinSelect();
    } else if (QWidget *focus = FieldByName(problem.focus)) {
        focus->setFocus();
    }
    return false;
}
