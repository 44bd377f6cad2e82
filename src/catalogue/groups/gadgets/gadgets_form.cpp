#include "catalogue/groups/gadgets/gadgets_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/gadgets/core/gadgets_check.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kGadgetsCodeField = QStringLiteral("edTNVED");
const QString kGadgetsOkpdField = QStringLiteral("acOKPD");
const QString kGadgetsPropertyPanel = QStringLiteral("pProperty");

} // namespace

TNC_gadgets_frm::TNC_gadgets_frm(PageContext *context, QWidget *parent) : CardForm(GadgetsDescriptor(), context, parent)
{
    if (auto *categories = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Category)))
        connect(categories, &QComboBox::activated, this, [this] { FillCategoryLists(); });
    if (auto *codes = qobject_cast<QComboBox *>(FieldByName(kGadgetsCodeField)))
        connect(codes, &QComboBox::currentTextChanged, this, &TNC_gadgets_frm::FollowCode);
    if (auto *search = qobject_cast<QPushButton *>(FieldByName(QStringLiteral("sbSearchGTIN"))))
        connect(search, &QPushButton::clicked, this, &TNC_gadgets_frm::sbSearchGTINClick);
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

void TNC_gadgets_frm::sbSearchGTINClick()
{
    QWidget *box = FieldByRole(nk::FieldRole::Gtin);
    const QString typed = ControlText(box);
    if (typed.size() != 13) {
        ShowMessage(QStringLiteral("Введите EAN-13 для заполнения реквизитов"));
        if (box)
            box->setFocus();
        return;
    }
    const QString gtin = typed.trimmed();
    ClearCardPanel();
    GetOneTovarGS1(gtin, 2);
}

void TNC_gadgets_frm::RowLoaded(int)
{
    FillCategoryLists(/*keepTexts=*/true);
}

void TNC_gadgets_frm::FillCategoryLists(bool keepTexts)
{
    const QString category = ControlText(FieldByRole(nk::FieldRole::Category));
    const struct {
        const QString &field;
        QStringList entries;
    } lists[] = {{kGadgetsCodeField, gadgets::TnvedCodesOf(category)},
                 {kGadgetsOkpdField, gadgets::OkpdCodesOf(category)}};
    for (const auto &l : lists) {
        auto *box = qobject_cast<QComboBox *>(FieldByName(l.field));
        // A category without lists leaves the box as it is.
        if (!box || l.entries.isEmpty())
            continue;
        const QString text = box->currentText();
        ReplaceEntries(box, l.entries);
        if (keepTexts) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(box->findText(text));
            box->setEditText(text);
        }
        box->setToolTip(box->currentText());
    }
    if (keepTexts)
        if (auto *kinds = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::Kind))) {
            const QString kind = kinds->currentText();
            const QSignalBlocker quiet(kinds);
            ReplaceEntries(kinds, gadgets::KindsOf(category));
            kinds->setCurrentIndex(kinds->findText(kind));
            kinds->setEditText(kind);
        }
    FollowCode();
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
