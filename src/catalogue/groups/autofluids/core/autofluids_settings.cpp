// The automotive-fluids group: the window's caption, settings keys and the settings tab.
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

#include "catalogue/core/common_card_settings.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<CardSettingKey> AutofluidsSettings()
{
    return {
        // Missing: 01.01.2020 at the activation, 01.01.2025 when the settings tab opens.
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2020"),
         .standardValue = QStringLiteral("01.01.2020"),
         .tabDefault = QStringLiteral("01.01.2025")},
        // Read (today when missing), never written by this form.
        ReadOnlyStopDateKey(),
        // Cards per attributes request, 1 to 25.
        CardsPerRequestKey(),
        ApiKeySettingKey(),
        // Read at every show; the kind list has no technical entry, so a unit shows either way.
        InnTechGtinFlagKey(),
    };
}

} // namespace

void AddAutofluidsSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Карточка товара");
    d.settings = AutofluidsSettings();
    d.guidance = StandardSettingsGuidance();
}
