// The dietary-supplement group: settings keys and the settings tab.
#include "catalogue/groups/bio/core/bio_parts.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<CardSettingKey> Settings()
{
    using S = SettingSection;
    using T = SettingType;
    auto flag = [](const char *key, const char *control, const char *on, const char *label) {
        return CardSettingKey{.key = key,
                              .section = S::ProductGroup,
                              .control = control,
                              .type = T::Flag,
                              .defaultValue = QString::fromLatin1(on),
                              .standardValue = QStringLiteral("1"),
                              .label = QString::fromUtf8(label)};
    };
    return {
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = T::Date,
         .defaultValue = QStringLiteral("01.01.2023"),
         .standardValue = QStringLiteral("01.09.2023")},
        // Always today: read from nowhere and never written.
        {.key = "dateStopGS",
         .control = "dtpStopGS",
         .type = T::Date,
         .defaultValue = QStringLiteral("today"),
         .stored = false,
         .standardValue = QStringLiteral("today")},
        {.key = "apikeyGS", .control = "edApiKey", .type = T::Secret},
        {.key = "techgtin", .control = "cbTovarGtin", .type = T::Flag, .defaultValue = QStringLiteral("0")},
        flag("TipTovarNK", "cbTipProd", "1", "Тип продукта"),
        flag("BrandNK", "cbBrandName", "1", "Товарный знак"),
        flag("PackNK", "cbPack", "0", "Упаковка"),
        flag("VolumeNK", "cbVolume", "1", "Объем"),
        flag("FormaNK", "cbForma", "1", "Форма выпуска"),
        {.key = "PrefixNK",
         .section = S::ProductGroup,
         .control = "edPrefiks",
         .type = T::Text,
         .defaultValue = QStringLiteral("Биологически активная добавка"),
         .standardValue = QStringLiteral("Биологически активная добавка"),
         .label = QStringLiteral("Текст в начале наименования: ")},
        {.key = "EndNK",
         .section = S::ProductGroup,
         .control = "edFinish",
         .type = T::Text,
         .label = QStringLiteral("Текст в конце наименования: ")},
    };
}

} // namespace

void AddBioSettings(nk::CardDescriptor &d)
{
    d.settings = Settings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.checkInnOnSave = false;
}
