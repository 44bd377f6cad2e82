// The perfumery group: the card table's layouts and its workbooks.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

// The tools name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

// The prepared cards' table: 19 titled columns and the staff tools' untitled one.
constexpr int kPerfumeryTableWidth = 20;
// "Дата ДС" and "Дата СС": the catalogue's date and time in a workbook become dates.
constexpr int kPerfumeryDeclarationDate = 16;
constexpr int kPerfumeryCertificateDate = 18;

} // namespace

void AddPerfumeryTable(nk::CardDescriptor &d)
{
    d.listColumns = nk::CatalogueListColumns();
    d.tableWidth = kPerfumeryTableWidth;
    d.hideBelowWidth = 20; // narrower than 20 pixels hides
    d.setsMode = false;
    // Column 0 keeps its own title, "Группа ТНВЭД".
    d.ownFirstTitle = true;
    d.addButtonWide = 445;
    d.addButtonNarrow = 412;
    // The first show leaves the mode to the form, which lists own cards at every show.
    d.showKeepsMode = true;
    // The search takes the text as typed, and "духи" doesn't find "ДУХИ".
    d.searchUntrimmed = true;
    d.searchCaseSensitive = true;

    d.workbookColumns = kPerfumeryTableWidth;
    d.workbookDateColumns = {kPerfumeryDeclarationDate, kPerfumeryCertificateDate};
    d.workbookOpenTitle = QStringLiteral("Файл выгрузки из Национального каталога");
    d.workbookOpenFilter = QStringLiteral("Файлы выгрузки из Национального каталога(*.xlsx)|*.xlsx");
    // A row with neither a group nor a name is no card.
    d.workbookBlankColumns = 2;
    d.workbookRefusesTemplate = false;
    // The catalogue's template of technical cards opens as such cards, without country or GTIN.
    nk::WorkbookTemplateConversion &t = d.workbookTemplate;
    t.convert = true;
    t.message = QStringLiteral("Вы открыли файл, предназначенный для загрузки в \"Национальный Каталог\" технических "
                               "карточек\r\nВ таком файле нет информации о стране производства и ГТИН. Он "
                               "используется для перемаркировки");
    t.titles = {{3, QStringLiteral("ЕИ")},           {4, QStringLiteral("Объем")},   {7, QStringLiteral("Парфюмерия")},
                {8, QStringLiteral("Код ТНВЭД 10")}, {10, QStringLiteral("Страна")}, {11, QStringLiteral("ГТИН")},
                {12, QStringLiteral("Признак")}};
    t.emptied = {10, 11};
    t.kindColumn = 12;
    // An opened sheet leaves the editor as it is.
    d.workbookRowClick = false;

    // The staff tools: "1" reworks an order opened from a workbook into technical cards, "2" writes
    // the own perfume cards' GTINs and ids into the rows of their name.
    d.tools = {{.button = "sbCheck", .caption = QStringLiteral("1"), .kind = nk::GroupToolKind::OrderRework},
               {.button = "sbPerebor", .caption = QStringLiteral("2"), .kind = nk::GroupToolKind::GtinsByName}};
    nk::OrderReworkRules &rework = d.orderRework;
    rework.standard = 9;
    rework.standardField = "ACcbStandart";
    rework.oldName = 19;
    rework.columns = kPerfumeryTableWidth;
    rework.countryAliases = {
        {QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")},
        {QStringLiteral("АНГЛИЯ"), QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО")},
        {QStringLiteral("ВЕЛИКОБРИТАНИЯ"), QStringLiteral("СОЕДИНЕННОЕ КОРОЛЕВСТВО")},
        {QStringLiteral("ОБЪЕДИНЁННЫЕ АРАБСКИЕ ЭМИРАТЫ"), QStringLiteral("ОБЪЕДИНЕННЫЕ АРАБСКИЕ ЭМИРАТЫ")}};
    // The settings tab's boxes of the form (ticked, not stored).
    rework.brandFlag = "cbBrand";
    rework.volumeFlag = "cbVolume";
    nk::GtinByNameRules &byName = d.gtinsByName;
    byName.prefixes = {QStringLiteral("3303")};
    byName.name = 1;
    byName.trimmedName = true;
    byName.gtin = 11;
    byName.goodId = 16;
    // The same columns as the order sheet's, where the tools' check reads them.
    d.orderSheet.name = byName.name;
    d.orderSheet.gtin = byName.gtin;
    d.orderSheet.goodId = byName.goodId;
    d.orderSheet.gtinTitle = byName.gtinTitle;
    d.orderSheet.goodIdTitle = byName.goodIdTitle;
}
