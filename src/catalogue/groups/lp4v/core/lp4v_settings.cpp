// The protective-clothing form's settings tab: its keys, the name group and the guidance memo.
#include "catalogue/groups/lp4v/core/lp4v_parts.h"

#include "catalogue/core/common_card_settings.h"

namespace {

using namespace nk;

CardSettingKey Lp4vKey(const char *key, const char *control, SettingType type, const QString &value)
{
    CardSettingKey k;
    k.key = key;
    k.control = control;
    k.type = type;
    k.defaultValue = value;
    k.standardValue = value;
    return k;
}

// A name-composition box, in the order the name group shows them.
CardSettingKey Lp4vNameFlag(const char *key, const char *control, const QString &label, bool ticked)
{
    CardSettingKey k = Lp4vKey(key, control, SettingType::Flag, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    k.label = label;
    return k;
}

} // namespace

void AddLp4vSettings(nk::CardDescriptor &d)
{
    // The card kind of every show; written by the GTIN generation.
    CardSettingKey techGtin = Lp4vKey("techgtin", "", SettingType::Flag, QStringLiteral("0"));
    techGtin.section = SettingSection::InnTrimmed;
    // The form's own dates, kept apart from the other forms'; the settings tab shows
    // 01.01.2020 for a start date never stored.
    CardSettingKey start = Lp4vKey("dateStartGS4", "dtpStartGS", SettingType::Date, QStringLiteral("01.02.2026"));
    start.tabDefault = QStringLiteral("01.01.2020");
    // The order station keeps products without the personal-protection sign while ticked.
    CardSettingKey control = Lp4vNameFlag("ControlNK", "cbKontrol",
                                          QStringLiteral("Отключить контроль признака индивидуальной защиты"), false);
    d.settings = {
        start,
        Lp4vKey("dateStopGS4", "dtpStopGS", SettingType::Date, QStringLiteral("today")),
        CardsPerRequestKey(),
        ApiKeySettingKey(),
        control,
        Lp4vNameFlag("PolNK", "cbZPol", QStringLiteral("Пол"), true),
        Lp4vNameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        Lp4vNameFlag("ColorNK", "cbColor", QStringLiteral("Цвет"), true),
        Lp4vNameFlag("SizeNK", "cbRazmer", QStringLiteral("Размер"), true),
        Lp4vNameFlag("RostNK", "cbRost", QStringLiteral("Рост"), false),
        Lp4vNameFlag("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        Lp4vNameFlag("MaterialNK", "cbMaterial", QStringLiteral("Состав"), false),
        Lp4vNameFlag("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        techGtin,
    };
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
}
