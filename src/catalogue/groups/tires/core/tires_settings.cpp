// The tyres group: settings keys, the name, the one TN VED group and the tree.
#include "catalogue/groups/tires/core/tires_lists.h"
#include "catalogue/groups/tires/core/tires_parts.h"

#include "catalogue/core/common_card_settings.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// A name-composition box of [tires], ticked unless saved otherwise.
CardSettingKey TiresNameFlag(const char *key, const char *control, const QString &label)
{
    return {.key = key,
            .section = SettingSection::ProductGroup,
            .control = control,
            .type = SettingType::Flag,
            .defaultValue = QStringLiteral("1"),
            .standardValue = QStringLiteral("1"),
            .label = label};
}

QList<CardSettingKey> TiresSettings()
{
    const QString prefix = QStringLiteral("Автошина");
    return {
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2020"),
         .standardValue = QStringLiteral("01.01.2020")},
        ReadOnlyStopDateKey(),
        ApiKeySettingKey(),
        {.key = "techgtin", .type = SettingType::Flag, .defaultValue = QStringLiteral("0")},
        {.key = "PrefixNK",
         .section = SettingSection::ProductGroup,
         .control = "edPrefiks",
         .type = SettingType::Text,
         .defaultValue = prefix,
         .standardValue = prefix,
         .label = QStringLiteral("Текст в начале наименования: ")},
        TiresNameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд")),
        TiresNameFlag("ArtikulNK", "cbArt", QStringLiteral("Модель")),
        TiresNameFlag("IndexNK", "cbInd", QStringLiteral("Нагрузка")),
        TiresNameFlag("SpeedNK", "cbSpeed", QStringLiteral("Скорость")),
        TiresNameFlag("VRegNK", "cbVReg", QStringLiteral("Все буквы заглавные ")),
    };
}

// One group, 4011, with its eight codes and the categories.
HeadingRules TiresHeadings()
{
    HeadingRules r;
    r.setups = {HeadingSetup{.categories = tires::Categories()}};
    r.codes = {HeadingCodes{.heading = tires::kTiresHeading, .codes = tires::TnvedCodes()}};
    r.firstHeading = 0;
    return r;
}

// Prefix, brand, width/ratio, the construction's letter, the diameter, the model, the load
// index and the speed.
NameRule TiresName()
{
    using P = NamePart;
    NameRule n;
    n.pieces = {
        {.trimmed = true, .setting = "PrefixNK"},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.field = "edProfil", .prefix = QStringLiteral(" "), .trimmed = true},
        {.field = "acbPercent", .prefix = QStringLiteral("/"), .trimmed = true},
        // "D", "B", "R" or a blank by the construction's entry.
        {.field = "ACcbVid",
         .letters = {QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("R"), QStringLiteral(" ")}},
        {.field = "ACcbDiam"},
        {.flag = "cbArt", .field = "acbArtikul", .prefix = QStringLiteral(" ")},
        {.flag = "cbInd",
         .field = "acbIndex",
         .prefix = QStringLiteral(" "),
         .cutAtColon = true,
         .leaveOut = tires::Unclassified()},
        {.flag = "cbSpeed", .field = "acbSpeed", .cutAtColon = true, .leaveOut = tires::Unclassified()},
    };
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    n.upperCaseFlag = "cbVReg";
    return n;
}

} // namespace

void AddTiresSettings(nk::CardDescriptor &d)
{
    d.settings = TiresSettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
    d.headings = TiresHeadings();
    d.name = TiresName();
    d.categoryId = tires::CategoryId;
}
