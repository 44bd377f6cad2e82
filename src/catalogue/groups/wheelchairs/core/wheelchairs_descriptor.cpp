// The medical-device group's card form as data.
#include "catalogue/groups/wheelchairs/core/wheelchairs_descriptor.h"

#include "catalogue/core/common_card_kinds.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_parts.h"

namespace {

nk::CardDescriptor MakeWheelchairs()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("МЕДИЦИНСКИЕ ИЗДЕЛИЯ");
    d.productGroup = QStringLiteral("wheelchairs");
    d.fileTag = QStringLiteral("wheelchairs");
    d.formClass = QStringLiteral("TNC_wheelchairs_frm");
    d.descriptionClass = QStringLiteral("Twheelchairs_OpisanieFRM");
    d.cardKinds = {nk::UnitCardKind(), nk::SetCardKind(), nk::TechCardKind()};
    AddWheelchairsEditor(d);
    AddWheelchairsSettings(d);
    AddWheelchairsHeadings(d);
    AddWheelchairsFeeds(d);
    AddWheelchairsServices(d);
    // The own-card list keeps the cards of the groups; of the lamps only the ultraviolet and
    // infrared ones the group marks.
    for (const int group : wheelchairs::Groups())
        if (group != 8539)
            d.ownCards.listHeadings << QString::number(group);
    d.ownCards.listPrefixes = {QStringLiteral("8539490000")};
    // Whole days: the list has no time pickers.
    d.ownCards.listTimes = false;
    // A listed card's status reads as the first code it holds ("draft" before "errors").
    d.ownCards.firstStatusOnly = true;
    return d;
}

} // namespace

const nk::CardDescriptor &WheelchairsDescriptor()
{
    static const nk::CardDescriptor d = MakeWheelchairs();
    return d;
}
