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

bool CardForm::NewTechKart(const QString &gtin)
{
    ClearCardPanel();
    if (!GetOneTovarGS1(gtin, 2))
        return false;
    // A new card: the id the look-up wrote is the other card's, and a feed carrying it would
    // rewrite that card.
    SetControlText(FieldByRole(nk::FieldRole::GoodId), QString());
    // The entry is selected, not chosen: the kind's layout handler doesn't run, unless the
    // group lays its technical card out by it.
    auto *kind = qobject_cast<QComboBox *>(FieldByRole(nk::FieldRole::CardKind));
    if (kind && m_d.analogue.technicalKind) {
        {
            const QSignalBlocker quiet(kind);
            kind->setCurrentIndex(kind->findText(m_d.analogue.kindText));
        }
        if (m_d.services.analogueKindHandler)
            cbTovarGtinSelect();
    }
    if (QWidget *box = FieldByRole(nk::FieldRole::Gtin)) {
        SetControlText(box, QString());
        box->setEnabled(m_d.analogue.gtinEnabled);
    }
    if (m_d.services.analogueCaption.isEmpty())
        return true;
    // The caption of the box around the GTIN strip tells the user the card is a new one.
    for (QWidget *w = FieldByRole(nk::FieldRole::GtinGroup); w; w = w->parentWidget())
        if (auto *box = qobject_cast<QGroupBox *>(w)) {
            box->setTitle(m_d.services.analogueCaption);
            break;
        }
    return true;
}
