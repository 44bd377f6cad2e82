// The antiseptic group: card table layouts and workbooks.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/antiseptic/core/antiseptic_order.h"
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// "Дата ДС" and "Дата СС" of the card table.
constexpr int kAntisepticDeclarationDate = 20;
constexpr int kAntisepticCertificateDate = 22;

} // namespace

void AddAntisepticTable(nk::CardDescriptor &d)
{
    d.listColumns = nk::CatalogueListColumns();
    d.tableWidth = 40;     // "РЕКВИЗИТЫ" writes the catalogue status past the card columns
    d.hideBelowWidth = 20; // narrower than 20 pixels hides
    // The optional columns are titled only while they show.
    d.titlesOnlyShown = true;
    d.ownFirstTitle = true;
    d.addButtonWide = 445;
    d.addButtonNarrow = 412;
    // The search takes the text as typed, letters as they stand.
    d.searchUntrimmed = true;
    d.searchCaseSensitive = true;
    d.setsMode = false;
    d.status0Text = QStringLiteral("Сервер Национального Каталога не доступен. Попробуйте позже");

    // Workbooks: the card columns and the status "РЕКВИЗИТЫ" writes after them; the form's own
    // date columns are rewritten as dates. The website's template is refused, and the form
    // has no template of its own to fill.
    d.workbookColumns = 26;
    d.workbookDateColumns = {kAntisepticDeclarationDate, kAntisepticCertificateDate};
    d.workbookRefusesTemplate = true;

    // The staff tools: an order reworked into technical cards, and the own cards of the group
    // box's two headings writing their GTINs and ids into the rows of their name. Both work on
    // the form's own columns.
    d.tools = {{.button = "sbPerebor", .caption = QStringLiteral("1"), .kind = nk::GroupToolKind::OrderRework},
               {.button = "sbFullZakaz", .caption = QStringLiteral("2"), .kind = nk::GroupToolKind::GtinsByName}};
    using namespace antiseptic;
    nk::OrderReworkRules &rework = d.orderRework;
    rework.quantity = kOrderQuantityColumn;
    rework.name = kOrderNameColumn;
    rework.brand = kOrderBrandColumn;
    rework.unit = kOrderUnitColumn;
    rework.volume = kOrderVolumeColumn;
    // Trimmed and upper-cased as the lists write them: the kind, the purpose, the alcohol's mark.
    rework.package = kOrderKindOfProductColumn;
    rework.material = kOrderPurposeColumn;
    rework.type = kOrderAlcoholColumn;
    rework.country = kOrderCountryColumn;
    rework.kind = kOrderKindColumn;
    const QString kingdom = QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО");
    rework.countryAliases = {{QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")},
                             {QStringLiteral("АНГЛИЯ"), kingdom},
                             {QStringLiteral("ВЕЛИКОБРИТАНИЯ"), kingdom}};
    // The settings tab's name boxes put the brand and the volume into the names.
    rework.brandFlag = "cbBrand";
    rework.volumeFlag = "cbVolume";
    nk::OrderSheetRules &order = d.orderSheet;
    order.name = kOrderNameColumn;
    order.gtin = kOrderGtinColumn;
    order.goodId = kOrderGoodIdColumn;
    order.gtinTitle = QStringLiteral("GTIN");
    order.goodIdTitle = QStringLiteral("good_ID");
}
