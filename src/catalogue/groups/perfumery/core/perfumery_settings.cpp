// The perfumery group: the window's caption, settings keys and the settings tab.
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

#include "catalogue/core/common_card_settings.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The participant's range of creation dates and the producer's key; no name switches.
QList<CardSettingKey> PerfumerySettings()
{
    return {
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2020"),
         .standardValue = QStringLiteral("01.01.2020")},
        {.key = "dateStopGS",
         .control = "dtpStopGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("today"),
         .standardValue = QStringLiteral("today")},
        ApiKeySettingKey(),
        // The editor's card kind at every show; written by the GTIN generation.
        {.key = "techgtin", .type = SettingType::Flag, .defaultValue = QStringLiteral("0")},
    };
}

} // namespace

void AddPerfumerySettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = PerfumerySettings();
    d.guidance = StandardSettingsGuidance();
    // Saving refuses a missing or invalid participant INN.
    d.checkInnOnSave = true;
    d.status0Text = QStringLiteral("Сервер Национального Каталога не доступен. Попробуйте позже");
}
