/*
 * Adds to the common card form what bicycles need, and builds a small dialog showing the
 * simplified description of leftovers. The card form creates that dialog once and keeps it for its
 * whole life, writing straight into the dialog's controls. Its overrides of the group change and
 * the card check run the base version first and then add their own step. When a card with a
 * technical GTIN is loaded, its group attribute decides whether it is a leftovers card; if so, its
 * attributes go to both the dialog and the editor, and the dialog opens modally.
 */
#include "catalogue/groups/bicycle/bicycle_form.h"

#include "catalogue/card_controls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/bicycle/core/bicycle_checks.h"
#include "catalogue/groups/bicycle/core/bicycle_descriptor.h"
#include "catalogue/groups/bicycle/core/bicycle_lists.h"
#include "platform/dialogs.h"
#include "widgets/form_builder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using nk::FieldRole;

namespace {

// The catalogue's attributes a leftovers card is read by.
constexpr int kVeloAttrGroup = 3959;
// These serve as case labels in FirstCardTaken, so they must remain compile-time constants.
constexpr int kVeloAttrBrand = 2504;
constexpr int kVeloAttrModel = 13914;
constexpr int kVeloAttrKind = 12;

// Translates the catalogue's kind into the dialog's upper-case entry. The comparison is exact, and
// any other text, an empty one included, gives the frame. The results must stay identical to the
// items of cbVidOst, since the caller looks them up with findText and a miss gives -1, which
// clears the choice.
QString VeloKindOf(const QString &kind)
{
    if (kind == QStringLiteral("Велосипед двухколесный"))
        return QStringLiteral("ВЕЛОСИПЕД ДВУХКОЛЕСНЫЙ");
    if (kind == QStringLiteral("Велосипед трехколесный"))
        return QStringLiteral("ВЕЛОСИПЕД ТРЕХКОЛЕСНЫЙ");
    return QStringLiteral("ВЕЛОСИПЕДНАЯ РАМА");
}

} // namespace

TVeloForm::TVeloForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VeloForm"));
    setWindowTitle(QStringLiteral("Упрощенное описание для остатков"));
    resize(465, 258);
    auto *box = ui::Make<QGroupBox>("gbOstatki", QStringLiteral("Реквизиты для описания остатков"), this);
    box->setStyleSheet(QStringLiteral("QGroupBox { color: navy; }"));
    auto *groups = ui::Make<QGroupBox>("rgTNVED", QStringLiteral("Группа ТН ВЭД"), box);
    auto *groupRow = new QHBoxLayout(groups);
    rbVelo = ui::Make<QRadioButton>("rbVelo", QStringLiteral("(87) Велосипеды и рамы"), groups);
    rbToyVelo = ui::Make<QRadioButton>("rbToyVelo", QStringLiteral("(95) Игрушечные велосипеды"), groups);
    // Both buttons share one parent, so Qt keeps them exclusive; this is the choice until a
    // leftovers card sets another.
    rbVelo->setChecked(true);
    groupRow->addWidget(rbVelo);
    groupRow->addWidget(rbToyVelo);
    cbVidOst = ui::Combo("cbVidOst", box);
    cbVidOst->addItems({QStringLiteral("ВЕЛОСИПЕД ДВУХКОЛЕСНЫЙ"), QStringLiteral("ВЕЛОСИПЕД ТРЕХКОЛЕСНЫЙ"),
                        QStringLiteral("ВЕЛОСИПЕДНАЯ РАМА")});
    cbVidOst->setCurrentIndex(0);
    // Editable, so a brand read from a card can be shown without being in the list.
    edBrandOst = ui::Combo("edBrandOst", box, /*editable=*/true);
    edBrandOst->setEditText(QStringLiteral("Без товарного знака"));
    edModelOst = ui::Edit("edModelOst", box);
    // The limit also cuts text set by code: a model of 60 characters shows its first 50 here.
    edModelOst->setMaxLength(50);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Вид товара: "), cbVidOst);
    form->addRow(QStringLiteral("Товарный знак: "), edBrandOst);
    form->addRow(QStringLiteral("Модель: "), edModelOst);
    auto *lay = new QVBoxLayout(box);
    lay->addWidget(groups);
    lay->addLayout(form);
    for (const QString &text : {QStringLiteral("Карточки с упрощенным описанием можно создать только на сайте"),
                                QStringLiteral("Честного знака.      Такие карточки не возможно редактировать")}) {
        auto *label = new QLabel(text, box);
        label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        lay->addWidget(label);
    }
    auto *close = ui::Button("BitBtn1", QStringLiteral("Закрыть окно"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(box);
    outer->addWidget(close);
}

TNC_bicycle_frm::TNC_bicycle_frm(PageContext *context, QWidget *parent) : CardForm(BicycleDescriptor(), context, parent)
{
    // Parented to the form, so Qt deletes it together with the form; it stays hidden until
    // FirstCardTaken runs it.
    VeloForm = new TVeloForm(this);
}

// Keeps the set kind in the list of card kinds only while the toy bicycles' group is chosen. Both
// branches look at whether the entry is there already, so repeated calls with the same group
// neither duplicate it nor remove anything else.
void TNC_bicycle_frm::ApplyTnvedGroup(int heading)
{
    CardForm::ApplyTnvedGroup(heading);
    auto *kinds = qobject_cast<QComboBox *>(FieldByRole(FieldRole::CardKind));
    if (!kinds)
        return;
    const QString set = nk::SetCardKind();
    const int at = kinds->findText(set);
    if (heading == bicycle::kToyBikes && at < 0) {
        kinds->addItem(set);
    } else if (heading != bicycle::kToyBikes && at >= 0) {
        // Has to be read before removeItem, which changes the current index itself when the chosen
        // entry goes.
        const bool chosen = kinds->currentIndex() == at;
        kinds->removeItem(at);
        if (chosen) {
            kinds->setCurrentIndex(0);
            // The chosen set has gone, so the form's handler for a change of kind is run for the
            // first entry too.
            cbTovarGtinSelect();
        }
    }
}

// Runs the common check first and stops at its failure, then lets a set through, and only then
// applies the bicycle rules to the editor's values. An empty message from those rules means the
// card passes.
bool TNC_bicycle_frm::CheckCard()
{
    if (!CardForm::CheckCard())
        return false;
    // A set's check ends with its first component.
    if (ControlText(FieldByRole(FieldRole::CardKind)) == nk::SetCardKind())
        return true;
    const bicycle::CardProblem problem = bicycle::CheckBicycleCard(EditorValues());
    if (problem.message.isEmpty())
        return true;
    ShowMessage(problem.message);
    // The problem names its field by control name; when no such field exists the message is still
    // shown and the focus stays put.
    if (QWidget *focus = FieldByName(problem.focus))
        focus->setFocus();
    return false;
}

// Returns true only after the leftovers dialog has been shown. For other technical cards it
// returns false, but by then the GTIN and the good id are already in the editor and the GTIN box
// is disabled.
bool TNC_bicycle_frm::FirstCardTaken(const NkCardObject &card)
{
    if (!card.isTechGtin)
        return false;
    QWidget *gtin = FieldByRole(FieldRole::Gtin);
    SetControlText(gtin, card.Gtin());
    if (gtin)
        gtin->setEnabled(false);
    SetControlText(FieldByRole(FieldRole::GoodId), card.goodId);
    bool leftovers = false;
    for (const NkAttr &attr : card.goodAttrs) {
        if (attr.id.toInt() != kVeloAttrGroup)
            continue;
        // A full code is an ordinary card; only a leftovers card names its group by two digits.
        if (attr.value.size() > 2)
            break;
        leftovers = true;
        // TN VED chapter 95 holds the children's bicycles described as toys.
        const bool chapter95 = attr.value == QLatin1String("95");
        VeloForm->rbToyVelo->setChecked(chapter95);
        VeloForm->rbVelo->setChecked(!chapter95);
    }
    if (!leftovers)
        return false;
    // A second pass, because the attributes may come in any order: brand, model and kind are
    // written only once the group has shown this to be a leftovers card.
    for (const NkAttr &attr : card.goodAttrs) {
        switch (attr.id.toInt()) {
        case kVeloAttrBrand:
            VeloForm->edBrandOst->setEditText(attr.value);
            SetControlText(FieldByRole(FieldRole::Brand), attr.value);
            break;
        case kVeloAttrModel:
            VeloForm->edModelOst->setText(attr.value);
            SetControlText(FieldByRole(FieldRole::Article), attr.value);
            SetControlText(FieldByRole(FieldRole::ArticleKind), QStringLiteral("Модель / Артикул"));
            break;
        case kVeloAttrKind:
            VeloForm->cbVidOst->setCurrentIndex(VeloForm->cbVidOst->findText(VeloKindOf(attr.value)));
            break;
        default: break;
        }
    }
    // Blocks until the dialog is closed; the result is not used, so the button and Esc end alike.
    VeloForm->exec();
    return true;
}
