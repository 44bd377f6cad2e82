// The radio-electronics group: the window's caption, settings keys, the settings tab and the card table.
#include "catalogue/groups/radio/core/radio_parts.h"

#include "catalogue/core/common_card_settings.h"
#include "catalogue/core/common_card_tables.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<CardSettingKey> RadioSettings()
{
    CardSettingKey start{.key = "dateStartGS",
                         .control = "dtpStartGS",
                         .type = SettingType::Date,
                         .defaultValue = QStringLiteral("01.01.2026"),
                         .standardValue = QStringLiteral("01.09.2024"),
                         .tabDefault = QStringLiteral("01.01.2020")};
    // The settings tab shows what another form stored; activation leaves the picker alone.
    CardSettingKey stop = ReadOnlyStopDateKey();
    stop.tabReadsFile = true;
    stop.activationKeeps = true;
    return {
        start,
        // Read by the settings button, never written.
        stop,
        CardsPerRequestKey(),
        NameFlagKey("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        NameFlagKey("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        NameFlagKey("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        ApiKeySettingKey(),
    };
}

} // namespace

void AddRadioSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = RadioSettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
    d.listColumns = CatalogueListColumns();
    d.setColumns = SetTableColumns();
    d.tableWidth = 32;
}
