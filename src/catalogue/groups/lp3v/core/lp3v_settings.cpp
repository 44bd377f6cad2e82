// The first-layer clothing form's settings tab: its keys, the name group and the guidance memo.
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#include "catalogue/core/common_card_settings.h"

namespace {

using namespace nk;

CardSettingKey Lp3vKey(const char *key, const char *control, SettingType type, const QString &value)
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
CardSettingKey Lp3vNameFlag(const char *key, const char *control, const QString &label, bool ticked)
{
    CardSettingKey k = Lp3vKey(key, control, SettingType::Flag, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    k.label = label;
    return k;
}

} // namespace

void AddLp3vSettings(nk::CardDescriptor &d)
{
    // The card kind of every show; written by the GTIN generation.
    CardSettingKey techGtin = Lp3vKey("techgtin", "", SettingType::Flag, QStringLiteral("0"));
    techGtin.section = SettingSection::InnTrimmed;
    d.settings = {
        Lp3vKey("dateStartGS", "dtpStartGS", SettingType::Date, QStringLiteral("01.01.2020")),
        Lp3vKey("dateStopGS", "dtpStopGS", SettingType::Date, QStringLiteral("today")),
        CardsPerRequestKey(),
        ApiKeySettingKey(),
        Lp3vNameFlag("PolNK", "cbZPol", QStringLiteral("Пол"), true),
        Lp3vNameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        Lp3vNameFlag("ColorNK", "cbColor", QStringLiteral("Цвет"), true),
        Lp3vNameFlag("SizeNK", "cbRazmer", QStringLiteral("Размер"), true),
        Lp3vNameFlag("RostNK", "cbRost", QStringLiteral("Рост"), false),
        Lp3vNameFlag("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        Lp3vNameFlag("MaterialNK", "cbMaterial", QStringLiteral("Состав"), false),
        Lp3vNameFlag("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        techGtin,
    };
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
}
