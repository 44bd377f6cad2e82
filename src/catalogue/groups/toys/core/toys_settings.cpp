// The toys group: settings keys, the settings tab and the card table's look.
#include "catalogue/groups/toys/core/toys_parts.h"

#include "catalogue/core/common_card_settings.h"
#include "catalogue/core/common_card_tables.h"

namespace {

using namespace nk;

QList<CardSettingKey> ToysSettings()
{
    CardSettingKey start;
    start.key = "dateStartGS";
    start.control = "dtpStartGS";
    start.type = SettingType::Date;
    start.defaultValue = QStringLiteral("01.01.2020");
    start.standardValue = QStringLiteral("01.09.2024");
    // A stored text that is not a date starts at the beginning of 2025.
    start.unreadableValue = QStringLiteral("01.01.2025");
    // Unlike most forms the end of the range is kept.
    CardSettingKey stop = ReadOnlyStopDateKey();
    stop.stored = true;
    // "Материал" and "Возраст" start ticked, and the standard settings clear them.
    CardSettingKey material = NameFlagKey("MaterialNK", "cbMaterial", QStringLiteral("Материал"), true);
    material.standardValue = QStringLiteral("0");
    CardSettingKey age = NameFlagKey("AgeNK", "cbVozrast", QStringLiteral("Возраст"), true);
    age.standardValue = QStringLiteral("0");
    return {
        start,
        stop,
        CardsPerRequestKey(),
        ApiKeySettingKey(),
        NameFlagKey("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        material,
        age,
        NameFlagKey("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        NameFlagKey("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
    };
}

} // namespace

void AddToysSettings(nk::CardDescriptor &d)
{
    d.settings = ToysSettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
    d.listColumns = CatalogueListColumns();
    d.setColumns = SetTableColumns();
    d.setsMode = true;
    d.packageGrid = true;
    // The package dialog writes its levels back into this form's grid, where the new ones can be
    // deleted before they are sent.
    d.packageRowsBack = true;
    d.packageRowsEditable = true;
    // Sets: the sets table's feed with the group's id and the whole ten-digit code.
    d.sets.maxSets = 100;
    d.sets.tnvedChars = 10;
    d.sets.dropLeadingZero = true;
    d.sets.sentText = QStringLiteral("Карточки товаров успешно отправлены на модерацию. Присвоен feed_id ");
    d.sets.draftsText = QStringLiteral("Черновики карточек товаров успешно созданы. Присвоен feed_id ");
    d.sets.noSetsText = QStringLiteral("В таблице нет наборов для отправки");
    d.workbookColumns = 32;
    d.workbookDateColumns = {21, 23};
    d.status0Text = QStringLiteral("Национальный каталог не доступен или отсутствует интернет");
}
