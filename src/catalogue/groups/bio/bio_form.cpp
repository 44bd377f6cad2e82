#include "catalogue/groups/bio/bio_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {

// The one heading whose categories are chosen by the user.
constexpr int kBioChosenCategories = 1212;
constexpr int kBioMostShare = 100;

} // namespace

TNC_bio_frm::TNC_bio_frm(PageContext *context, QWidget *parent) : CardForm(BioDescriptor(), context, parent)
{
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        connect(own, &QCheckBox::toggled, this, &TNC_bio_frm::ckbMyClick);
    ckbMyClick();
    if (QWidget *share = FieldByName(QStringLiteral("edDolya")))
        share->installEventFilter(this);
}

void TNC_bio_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    if (QWidget *categories = FieldByRole(nk::FieldRole::Category))
        categories->setEnabled(heading == kBioChosenCategories);
}

void TNC_bio_frm::cbTovarGtinSelect()
{
    CardForm::cbTovarGtinSelect();
    const auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind));
    const nk::CardKindRules &kinds = Descriptor().cardKindRules;
    const int index = kind ? kind->currentIndex() : -1;
    const bool set = index >= 0 && index < kinds.kinds.size() && kinds.kinds.at(index).set;
    if (QWidget *own = FieldByRole(nk::FieldRole::OwnName))
        own->setEnabled(!set);
    if (set)
        if (auto *vet = qobject_cast<QCheckBox *>(FieldByName(QStringLiteral("ckbVetis"))))
            vet->setChecked(false);
}

void TNC_bio_frm::ClearCardPanel()
{
    CardForm::ClearCardPanel();
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        own->setChecked(true);
    SetControlText(FieldByName(QStringLiteral("edDolya")), QStringLiteral("0"));
}

void TNC_bio_frm::ckbMyClick()
{
    const auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName));
    if (QWidget *name = FieldByRole(nk::FieldRole::Name))
        name->setEnabled(own && own->isChecked());
}

void TNC_bio_frm::edDolyaKeyUp()
{
    QWidget *share = FieldByName(QStringLiteral("edDolya"));
    bool ok = false;
    const int value = ControlText(share).toInt(&ok);
    if (ok && value > kBioMostShare) {
        ShowMessage(QStringLiteral("Процентная доля не может быть больше 100%"));
        SetControlText(share, QStringLiteral("0"));
    }
}

bool TNC_bio_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && watched == FieldByName(QStringLiteral("edDolya")))
        edDolyaKeyUp();
    return CardForm::eventFilter(watched, event);
}
