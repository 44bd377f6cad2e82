// The laptops-and-smartphones group: the window's caption, settings keys, the settings tab, the
// categories and the name.
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "catalogue/groups/gadgets/core/gadgets_parts.h"

#include "catalogue/core/common_card_settings.h"
#include "catalogue/core/common_card_tables.h"

// The keys name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The end date is never saved; the settings tab shows what another form saved, activation keeps
// what the picker holds.
CardSettingKey GadgetsStopDate()
{
    CardSettingKey k = ReadOnlyStopDateKey();
    k.tabReadsFile = true;
    k.activationKeeps = true;
    return k;
}

// Activation shows the first day the group is marked; the tab the first day of marking at all;
// the standard values the day the catalogue's newer cards start. Saved in this order: the key,
// the start date, the six name boxes, the cards per request.
QList<CardSettingKey> GadgetsSettings()
{
    return {
        ApiKeySettingKey(),
        {.key = "dateStartGS",
         .control = "dtpStartGS",
         .type = SettingType::Date,
         .defaultValue = QStringLiteral("01.01.2026"),
         .standardValue = QStringLiteral("01.09.2024"),
         .tabDefault = QStringLiteral("01.01.2020")},
        GadgetsStopDate(),
        NameFlagKey("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        NameFlagKey("ArtikulNK", "cbArt", QStringLiteral("Модель"), true),
        NameFlagKey("CpuNK", "cbCPU", QStringLiteral("Процессор"), true),
        NameFlagKey("DisplayNK", "cbDiagonal", QStringLiteral("Диагональ"), true),
        NameFlagKey("PzuNK", "cbNamePZU", QStringLiteral("ПЗУ"), true),
        NameFlagKey("OzuNK", "cbNameOZU", QStringLiteral("ОЗУ"), true),
        CardsPerRequestKey(),
    };
}

// The kind, the brand, then the model, the processor, the built-in and the main memory and the
// screen, each written even when empty. The inch sign closing the screen is the form's.
NameRule GadgetsName()
{
    using P = NamePart;
    auto piece = [](const char *flag, const char *field, const char *unit = "") {
        NamePiece p{.flag = flag, .field = field, .prefix = QStringLiteral(", "), .trimmed = true};
        if (*unit) {
            p.field2 = unit;
            p.between = QStringLiteral(" ");
        }
        return p;
    };
    NameRule n;
    n.pieces = {
        {.part = P::Base, .field = "ACcbVid", .trimmed = true},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        piece("cbArt", "edArtikul"),
        piece("cbCPU", "edCpuModel"),
        piece("cbNamePZU", "edPZU", "cbPzu"),
        piece("cbNameOZU", "edOZU", "cbOZU"),
        piece("cbDiagonal", "edDisplay"),
    };
    n.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    return n;
}

// The category is the first choice, no group comes before it: it offers its kinds, codes and OKPD2
// codes, the first of each chosen, again at every card kind chosen.
HeadingRules GadgetsHeadings()
{
    HeadingRules r;
    for (const QString &category : gadgets::Categories())
        r.categoryTable << CategoryVocabulary{.category = category,
                                              .id = gadgets::CategoryId(category),
                                              .kinds = gadgets::KindsOf(category),
                                              .codes = gadgets::TnvedCodesOf(category),
                                              .okpd2 = gadgets::OkpdCodesOf(category)};
    r.okpd2Field = "acOKPD";
    r.kindRefillsCategory = true;
    r.colours = gadgets::Colours();
    r.colourCompletion = r.colours;
    return r;
}

} // namespace

void AddGadgetsSettings(nk::CardDescriptor &d)
{
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.settings = GadgetsSettings();
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    d.guidance = StandardSettingsGuidance();
    d.listColumns = CatalogueListColumns();
    d.setColumns = SetTableColumns();
    d.tableWidth = 34;
    d.headings = GadgetsHeadings();
    d.name = GadgetsName();
    d.categoryId = gadgets::CategoryId;
    d.status0Text = QStringLiteral("Национальный каталог не доступен или отсутствует интернет");
}
