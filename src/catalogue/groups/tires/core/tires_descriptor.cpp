// The tyres group's card form as data.
#include "catalogue/groups/tires/core/tires_descriptor.h"

#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/tires/core/tires_parts.h"

namespace {

void AddTiresWorkbooks(nk::CardDescriptor &d);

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
    // The search compares letters as typed; clearing the table keeps its mode; the status filter
    // keeps the whole status only.
    d.searchCaseSensitive = true;
    d.clearKeepsMode = true;
    d.filterWholeStatus = true;
    // A download offers moderation for drafts and cards to correct; the filter for drafts only.
    d.listedDraftStatuses = {QStringLiteral("Черновик"), QStringLiteral("Требует изменений")};
    d.filteredDraftStatuses = {QStringLiteral("Черновик")};
    // Signing every waiting card ends without listing the details again.
    d.publication.detailsAfterRun = false;
    // Own cards are asked for whole days.
    d.ownCards.listTimes = false;
    // A listed card's statuses each read as the first code they hold.
    d.ownCards.firstStatusOnly = true;
    d.ownCards.rateLimitLine = QStringLiteral("Следующую карточку получится создать через ");
    AddTiresWorkbooks(d);
    AddTiresEditor(d);
    AddTiresSettings(d);
    AddTiresFeeds(d);
    AddTiresServices(d);
    AddTiresTools(d);
    return d;
}

// The card table's workbooks: a saved table opens with all its 30 columns (a sheet cut to fewer
// would lose the catalogue's ids); the website's template opens as technical cards of this
// layout, and the dates of the declaration and the certificate (21 and 23) are read back.
void AddTiresWorkbooks(nk::CardDescriptor &d)
{
    d.workbookColumns = 30;
    d.workbookDateColumns = {21, 23};
    d.workbookOpenTitle = QStringLiteral("Файл выгрузки из Национального каталога");
    d.workbookOpenFilter = QStringLiteral("Файлы выгрузки из Национального каталога(*.xlsx)|*.xlsx");
    d.workbookRefusesTemplate = false;
    nk::WorkbookTemplateConversion &t = d.workbookTemplate;
    t.convert = true;
    t.message = QStringLiteral("Вы открыли файл, предназначенный для загрузки в \"Национальный Каталог\" технических "
                               "карточек\r\nВ таком файле нет информации о стране производства и ГТИН. Он "
                               "используется для перемаркировки");
    t.titles = {{15, QStringLiteral("ГТИН")}, {16, QStringLiteral("Признак")}, {17, QStringLiteral("Страна")}};
    t.emptied = {15, 17};
    t.kindColumn = 16;
    t.kindText = nk::TechCardKind();
}

} // namespace

const nk::CardDescriptor &TiresDescriptor()
{
    static const nk::CardDescriptor d = MakeTires();
    return d;
}
