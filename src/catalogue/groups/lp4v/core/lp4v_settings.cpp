// The protective-clothing form's settings tab: the first-layer clothing's with the form's own
// dates and its control of the personal-protection sign.
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

#include "catalogue/groups/lp3v/core/lp3v_builders.h"

void AddLp4vSettings(nk::CardDescriptor &d)
{
    using nk::SettingType;
    // The form's own dates, kept apart from the other forms'; the settings tab shows
    // 01.01.2020 for a start date never stored.
    nk::CardSettingKey start =
        lp3v::ClothingSettingKey("dateStartGS4", "dtpStartGS", SettingType::Date, QStringLiteral("01.02.2026"));
    start.tabDefault = QStringLiteral("01.01.2020");
    // The order station keeps products without the personal-protection sign while ticked.
    const nk::CardSettingKey control = lp3v::ClothingNameFlag(
        "ControlNK", "cbKontrol", QStringLiteral("Отключить контроль признака индивидуальной защиты"), false);
    lp3v::AddClothingSettings(
        d, {start, lp3v::ClothingSettingKey("dateStopGS4", "dtpStopGS", SettingType::Date, QStringLiteral("today"))},
        {control});
}
