// The bicycle group's card form as data.
#include "catalogue/groups/bicycle/core/bicycle_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/bicycle/core/bicycle_parts.h"

namespace {

nk::CardDescriptor MakeBicycle()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("ВЕЛОСИПЕДЫ И РАМЫ");
    d.productGroup = QStringLiteral("bicycle");
    d.fileTag = QStringLiteral("bicycle");
    d.formClass = QStringLiteral("TNC_bicycle_frm");
    d.descriptionClass = QStringLiteral("Tbicycle_OpisanieFRM");
    // "Набор" is offered for group 9503 only: the form takes it off for the others.
    d.cardKinds = {nk::UnitCardKind(), nk::TechCardKind(), nk::SetCardKind()};
    // A refused generation: the catalogue's reason, then what can be done instead.
    nk::PlainRefusalWords(d.gtinTexts);
    AddBicycleEditor(d);
    AddBicycleSettings(d);
    AddBicycleHeadings(d);
    AddBicycleFeeds(d);
    AddBicycleTools(d);
    AddBicycleServices(d);
    // The own-card list keeps the cards of the four groups and the leftovers cards, whose code
    // is the group's first two digits.
    for (const int group : {8711, 8712, 8714, 9503})
        d.ownCards.listHeadings << QString::number(group);
    d.ownCards.listCodes = {QStringLiteral("87"), QStringLiteral("95")};
    return d;
}

} // namespace

const nk::CardDescriptor &BicycleDescriptor()
{
    static const nk::CardDescriptor d = MakeBicycle();
    return d;
}
