// The cosmetics and household chemistry group: the window's caption, settings keys and the settings tab.
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

#include "catalogue/core/common_card_settings.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<CardSettingKey> ChemistrySettings()
{
    return {
        // Missing: 01.01.2025 at the activation, 01.01.2020 when the settings tab opens.
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2025"),
         .standardValue = QStringLiteral("01.09.2024"),
         .tabDefault = QStringLiteral("01.01.2020")},
        // Read (today when missing), never written by this form.
        ReadOnlyStopDateKey(),
        // Cards per attributes request, 1 to 25.
        CardsPerRequestKey(),
        ApiKeySettingKey(),
        // The editor's card kind at creation; written by the GTIN generation.
        InnTechGtinFlagKey(),
        // The name group's boxes in the tab's order.
        NameFlagKey("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        NameFlagKey("ColvoNK", "cbKolvo", QStringLiteral("Количество"), true),
        NameFlagKey("MaterialNK", "cbMaterial", QStringLiteral("Состав"), false),
        NameFlagKey("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
    };
}

// The warning memo, line by line.
QStringList ChemistryGuidance()
{
    return {
        QStringLiteral("Меняйте настройки на этой вкладке, только если Вы действительно знаете, что "),
        QStringLiteral("делаете!!!"),
        QString(),
        QStringLiteral("API KEY производителя можно получить, написав письменный запрос на "),
        QStringLiteral("электронную почту support@crpt.ru. После получения ключа Вы "),
        QStringLiteral("сможете "),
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
        QStringLiteral("После изменения настроек нажмите кнопку \"Сохранить\". Для возврата к "),
        QStringLiteral("начальным настройкам нажмите кнопку \"Сбросить\"."),
        QString(),
    };
}

} // namespace

void AddChemistrySettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = ChemistrySettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = ChemistryGuidance();
}
