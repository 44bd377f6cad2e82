// The natural-fur form's settings tab: its keys, the name group and the guidance memo.
#include "catalogue/core/common_card_settings.h"
#include "catalogue/groups/furslp/core/furslp_parts.h"

namespace {

using namespace nk;

CardSettingKey FurslpKey(const char *key, const char *control, SettingType type, const QString &value)
{
    CardSettingKey k;
    k.key = key;
    k.control = control;
    k.type = type;
    k.defaultValue = value;
    k.standardValue = value;
    return k;
}

// A name-composition box: its value while the key is missing, and the standard one.
CardSettingKey FurslpNameFlag(const char *key, const char *control, const QString &label, bool ticked, bool standard)
{
    CardSettingKey k = FurslpKey(key, control, SettingType::Flag, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    k.standardValue = standard ? QStringLiteral("1") : QStringLiteral("0");
    k.label = label;
    return k;
}

} // namespace

void AddFurslpSettings(nk::CardDescriptor &d)
{
    // The start date: 01.01.2026 at activation, 01.01.2020 on the settings tab, 01.09.2024 standard.
    CardSettingKey start = FurslpKey("dateStartGS", "dtpStartGS", SettingType::Date, QStringLiteral("01.01.2026"));
    start.tabDefault = QStringLiteral("01.01.2020");
    start.standardValue = QStringLiteral("01.09.2024");
    d.settings = {
        start,
        // Read, never written by this form.
        ReadOnlyStopDateKey(),
        CardsPerRequestKey(),
        ApiKeySettingKey(),
        FurslpNameFlag("PolNK", "cbZPol", QStringLiteral("Пол"), true, true),
        FurslpNameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true, true),
        FurslpNameFlag("ColorNK", "cbColor", QStringLiteral("Цвет"), true, true),
        FurslpNameFlag("SizeNK", "cbRazmer", QStringLiteral("Размер"), true, true),
        FurslpNameFlag("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true, true),
        FurslpNameFlag("MaterialNK", "cbMaterial", QStringLiteral("Состав"), false, false),
        FurslpNameFlag("CountryNK", "cbCountry", QStringLiteral("Страна"), false, false),
        FurslpNameFlag("MexNK", "cbMex", QStringLiteral("Мех"), false, true),
        InnTechGtinFlagKey(),
    };
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
}
