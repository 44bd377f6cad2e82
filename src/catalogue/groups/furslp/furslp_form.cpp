/*
 * Adds the natural-fur card's own behaviour to the engine's form, finding each control by role or
 * name and passing over an absent one. The search button and NewTechKart share one path: clear the
 * editor, load the public card by GTIN, then cut its tie to the source card. A card's check tries
 * the short code before the engine's rules.
 */
#include "catalogue/groups/furslp/furslp_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/groups/furslp/core/furslp_checks.h"
#include "catalogue/groups/furslp/core/furslp_descriptor.h"

#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kFurslpOwnGtinPrefix = QStringLiteral("46");
const QDate kFurslpClearedDate(2000, 1, 1);

} // namespace

TNC_furslp_frm::TNC_furslp_frm(PageContext *context, QWidget *parent) : CardForm(FurslpDescriptor(), context, parent)
{
    if (auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName)))
        connect(own, &QCheckBox::toggled, this, &TNC_furslp_frm::ckbMyClick);
    // The toggled signal comes only on a change, so the name memo's starting state is set by hand.
    ckbMyClick();
    if (auto *search = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("sbSearchGTIN"))))
        connect(search, &QPushButton::clicked, this, &TNC_furslp_frm::sbSearchGTINClick);
}

void TNC_furslp_frm::ckbMyClick()
{
    const auto *own = qobject_cast<QCheckBox *>(FieldByRole(nk::FieldRole::OwnName));
    if (QWidget *name = FieldByRole(nk::FieldRole::Name))
        name->setEnabled(own && own->isChecked());
}

void TNC_furslp_frm::ClearCardPanel()
{
    // The engine clears first, so the values set below are the ones that remain.
    CardForm::ClearCardPanel();
    if (auto *attach = qobject_cast<QCheckBox *>(FieldByName(QStringLiteral("cbAutoRD"))))
        attach->setChecked(true);
    for (const char *date : {"tDS", "tSS"})
        if (auto *picker = qobject_cast<QDateTimeEdit *>(FieldByName(QString::fromLatin1(date))))
            picker->setDate(kFurslpClearedDate);
}

bool TNC_furslp_frm::CheckCard()
{
    UpdateMemo();
    // A refusal here ends the check: one message is shown and the engine's check does not run.
    if (const nk::CardCheck problem = furslp::ShortCodeCheck(EditorValues()); problem.ask != nk::CardAsk::None) {
        ShowMessage(problem.message);
        if (QWidget *focus = FieldByName(problem.focus))
            focus->setFocus();
        return false;
    }
    return CardForm::CheckCard();
}

bool TNC_furslp_frm::NewTechKart(const QString &gtin)
{
    ClearCardPanel();
    if (!GetOneTovarGS1(gtin, 2))
        return false;
    if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind))) {
        // Setting the kind must not set off the list's handlers over the values just loaded;
        // signals resume when this scope ends.
        const QSignalBlocker quiet(kind);
        kind->setCurrentIndex(0);
    }
    MakeLoadedCardNew();
    return true;
}

void TNC_furslp_frm::sbSearchGTINClick()
{
    QWidget *box = FieldByRole(nk::FieldRole::Gtin);
    // Copied before the clearing, so the look-up does not depend on what is left in the box.
    const QString typed = ControlText(box);
    if (typed.size() != 13 && typed.size() != 14) {
        ShowMessage(QStringLiteral("Введите ГТИН или EAN-13 для заполнения реквизитов"));
        if (box)
            box->setFocus();
        return;
    }
    ClearCardPanel();
    GetOneTovarGS1(typed.trimmed(), 2);
    MakeLoadedCardNew();
}

void TNC_furslp_frm::MakeLoadedCardNew()
{
    // The id the look-up wrote is the other card's, and a feed carrying it would rewrite that card.
    SetControlText(FieldByRole(nk::FieldRole::GoodId), QString());
    if (QWidget *box = FieldByRole(nk::FieldRole::Gtin)) {
        box->setEnabled(true);
        // For example, 4601234567890 is emptied, while 4001234567890 stays in the box.
        if (ControlText(box).startsWith(kFurslpOwnGtinPrefix))
            SetControlText(box, QString());
    }
}
