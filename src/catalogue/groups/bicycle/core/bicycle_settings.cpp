// The bicycle group: the window's caption, settings keys, the settings tab and the card table.
#include "catalogue/groups/bicycle/core/bicycle_parts.h"

#include "catalogue/core/common_card_settings.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/common_feed_texts.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<CardSettingKey> BicycleSettings()
{
    return {
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2024"),
         .standardValue = QStringLiteral("01.09.2024")},
        ReadOnlyStopDateKey(),
        ApiKeySettingKey(),
        NameFlagKey("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        NameFlagKey("RamaNK", "cbRamaMat", QStringLiteral("Материал рамы"), true),
        NameFlagKey("SizeNK", "cbRazmer", QStringLiteral("Размер"), true),
        NameFlagKey("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        NameFlagKey("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        // Read at every show from the trimmed INN's section, as every other key of the engine.
        InnTechGtinFlagKey(),
    };
}

// Before its feed the table holds at most 500 cards of the four groups, units and technical
// cards only; missing GTINs are asked for a hundred at a time.
void AddBicycleTableCheck(CardDescriptor &d)
{
    const QString fix = QStringLiteral("\r\nИсправьте ошибки в шаблоне и загрузите его заново");
    FeedSending &s = d.sending;
    s.tooManyCards = TooManyCardsInFeed();
    s.tableGroups = {QStringLiteral("8711"), QStringLiteral("8712"), QStringLiteral("8714"), QStringLiteral("9503")};
    s.tableGroupRefusal = QStringLiteral("Для маркировки допустимы группы ТН ВЭД 8711, 8712, 8714 и 9503 \r\n"
                                         "Первая строка с неверной группой %1 ТН ВЭД: %2")
                          + fix;
    s.tableKinds = {QStringLiteral("Единица товара"), QStringLiteral("Техническая карточка")};
    s.tableKindRefusal = QStringLiteral("Для маркировки допустимо создание карточек товаров и технических карточек \r\n"
                                        "Первая строка с неверным признаком %1 Признак: %2")
                         + fix;
}

} // namespace

void AddBicycleSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = BicycleSettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
    d.listColumns = CatalogueListColumns();
    d.tableWidth = 40;
    d.hideBelowWidth = 20;
    d.ownFirstTitle = true;
    // No sets table: a set goes out from the editor, and a sets workbook opens as cards.
    d.setsMode = false;
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    d.workbookColumns = 40;
    AddBicycleTableCheck(d);
}
