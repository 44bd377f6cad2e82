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
    // The own-card list keeps the cards of the eight groups.
    for (const int group : wheelchairs::Groups())
        d.ownCards.listHeadings << QString::number(group);
    return d;
}

} // namespace

const nk::CardDescriptor &WheelchairsDescriptor()
{
    static const nk::CardDescriptor d = MakeWheelchairs();
    return d;
}
