// The tyres group's card form as data.
#include "catalogue/groups/tires/core/tires_descriptor.h"

#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/tires/core/tires_parts.h"

namespace {

nk::CardDescriptor MakeTires()
{
    nk::CardDescriptor d;
    d.caption = QStringLiteral("ШИНЫ И ПОКРЫШКИ");
    d.productGroup = QStringLiteral("tires");
    d.fileTag = QStringLiteral("tires");
    d.formClass = QStringLiteral("TNC_tires_frm");
    d.descriptionClass = QStringLiteral("Ttires_OpisanieFRM");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    // No kit or set entry: such rows come only from a file or a catalogue card.
    d.cardKinds = {nk::UnitCardKind(), nk::TechCardKind()};
    d.listColumns = nk::CatalogueListColumns();
    d.tableWidth = 30;
    d.setsMode = false;
    d.ownFirstTitle = true;
    d.workbookColumns = 30;
    AddTiresEditor(d);
    AddTiresSettings(d);
    AddTiresFeeds(d);
    d.ownCards.listHeadings = {QStringLiteral("4011")};
    return d;
}

} // namespace

const nk::CardDescriptor &TiresDescriptor()
{
    static const nk::CardDescriptor d = MakeTires();
    return d;
}
