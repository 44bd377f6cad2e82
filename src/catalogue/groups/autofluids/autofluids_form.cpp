#include "catalogue/groups/autofluids/autofluids_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/card_heading_rules.h"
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
    // The lists follow the code the box holds (the oils' without one), so a card reopened is
    // never described from another group's lists.
    const int group = ControlText(FieldByRole(FieldRole::Tnved10)).left(4).toInt();
    FillOkpdList(autofluids::Groups().contains(group) ? group : autofluids::kOils);
    UpdateMemo();
}

void TNC_autofluids_frm::FollowCode()
{
    const QString code = ControlText(FieldByRole(FieldRole::Tnved10));
    // The hidden group box holds the code's group: the table's first column and the rules by code.
    if (auto *groups = qobject_cast<QComboBox *>(FieldByRole(FieldRole::TnvedGroup))) {
        const QSignalBlocker quiet(groups);
        groups->setCurrentIndex(code.size() < 4 ? -1 : groups->findText(code.left(4)));
    }
    FillOkpdList(code.left(4).toInt());
}

void TNC_autofluids_frm::ApplyTnvedGroup(int heading)
{
    // The code box always offers the seven codes; the group's lists follow.
    if (auto *codes = qobject_cast<QComboBox *>(FieldByRole(FieldRole::Tnved10)))
        if (EntriesOf(codes) != autofluids::TnvedCodes()) {
            const QSignalBlocker quiet(codes);
            ReplaceEntries(codes, autofluids::TnvedCodes());
            codes->setCurrentIndex(-1);
        }
    if (const nk::HeadingSetup *setup = nk::SetupOf(Descriptor().headings, heading))
        ShowHeadingPanels(*setup);
    FillOkpdList(heading);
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
