// The radio-electronics form's TN VED reference.
#include "catalogue/groups/radio/radio_reference.h"

#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/groups/radio/core/radio_lists.h"
#include "catalogue/groups/radio/radio_form.h"
#include "platform/dialogs.h"
#include "widgets/required_field.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Supplies the caption, the text and the code tree of the radio reference window, and hands a code
// picked there to the card form. The handover selects the heading first and runs the card form's
// heading handler, and only then looks at how many categories are left. A card that is not the
// radio form, or has no heading list, goes through the base class's handover instead.
DescriptionFormData RadioDescriptionData()
{
    DescriptionFormData d;
    d.caption = QStringLiteral("Описание кодов товарной номенклатуры");
    d.text = {QStringLiteral(" "),
              QStringLiteral("КОДЫ ТОВАРНОЙ НОМЕНКЛАТУРЫ ПОДЛЕЖАЩИЕ МАРКИРОВКЕ ЛАМП И СВЕТИЛЬНИКОВ"),
              QStringLiteral(" "),
              QStringLiteral("Классификатор ТН ВЭД ЕАЭС (Товарная Номенклатура Внешне-Экономической Деятельности)")};
    d.tree = radio::TnvedTree();
    d.saveName = QStringLiteral("ТН ВЭД РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ");
    d.hintJoin = QStringLiteral("\r\n");
    return d;
}

} // namespace

Tradio_OpisanieFRM::Tradio_OpisanieFRM(PageContext *context, QWidget *parent)
    : DescriptionForm(RadioDescriptionData(), context, parent)
{
}

void Tradio_OpisanieFRM::HandCodeToCardForm(CardForm *card, const QString &code, const QString &text)
{
    auto *radioForm = qobject_cast<TNC_radio_frm *>(card);
    auto *groups = qobject_cast<QComboBox *>(card->FieldByRole(nk::FieldRole::TnvedGroup));
    if (!radioForm || !groups) {
        DescriptionForm::HandCodeToCardForm(card, code, text);
        return;
    }
    // The first four characters are the heading, so a code starting 8539 looks for an entry
    // starting 8539. With no match the card keeps its present heading.
    const int group = groups->findText(code.left(4), Qt::MatchStartsWith);
    if (group >= 0) {
        {
            // Keeps the index change from emitting signals: the handler below then runs once, by
            // the direct call, even if this heading was already selected.
            const QSignalBlocker quiet(groups);
            groups->setCurrentIndex(group);
        }
        card->cbTnved_GChange();
    }
    auto *categories = qobject_cast<QComboBox *>(card->FieldByRole(nk::FieldRole::Category));
    if (categories && categories->count() == 1) {
        // The category's lists are filled before the code is set, as a later refill could replace
        // the text.
        radioForm->cbKategoriyaSelect();
        if (auto *codes = qobject_cast<QComboBox *>(card->FieldByRole(nk::FieldRole::Tnved10))) {
            codes->setCurrentText(text);
            codes->setToolTip(text);
            PaintRequired(codes, false);
        }
        return;
    }
    ShowMessage(QStringLiteral("Сначала выберите категорию, а потом ТН ВЭД"));
    if (categories && categories->isVisible())
        categories->showPopup();
}
