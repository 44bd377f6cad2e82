// The antiseptic group: the window's caption, settings keys and the settings tab.
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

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
        {.key = "dateStopGS",
         .control = "dtpStopGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("today"),
         .stored = false,
         .standardValue = QStringLiteral("today")},
        {.key = "apikeyGS", .control = "edApiKey", .type = SettingType::Secret},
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

// The warning memo, line by line.
QStringList AntisepticGuidance()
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
        QStringLiteral("По умолчанию запрашиваются карточки с момента старта маркировки (01.01.2020) "),
        QStringLiteral("по текущую дату."),
        QString(),
        QStringLiteral("После изменения настроек нажмите кнопку \"Сохранить\", а для возврата к "),
        QStringLiteral("первоначальным настройкам - кнопку \"Сбросить\"."),
    };
}

} // namespace

void AddAntisepticSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = AntisepticSettings();
    d.nameGroupCaption = QStringLiteral("Использовать в наименовании");
    d.guidance = AntisepticGuidance();
    // Saved with or without a participant: the switches need none.
    d.checkInnOnSave = false;
    d.settingsTab.askBeforeStandard = false;
    d.settingsTab.emptyKeyKept = true;
    d.settingsTab.nameOnActivate = true;
}
