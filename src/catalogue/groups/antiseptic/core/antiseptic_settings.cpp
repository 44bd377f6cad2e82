// The antiseptic group: the window's caption, settings keys and the settings tab.
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

#include "catalogue/core/common_card_settings.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A name-composition box of [<product group>].
CardSettingKey AntisepticNameFlag(const char *key, const char *control, bool ticked, const QString &label)
{
    const QString value = ticked ? QStringLiteral("1") : QStringLiteral("0");
    return {.key = key,
            .section = SettingSection::ProductGroup,
            .control = control,
            .type = SettingType::Flag,
            .defaultValue = value,
            .standardValue = value,
            .label = label};
}

QList<CardSettingKey> AntisepticSettings()
{
    return {
        // Missing: 01.09.2024 at the activation, 01.01.2020 when the settings tab opens.
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.09.2024"),
         .standardValue = QStringLiteral("01.09.2024"),
         .tabDefault = QStringLiteral("01.01.2020")},
        // Read (today when missing), never written by this form.
        ReadOnlyStopDateKey(),
        ApiKeySettingKey(),
        // The editor's card kind at every show; written by the GTIN generation.
        {.key = "techgtin", .type = SettingType::Flag, .defaultValue = QStringLiteral("0")},
        // The name group's boxes in the tab's order.
        AntisepticNameFlag("VidTovarNK", "cbVidTovar", true, QStringLiteral("Вид товара")),
        AntisepticNameFlag("NaznachNK", "cbNaznach", false, QStringLiteral("Назначение ")),
        AntisepticNameFlag("BrandNK", "cbBrand", true, QStringLiteral("Товарный знак")),
        AntisepticNameFlag("VolumeNK", "cbVolume", true, QStringLiteral("Объем")),
        AntisepticNameFlag("NapolnNK", "cbNapol", true, QStringLiteral("Наполнение")),
    };
}

} // namespace

void AddAntisepticSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = AntisepticSettings();
    d.nameGroupCaption = QStringLiteral("Использовать в наименовании");
    d.guidance = StandardSettingsGuidance();
    // Saved with or without a participant: the switches need none.
    d.checkInnOnSave = false;
    d.settingsTab.askBeforeStandard = false;
    d.settingsTab.emptyKeyKept = true;
    d.settingsTab.nameOnActivate = true;
}
