// The first-layer clothing form's settings tab: its keys, the name group and the guidance memo.
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#include "catalogue/core/common_card_settings.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"

using namespace nk;

namespace lp3v {

// Default and standard value start out the same. The section and label keep the defaults of
// CardSettingKey, so a key that needs others sets them on the result, as the name flags and
// techgtin do.
CardSettingKey ClothingSettingKey(const char *key, const char *control, SettingType type, const QString &value)
{
    CardSettingKey k;
    k.key = key;
    k.control = control;
    k.type = type;
    k.defaultValue = value;
    k.standardValue = value;
    return k;
}

// A flag's value is kept as text: ticked gives "1", unticked "0".
CardSettingKey ClothingNameFlag(const char *key, const char *control, const QString &label, bool ticked)
{
    CardSettingKey k =
        ClothingSettingKey(key, control, SettingType::Flag, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    k.label = label;
    return k;
}

// The caller supplies the date keys and any flags of its own; the rest is common. The list is
// built in order: dates, request size and API key, own flags, name flags, techgtin.
void AddClothingSettings(CardDescriptor &d, const QList<CardSettingKey> &dates, const QList<CardSettingKey> &ownFlags)
{
    // The card kind of every show; written by the GTIN generation.
    CardSettingKey techGtin = ClothingSettingKey("techgtin", "", SettingType::Flag, QStringLiteral("0"));
    // The helper sets no section, so it is set here, before the key is copied into the list.
    techGtin.section = SettingSection::InnTrimmed;
    // This assigns rather than appends, so settings put into the descriptor earlier are lost; add
    // further keys after this call.
    d.settings = dates;
    d.settings += QList<CardSettingKey>{CardsPerRequestKey(), ApiKeySettingKey()};
    d.settings += ownFlags;
    d.settings += QList<CardSettingKey>{
        ClothingNameFlag("PolNK", "cbZPol", QStringLiteral("Пол"), true),
        ClothingNameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        ClothingNameFlag("ColorNK", "cbColor", QStringLiteral("Цвет"), true),
        ClothingNameFlag("SizeNK", "cbRazmer", QStringLiteral("Размер"), true),
        ClothingNameFlag("RostNK", "cbRost", QStringLiteral("Рост"), false),
        ClothingNameFlag("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        ClothingNameFlag("MaterialNK", "cbMaterial", QStringLiteral("Состав"), false),
        ClothingNameFlag("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        techGtin,
    };
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
}

} // namespace lp3v

// The start date is a fixed day, while the end date is the word "today", not a date in the same
// format. The empty last list means no flags beyond the common ones.
void AddLp3vSettings(nk::CardDescriptor &d)
{
    lp3v::AddClothingSettings(
        d,
        {lp3v::ClothingSettingKey("dateStartGS", "dtpStartGS", SettingType::Date, QStringLiteral("01.01.2020")),
         lp3v::ClothingSettingKey("dateStopGS", "dtpStopGS", SettingType::Date, QStringLiteral("today"))},
        {});
}
