// The dietary-supplement group: the window's caption, settings keys and the settings tab.
#include "catalogue/groups/bio/core/bio_parts.h"

#include "catalogue/core/common_card_settings.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

const QString kBioPrefix = QStringLiteral("Биологически активная добавка");

// A name-composition box of [bio]; "Стандартные настройки" ticks every one of them.
CardSettingKey BioNameFlag(const char *key, const char *control, bool ticked, const QString &label)
{
    return {.key = key,
            .section = SettingSection::ProductGroup,
            .control = control,
            .type = SettingType::Flag,
            .defaultValue = ticked ? QStringLiteral("1") : QStringLiteral("0"),
            .standardValue = QStringLiteral("1"),
            .label = label};
}

CardSettingKey BioNameText(const char *key, const char *control, const QString &value, const QString &label)
{
    return {.key = key,
            .section = SettingSection::ProductGroup,
            .control = control,
            .type = SettingType::Text,
            .defaultValue = value,
            .standardValue = value,
            .label = label};
}

QList<CardSettingKey> BioSettings()
{
    return {
        // Missing: 01.01.2023; the standard settings store 01.09.2023.
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2023"),
         .standardValue = QStringLiteral("01.09.2023")},
        // Today at every activation, read from nowhere and never written.
        ReadOnlyStopDateKey(),
        ApiKeySettingKey(),
        // The editor's card kind at every show; written by the GTIN generation.
        {.key = "techgtin", .type = SettingType::Flag, .defaultValue = QStringLiteral("0")},
        // The name group, prefix and suffix first, then the boxes in the tab's order.
        BioNameText("PrefixNK", "edPrefiks", kBioPrefix, QStringLiteral("Текст в начале наименования: ")),
        BioNameText("EndNK", "edFinish", QString(), QStringLiteral("Текст в конце наименования: ")),
        BioNameFlag("BrandNK", "cbBrand", true, QStringLiteral("Товарный знак")),
        BioNameFlag("PackNK", "cbUpak", false, QStringLiteral("Упаковка")),
        BioNameFlag("FormaNK", "cbForma", true, QStringLiteral("Форма выпуска")),
        BioNameFlag("VolumeNK", "cbVes", true, QStringLiteral("Объем")),
        BioNameFlag("TipTovarNK", "cbTipProd", true, QStringLiteral("Тип продукта")),
    };
}

// The warning memo, line by line.
QStringList BioGuidance()
{
    return {
        QStringLiteral("Меняйте настройки на этой вкладке, только если Вы действительно знаете, что "),
        QStringLiteral("делаете!!!"),
        QString(),
        QStringLiteral("API KEY производителя можно получить, написав письменный запрос на "),
        QStringLiteral("support@crpt.ru. После получения ключа Вы сможете "),
        QStringLiteral("сохранить его в программе и работать с Национальным каталогом без "),
        QStringLiteral("электронной цифровой подписи (ЭЦП) руководителя."),
        QString(),
        QStringLiteral("Если у Вас много карточек товаров, то Вы можете задать начальную и конечную "),
        QStringLiteral("дату их создания, так как ограничение в запросе не позволяет получить больше "),
        QStringLiteral("1000 карточек."),
        QString(),
        QStringLiteral("По умолчанию запрашиваются карточки с момента старта маркировки "),
        QStringLiteral("(01.01.2020) "),
        QStringLiteral("по текущую дату."),
        QString(),
        QStringLiteral("После изменения настроек нажмите кнопку \"Сохранить\", а для возврата к "),
        QStringLiteral("первоначальным настройкам - кнопку \"Стандартные настройки\"."),
    };
}

} // namespace

void AddBioSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Карточка товара");
    d.settings = BioSettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = BioGuidance();
    // Saved with or without a participant: the [bio] switches need none.
    d.checkInnOnSave = false;
    d.settingsTab.askBeforeStandard = false;
    d.settingsTab.emptyKeyKept = true;
    d.settingsTab.nameOnActivate = true;
}
