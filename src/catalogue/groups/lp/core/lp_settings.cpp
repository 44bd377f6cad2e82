/*
 * Fills the settings tab's data: stored keys with their controls, types and starting values, then
 * the caption and the explanatory paragraphs. Two small builders keep the entries short, the
 * second adding a label and a ticked state for the boxes that choose the parts of a name.
 */
#include "catalogue/groups/lp/core/lp_settings.h"

namespace {

using namespace nk;

CardSettingKey Key(const char *key, const char *control, SettingType type, const QString &value)
{
    // One value serves both as the default and as the standard setting, so the two can't drift
    // apart for a key made here.
    return {.key = key, .control = control, .type = type, .defaultValue = value, .standardValue = value};
}

// A name-composition box, in the order the name group shows them.
CardSettingKey NameFlag(const char *key, const char *control, const QString &label, bool ticked)
{
    CardSettingKey k = Key(key, control, SettingType::Flag, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    k.label = label;
    return k;
}

} // namespace

void AddLpSettings(nk::CardDescriptor &d)
{
    // Built apart from the list because Key() has no parameter for the section.
    CardSettingKey techGtin = Key("techgtin", "", SettingType::Flag, QStringLiteral("0"));
    techGtin.section = SettingSection::InnTrimmed;
    // The control names of the name boxes are also the flags of the name pieces in OrderSheetName,
    // for example cbColor and cbArt. They are matched as text, so the compiler won't notice a
    // renamed box. The stop date is stored as the word "today", not as a date.
    d.settings = {
        Key("dateStartGS", "dtpStartGS", SettingType::Date, QStringLiteral("01.01.2020")),
        Key("dateStopGS", "dtpStopGS", SettingType::Date, QStringLiteral("today")),
        Key("CountNK", "udKolGs", SettingType::Integer, QStringLiteral("25")),
        Key("apikeyGS", "edApiKey", SettingType::Secret, QString()),
        NameFlag("BrandNK", "cbBrand", QStringLiteral("Брэнд"), true),
        NameFlag("ColorNK", "cbColor", QStringLiteral("Цвет"), true),
        NameFlag("SizeNK", "cbRazmer", QStringLiteral("Размер"), true),
        NameFlag("MaterialNK", "cbMaterial", QStringLiteral("Состав"), false),
        NameFlag("ArtikulNK", "cbArt", QStringLiteral("Артикул"), true),
        NameFlag("CountryNK", "cbCountry", QStringLiteral("Страна"), false),
        NameFlag("PolNK", "cbZPol", QStringLiteral("Пол"), true),
        NameFlag("RostNK", "cbRost", QStringLiteral("Рост"), false),
        techGtin,
    };
    d.nameGroupCaption = QStringLiteral("Использовать при создании наименования");
    // The paragraphs quote the start date 01.01.2020, which is the default of dateStartGS above;
    // change both together.
    d.guidance = {
        QStringLiteral("Меняйте настройки на этой вкладке, только если Вы действительно знаете, что делаете!!!"),
        QStringLiteral("API KEY производителя можно получить, написав письменный запрос в службу поддержки "
                       "оператора Национального каталога. После получения ключа Вы сможете сохранить его в "
                       "программе и работать с Национальным каталогом без электронной цифровой подписи (ЭЦП) "
                       "руководителя."),
        QStringLiteral("Если у Вас много карточек товаров, то Вы можете задать начальную и конечную дату их "
                       "создания, так как ограничение в запросе не позволяет получить больше 1000 карточек."),
        QStringLiteral("По умолчанию запрашиваются карточки с момента старта маркировки (01.01.2020) по текущую "
                       "дату."),
        QStringLiteral("После изменения настроек нажмите кнопку \"Сохранить настройки\", а для возврата к "
                       "первоначальным настройкам - кнопку \"Стандартные настройки\"."),
    };
}
