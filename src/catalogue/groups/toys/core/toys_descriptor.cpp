// The toys group's card form as data.
#include "catalogue/groups/toys/core/toys_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/toys/core/toys_lists.h"
#include "catalogue/groups/toys/core/toys_parts.h"

namespace {

nk::CardDescriptor MakeToys()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ");
    d.productGroup = QStringLiteral("toys");
    d.fileTag = QStringLiteral("toys");
    d.formClass = QStringLiteral("TNC_toys_frm");
    d.descriptionClass = QStringLiteral("Ttoys_OpisanieFRM");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    // The technical card is a kind of its own: a card made from a public card and a card read
    // back as technical select it.
    d.cardKinds = {nk::UnitCardKind(), nk::SetCardKind(), nk::TechCardKind()};
    // A refused generation only tells the catalogue's reason; the technical card stays the
    // user's choice.
    nk::RefusalReasonOnly(d.gtinTexts);
    d.catalogueGroupId = 27;
    d.categoryId = toys::CategoryId;
    // The own-card list keeps the cards of the two groups.
    d.ownCards.listHeadings = {QStringLiteral("9503"), QStringLiteral("9504")};
    d.ownCards.pagesToTotalThousands = true;
    AddToysEditor(d);
    AddToysSettings(d);
    AddToysFeeds(d);
    AddToysServices(d);
    return d;
}

} // namespace

const nk::CardDescriptor &ToysDescriptor()
{
    static const nk::CardDescriptor d = MakeToys();
    return d;
}
