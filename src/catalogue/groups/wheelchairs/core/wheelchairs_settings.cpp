// The medical-device group: the window's caption, settings keys, the settings tab and the card table.
#include "catalogue/groups/wheelchairs/core/wheelchairs_lists.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_parts.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_settings.h"
#include "catalogue/core/common_card_tables.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A name-composition box, in the order the name group shows them.
CardSettingKey MedNameFlag(const char *key, const char *control, const QString &label, bool ticked)
{
    const QString value = ticked ? QStringLiteral("1") : QStringLiteral("0");
    return {.key = key,
            .control = control,
            .type = SettingType::Flag,
            .defaultValue = value,
            .standardValue = value,
            .label = label};
}

QList<CardSettingKey> WheelchairsSettings()
{
    return {
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2020"),
         .standardValue = QStringLiteral("01.01.2020")},
        ReadOnlyStopDateKey(),
        ApiKeySettingKey(),
        MedNameFlag("PolNK", "cbZPol", QStringLiteral("Пол"), true),
        MedNameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        MedNameFlag("ColorNK", "cbColor", QStringLiteral("Цвет"), true),
        MedNameFlag("SizeNK", "cbRazmer", QStringLiteral("Размер"), true),
        MedNameFlag("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        MedNameFlag("MaterialNK", "cbMaterial", QStringLiteral("Состав"), false),
        MedNameFlag("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        MedNameFlag("RostNK", "cbRost", QStringLiteral("Рост"), false),
        InnTechGtinFlagKey(),
    };
}

// The staff tool "2": the own cards' GTINs and ids into the rows of their name. Only the cards of
// the form's own groups can match a medical row (cards of the clothing headings never do).
void AddWheelchairsTools(CardDescriptor &d)
{
    d.tools = {{.button = "sbPerebor", .caption = QStringLiteral("2"), .kind = GroupToolKind::GtinsByName}};
    GtinByNameRules &byName = d.gtinsByName;
    for (const int group : wheelchairs::Groups())
        byName.prefixes << QString::number(group);
    byName.name = 1;
    byName.gtin = 21;
    byName.goodId = 24;
    d.orderSheet.name = byName.name;
    d.orderSheet.gtin = byName.gtin;
    d.orderSheet.goodId = byName.goodId;
    d.orderSheet.gtinTitle = byName.gtinTitle;
    d.orderSheet.goodIdTitle = byName.goodIdTitle;
}

} // namespace

void AddWheelchairsSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = WheelchairsSettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
    d.listColumns = CatalogueListColumns();
    d.tableWidth = 28;
    d.hideBelowWidth = 20;
    d.titlesOnlyShown = true;
    // No sets table: a set goes out from the editor.
    d.setsMode = false;
    d.clearKeepsMode = true;
    d.searchCaseSensitive = true;
    d.filterWholeStatus = true;
    d.workbookColumns = 26;
    d.workbookOpenTitle = QStringLiteral("Файл выгрузки из Национального каталога");
    d.workbookOpenFilter = QStringLiteral("Файлы выгрузки из Национального каталога(*.xlsx)|*.xlsx");
    d.workbookRefusesTemplate = false;
    d.workbookTemplate.convert = true;
    d.workbookTemplate.message = QStringLiteral(
        "Вы открыли файл, предназначенный для загрузки в \"Национальный Каталог\" технических карточек\r\n"
        "В таком файле нет информации о стране производства и ГТИН. Он используется для перемаркировки");
    d.workbookTemplate.titles = {{21, QStringLiteral("ГТИН")}, {22, QStringLiteral("Признак")}};
    d.workbookTemplate.emptied = {13, 21};
    d.workbookTemplate.kindColumn = 22;
    d.status0Text = QStringLiteral("Национальный каталог не доступен или отсутствует интернет");
    // The table's feed makes no item of a set (a set goes out from the editor, which alone knows
    // its components): a table holding one is refused with its rows named.
    FeedSending &s = d.sending;
    s.noItemKinds = {SetCardKind()};
    // A refused send leaves the group column as it stood.
    s.groupsKeptWhenRefused = true;
    s.tooManyCards = QStringLiteral("Количество карточек в одном пакете не может превышать %1\r\n"
                                    "Разделите таблицу на части и попробуйте снова");
    s.pollWaitMs = 3000;
    s.tablePollWaitMs = 5000;
    // A feed status read leaves the GTIN box as it is.
    s.statusKeepsGtin = true;
    // Publishing ends with its message, without reading the cards' details again.
    d.publication.detailsAfterRun = false;
    // "Отправить все на модерацию" after a download for drafts and cards to change, after the
    // status filter for drafts.
    d.listedDraftStatuses = {QStringLiteral("Черновик"), QStringLiteral("Требует изменений")};
    d.filteredDraftStatuses = {QStringLiteral("Черновик")};
    // A refused GTIN: the catalogue's reason, then what can be done instead.
    nk::PlainRefusalWords(d.gtinTexts);
    AddWheelchairsTools(d);
}
