// The perfumery group: the window's caption, settings keys and the settings tab.
#include "catalogue/groups/perfumery/core/perfumery_parts.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The participant's range of creation dates and the producer's key; no name switches.
QList<CardSettingKey> PerfumerySettings()
{
    return {
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2020"),
         .standardValue = QStringLiteral("01.01.2020")},
        {.key = "dateStopGS",
         .control = "dtpStopGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("today"),
         .standardValue = QStringLiteral("today")},
        {.key = "apikeyGS", .control = "edApiKey", .type = SettingType::Secret},
        // The editor's card kind at every show; written by the GTIN generation.
        {.key = "techgtin", .type = SettingType::Flag, .defaultValue = QStringLiteral("0")},
    };
}

// The warning memo, line by line: "(01.01.2020) " closes the line before it, and the last
// line names the reset button.
QStringList PerfumeryGuidance()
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

void AddPerfumerySettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = PerfumerySettings();
    d.guidance = PerfumeryGuidance();
    // Saving refuses a missing or invalid participant INN.
    d.checkInnOnSave = true;
    d.status0Text = QStringLiteral("Сервер Национального Каталога не доступен. Попробуйте позже");
}
