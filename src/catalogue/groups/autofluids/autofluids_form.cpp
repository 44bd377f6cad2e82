#include "catalogue/groups/autofluids/autofluids_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/autofluids/core/autofluids_descriptor.h"
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "core/string_table.h"

#include <QComboBox>
#include <QSignalBlocker>

using nk::FieldRole;

namespace {

const QString kAutofluidsPurpose = QStringLiteral("acbFunction");
const QString kAutofluidsOkpd = QStringLiteral("acOKPD");
const QString kAutofluidsPackageType = QStringLiteral("ACcbVid");
const QString kAutofluidsMaterial = QStringLiteral("AcCbBox");
// The grade's column of the card table.
constexpr int kAutofluidsGradeColumn = 4;

} // namespace

TNC_autofluids_frm::TNC_autofluids_frm(PageContext *context, QWidget *parent)
    : CardForm(AutofluidsDescriptor(), context, parent)
{
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10))) {
        // However the code changes (a choice, a loaded row or card), the group's lists follow.
        connect(codes, &QComboBox::currentIndexChanged, this, &TNC_autofluids_frm::FollowCode);
        // A code chosen by the user: after the engine's choice of the first kind, the group's own.
        connect(codes, &QComboBox::activated, this, &TNC_autofluids_frm::edTNVEDSelect);
    }
}

void TNC_autofluids_frm::FormShow()
{
    CardForm::FormShow();
    SetControlText(FieldByName(kAutofluidsPackageType), QStringLiteral("КАНИСТРА"));
    SetControlText(FieldByName(kAutofluidsMaterial), QStringLiteral("ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)"));
    // The lists start from the oils whatever code the box holds.
    FillOkpdList(autofluids::kOils);
    FillKindList(autofluids::kOils);
    UpdateMemo();
}

void TNC_autofluids_frm::FollowCode()
{
    const QString code = ControlText(FieldByRole(FieldRole::Tnved10));
    FillOkpdList(code.left(4).toInt());
}

void TNC_autofluids_frm::edTNVEDSelect()
{
    FollowCode();
}

void TNC_autofluids_frm::FillOkpdList(int group)
{
    auto *okpd = qobject_cast<QComboBox *>(FieldByName(kAutofluidsOkpd));
    auto *purposes = qobject_cast<QComboBox *>(FieldByName(kAutofluidsPurpose));
    auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Kind));
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Category));
    const bool known = autofluids::Groups().contains(group);
    if (okpd) {
        ReplaceEntries(okpd, autofluids::OkpdCodes(group));
        okpd->setCurrentIndex(-1);
    }
    if (categories) {
        ReplaceEntries(categories, autofluids::Categories(group));
        categories->setCurrentIndex(categories->count() > 0 ? 0 : -1);
    }
    if (purposes) {
        const QString text = purposes->currentText();
        ReplaceEntries(purposes, autofluids::Purposes(group));
        purposes->setEditText(known ? autofluids::DefaultPurpose(group) : text);
    }
    if (kinds) {
        const QString text = kinds->currentText();
        ReplaceEntries(kinds, autofluids::Kinds(group));
        kinds->setEditText(known ? autofluids::DefaultKind(group) : text);
    }
    KindList = autofluids::Kinds(group);
    if (!known)
        return;
    const bool classes = autofluids::TakesAntifreezeClass(group);
    ShowControl(FieldByName(QStringLiteral("accbSyrie")), !classes);
    ShowControl(FieldByName(QStringLiteral("acbAntifriz")), classes);
}

void TNC_autofluids_frm::ClearCardPanel()
{
    CardForm::ClearCardPanel();
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10))) {
        const QSignalBlocker quiet(codes);
        ReplaceEntries(codes, autofluids::TnvedCodes());
        codes->setCurrentIndex(-1);
    }
}

void TNC_autofluids_frm::CardSheetOpened(StringTable &table)
{
    for (int row = 1; row < table.RowCount(); ++row) {
        const QString cell = table.Cells(kAutofluidsGradeColumn, row);
        const QString grade = autofluids::GradeOf(cell);
        if (grade != cell)
            table.SetCells(kAutofluidsGradeColumn, row, grade);
    }
}
