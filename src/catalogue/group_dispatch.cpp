// The main window's catalogue requests routed to the chosen group's windows, and the card
// form's share of them.
#include "catalogue/group_dispatch.h"

#include "catalogue/card_controls.h"
#include "catalogue/card_form.h"
#include "catalogue/card_groups.h"
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/description_form.h"
#include "platform/dialogs.h"
#include "widgets/busy.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

namespace nk {

void ShowGroupReference(const QString &caption)
{
    if (DescriptionForm *reference = DescriptionFormOf(CardFormOfCaption(caption)))
        reference->exec();
}

void CreateAnalog(const QString &caption, const QString &gtin)
{
    CardForm *form = CardFormOfCaption(caption);
    if (!form)
        return;
    // The show handler builds the form's lists on its first run, which the card needs.
    if (form->Descriptor().services.analogueRunsShow)
        form->FormShow();
    if (!form->NewTechKart(gtin))
        return;
    form->KeepCardKindOnShow = true;
    form->exec();
}

} // namespace nk

bool CardForm::LoadPublicCardIntoEditor(const QString &gtin)
{
    WebReply reply;
    {
        HourglassScope busy;
        reply = NkGetPublicCard(gtin, 120);
    }
    if (reply.status == 0) {
        ShowMessage(QStringLiteral("Не удалось получить карточку. Национальный каталог не доступен"));
        return false;
    }
    if (reply.status != 200) {
        ShowMessage(QStringLiteral("Ошибка (%1). ").arg(reply.status) + NkErrorsText(reply.text));
        return false;
    }
    const NkCards cards = NkReadCards(reply.text);
    if (cards.cards.isEmpty()) {
        ShowMessage(QStringLiteral("GTIN ") + gtin
                    + QStringLiteral(" не найден в системе. Попробуйте повторить запрос позже"));
        return false;
    }
    const NkCardObject &card = cards.cards.first();
    SetControlText(FieldByRole(nk::FieldRole::Name), card.goodName);
    SetControlText(FieldByRole(nk::FieldRole::Brand), card.brandName);
    return true;
}

bool CardForm::NewTechKart(const QString &gtin)
{
    ClearCardPanel();
    if (!LoadPublicCardIntoEditor(gtin))
        return false;
    // The entry is selected, not chosen: the kind's layout handler doesn't run.
    if (auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind))) {
        const QSignalBlocker quiet(kind);
        kind->setCurrentIndex(kind->findText(QStringLiteral("Техническая карточка")));
    }
    if (QWidget *box = FieldByRole(nk::FieldRole::Gtin)) {
        SetControlText(box, QString());
        box->setEnabled(false);
    }
    // The caption of the box around the GTIN strip tells the user the card is a new one.
    for (QWidget *w = FieldByRole(nk::FieldRole::GtinGroup); w; w = w->parentWidget())
        if (auto *box = qobject_cast<QGroupBox *>(w)) {
            box->setTitle(QStringLiteral("Техническая карточка (новая)"));
            break;
        }
    return true;
}
