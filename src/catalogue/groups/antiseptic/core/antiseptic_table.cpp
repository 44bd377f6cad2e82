// The antiseptic group: card table layouts and workbooks.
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
    d.listColumns = {QStringLiteral("№"),
                     QStringLiteral("GTIN"),
                     QStringLiteral("Наименование"),
                     QStringLiteral("Товарный знак"),
                     QStringLiteral("Статус"),
                     QStringLiteral("Подробный статус"),
                     QStringLiteral("ID Товара"),
                     QStringLiteral("Дата"),
                     QStringLiteral("Время")};
    d.tableWidth = 40;     // "РЕКВИЗИТЫ" writes the catalogue status past the card columns
    d.hideBelowWidth = 20; // narrower than 20 pixels hides
    // The optional columns are titled only while they show.
    d.titlesOnlyShown = true;
    d.ownFirstTitle = true;
    d.addButtonWide = 445;
    d.addButtonNarrow = 412;
    d.setsMode = false;
    d.status0Text = QStringLiteral("Сервер Национального Каталога не доступен. Попробуйте позже");

    // Workbooks: the card columns and the status "РЕКВИЗИТЫ" writes after them; the form's own
    // date columns are rewritten as dates. The website's template is refused, and the form
    // has no template of its own to fill.
    d.workbookColumns = 26;
    d.workbookDateColumns = {kAntisepticDeclarationDate, kAntisepticCertificateDate};
    d.workbookRefusesTemplate = true;

    // The staff tools: an order reworked into technical cards (the form's hook), and the own
    // cards of the group box's two headings writing their GTINs and ids into the rows of their
    // name, in the form's own GTIN and id columns.
    d.tools = {{.button = "sbPerebor",
                .caption = QStringLiteral("1"),
                .kind = nk::GroupToolKind::Hook,
                .handler = "sbPereborClick"},
               {.button = "sbFullZakaz", .caption = QStringLiteral("2"), .kind = nk::GroupToolKind::GtinsByName}};
    nk::OrderSheetRules &order = d.orderSheet;
    order.name = antiseptic::kOrderNameColumn;
    order.gtin = antiseptic::kOrderGtinColumn;
    order.goodId = antiseptic::kOrderGoodIdColumn;
    order.gtinTitle = QStringLiteral("GTIN");
    order.goodIdTitle = QStringLiteral("good_ID");
}
