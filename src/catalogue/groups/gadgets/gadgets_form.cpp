/*
 * Runs the group's card editor by extending the steps of CardForm. FollowCode ties them together:
 * a category or kind choice, a loaded row, a rebuilt name and an edited code all lead to it, and
 * it copies the start of the code into the group box.
 */
#include "catalogue/groups/gadgets/gadgets_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/groups/gadgets/core/gadgets_check.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

const QString kGadgetsCodeField = QStringLiteral("edTNVED");

} // namespace

TNC_gadgets_frm::TNC_gadgets_frm(PageContext *context, QWidget *parent) : CardForm(GadgetsDescriptor(), context, parent)
{
    if (auto *codes = qobject_cast<QComboBox *>(FieldByName(kGadgetsCodeField)))
        connect(codes, &QComboBox::currentTextChanged, this, &TNC_gadgets_frm::FollowCode);
}

void TNC_gadgets_frm::FormShow()
{
    // Read before the base call, so that the test below doesn't depend on what that call does to
    // the flag.
    const bool first = FirstShow;
    CardForm::FormShow();
    if (first)
        cbKategoriyaSelect();
}

void TNC_gadgets_frm::cbTnved_GChange() { }

void TNC_gadgets_frm::cbKategoriyaSelect()
{
    CardForm::cbKategoriyaSelect();
    FollowCode();
}

void TNC_gadgets_frm::cbTovarGtinSelect()
{
    CardForm::cbTovarGtinSelect();
    FollowCode();
}

void TNC_gadgets_frm::UpdateMemo()
{
    FollowCode();
    CardForm::UpdateMemo();
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)); own && own->isChecked())
        return;
    QWidget *memo = FieldByRole(nk::FieldRole::Name);
    const auto *diagonal = findChild<QCheckBox *>(QStringLiteral("cbDiagonal"));
    const QString name = ControlText(memo);
    // The sign goes on after the base has put the name together, so a name ending in 15.6 becomes
    // 15.6". An empty name stays empty, and a name marked as the user's own has already left
    // above.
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
    // The card stays refused even when the field is filled here, so the check has to be started
    // again.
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

void TNC_gadgets_frm::RowLoaded(int)
{
    const nk::HeadingRules &r = Descriptor().headings;
    const QString category = ControlText(FieldByRole(nk::FieldRole::Category));
    // A category without a vocabulary leaves the lists as they were; the two calls after this
    // block run either way.
    if (const nk::CategoryVocabulary *v = nk::VocabularyOf(r, 0, category)) {
        KindList = v->kinds;
        ReplaceEntriesKeepingText(qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind)), v->kinds);
        ReplaceEntriesKeepingText(qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Tnved10)), v->codes);
        ReplaceEntriesKeepingText(qobject_cast<QComboBox *>(FieldByName(QString::fromLatin1(r.okpd2Field))), v->okpd2);
    }
    ShowByKindAndCategory();
    FollowCode();
}

bool TNC_gadgets_frm::FirstCardTaken(const NkCardObject &card)
{
    auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category));
    for (const QString &category : card.categories)
        if (const int entry = categories ? categories->findText(category) : -1; entry >= 0) {
            // setCurrentIndex doesn't send the signal of a user's choice, so the category step is
            // called by hand. The loop goes on after a match: of two known categories the later
            // one stays chosen.
            categories->setCurrentIndex(entry);
            cbKategoriyaSelect();
        }
    return false;
}

// The code 8471300000 gives 8471; one shorter than four characters is copied whole, and an empty
// one empties the group.
void TNC_gadgets_frm::FollowCode()
{
    const QString code = ControlText(FieldByName(kGadgetsCodeField)).trimmed();
    if (auto *group = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::TnvedGroup)))
        group->setEditText(code.left(4));
}
