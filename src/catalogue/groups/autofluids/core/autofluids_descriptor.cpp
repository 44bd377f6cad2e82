// The automotive-fluids group's card form as data.
#include "catalogue/groups/autofluids/core/autofluids_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

namespace {

nk::CardDescriptor MakeAutofluids()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("МОТОРНЫЕ МАСЛА");
    d.productGroup = QStringLiteral("autofluids");
    d.fileTag = QStringLiteral("autofluids");
    d.formClass = QStringLiteral("TNC_autofluids_frm");
    d.descriptionClass = QStringLiteral("Tautofluids_OpisanieFRM");
    // No technical-card entry: a technical GTIN setting still shows a unit.
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Набор")};
    // A refused generation: the catalogue's reason and the technical cards, which this list
    // lacks, so the kind stays.
    nk::PlainRefusalWords(d.gtinTexts);
    d.logShowing = QStringLiteral("Показываем форму НК автомасла");
    d.logShown = QStringLiteral("Форма НК автомасла показана");
    d.logActivating = QStringLiteral("Активация формы НК автомасла");
    d.logActivated = QStringLiteral("Форма НК автомасла активирована");
    AddAutofluidsEditor(d);
    AddAutofluidsSettings(d);
    AddAutofluidsTable(d);
    AddAutofluidsHeadings(d);
    AddAutofluidsFeeds(d);
    AddAutofluidsOwnCards(d);
    AddAutofluidsServices(d);
    return d;
}

} // namespace

const nk::CardDescriptor &AutofluidsDescriptor()
{
    static const nk::CardDescriptor d = MakeAutofluids();
    return d;
}
