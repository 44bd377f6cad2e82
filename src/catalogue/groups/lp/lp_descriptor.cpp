// The clothing-and-linen group's card form as data.
#include "catalogue/groups/lp/lp_descriptor.h"

#include "catalogue/groups/lp/lp_feed.h"
#include "catalogue/groups/lp/lp_headings.h"
#include "catalogue/groups/lp/lp_lists.h"
#include "catalogue/groups/lp/lp_settings.h"
#include "core/oksm_countries.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Key filter of the two numeric boxes, acGtinBox and edTNVED. It limits the characters, while
// maxLength limits their number to 13 and 10.
const QString kDigits = QStringLiteral("0123456789");

// The editor: the card tab's four boxes, then the optional tab's three.
QList<EditorField> LpFields(const QStringList &cardKinds)
{
    using K = FieldKind;
    using R = FieldRole;
    // Short names for the two values that differ from an entry's defaults most often, the optional
    // tab and the hidden state.
    const auto extra = FieldTab::Additional;
    const auto hidden = ShowWhen::Hidden;
    // Nesting is by name: an entry's group is the control name of the box or panel it sits in, and
    // a container is listed before its contents, as gbTovar, then pGtin, then cbTovarGtin. Entries
    // marked beside follow their partner directly (edDS then tDS), so move such pairs together.
    // Control names are also keys for LpColumns, LpEditorFill and the order sheet's cbStandart.
    // All of these are plain strings, so a renamed control has to be searched for by hand.
    // Designated initialisers must keep the order in which the members are declared.
    return {
        {.control = "gbTovar", .kind = K::GroupBox, .label = QStringLiteral("Карточка товара")},
        // The card kind and GTIN strip with the GTIN buttons.
        {.control = "pGtin", .kind = K::Panel, .role = R::GtinGroup, .group = "gbTovar"},
        {.control = "cbTovarGtin",
         .kind = K::List,
         .label = QStringLiteral("Товар:"),
         .list = cardKinds,
         .initial = cardKinds.value(0),
         .role = R::CardKind,
         .group = "pGtin"},
        {.control = "acGtinBox",
         .kind = K::Combo,
         .label = QStringLiteral("Код (GTIN):"),
         .maxLength = 13,
         .keyFilter = kDigits,
         .role = R::Gtin,
         .group = "pGtin"},
        {.control = "sbGenerateGTIN",
         .kind = K::Button,
         .label = QStringLiteral("Сгенерировать новый код товара      (ГТИН)"),
         .group = "pGtin"},
        {.control = "sbMyGtin",
         .kind = K::Button,
         .label = QStringLiteral("Заполнить доступными"),
         .group = "pGtin",
         .beside = true},
        // Typed by the user.
        {.control = "gbSamost",
         .kind = K::GroupBox,
         .label = QStringLiteral("Реквизиты, которые нужно заполнить самостоятельно"),
         .group = "gbTovar"},
        {.control = "mmNK",
         .kind = K::Memo,
         .label = QStringLiteral("Наименование: "),
         .role = R::Name,
         .group = "gbSamost"},
        {.control = "ckbMy",
         .kind = K::Check,
         .label = QStringLiteral("Собственное наименование"),
         .role = R::OwnName,
         .group = "gbSamost"},
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSamost",
         .beside = true},
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Брэнд: "),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "cbArtikul",
         .kind = K::List,
         .label = QStringLiteral("Модель/Артикул: "),
         .list = {QStringLiteral("Модель"), QStringLiteral("Артикул"), QStringLiteral("Модель / Артикул")},
         .initial = QStringLiteral("Артикул"),
         .role = R::ArticleKind,
         .rebuildsName = true,
         .group = "gbSamost"},
        {.control = "edArtikul",
         .maxLength = 50,
         .role = R::Article,
         .rebuildsName = true,
         .group = "gbSamost",
         .beside = true},
        {.control = "acCbSizeType",
         .kind = K::List,
         .label = QStringLiteral("Размер        тип: "),
         .upperCase = true,
         .role = R::SizeType,
         .group = "gbSamost"},
        {.control = "ACcbSize",
         .kind = K::Combo,
         .role = R::Size,
         .rebuildsName = true,
         .group = "gbSamost",
         .beside = true},
        {.control = "mmSostav",
         .kind = K::Memo,
         .label = QStringLiteral("Состав изделия: "),
         .initial = QStringLiteral("Хлопок 100%"),
         .role = R::Composition,
         .rebuildsName = true,
         .group = "gbSamost"},
        // Chosen from lists.
        {.control = "gbSpisok",
         .kind = K::GroupBox,
         .label = QStringLiteral("Реквизиты, которые нужно выбрать из списка"),
         .group = "gbTovar"},
        {.control = "pGrupp", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = lp::Headings(),
         .initial = lp::Headings().value(0),
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид изделия: "),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbVidMy",
         .kind = K::Combo,
         .label = QStringLiteral("Свой вид:"),
         .role = R::OwnKind,
         .rebuildsName = true,
         .shown = hidden,
         .group = "gbSpisok",
         .beside = true},
        {.control = "cbPol",
         .kind = K::List,
         .label = QStringLiteral("Целевой пол:"),
         .list = lp::Ages(),
         .initial = lp::Ages().value(2),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbColor",
         .kind = K::Combo,
         .label = QStringLiteral("Цвет: "),
         .upperCase = true,
         .role = R::Colour,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "cbStandart",
         .kind = K::List,
         .label = QStringLiteral("Регламент: "),
         .list = lp::Regulations(),
         .initial = lp::Regulations().value(1),
         .group = "gbSpisok"},
        {.control = "pTextil", .kind = K::Panel, .shown = hidden, .group = "gbSpisok"},
        {.control = "ACcbTextil",
         .kind = K::Combo,
         .label = QStringLiteral("Тип текстиля: "),
         .upperCase = true,
         .group = "pTextil"},
        {.control = "pTip6302", .kind = K::Panel, .shown = hidden, .group = "gbSpisok"},
        {.control = "cbTip6302",
         .kind = K::List,
         .label = QStringLiteral("Тип белья:"),
         .list = {QStringLiteral("Постельное"), QStringLiteral("Столовое"), QStringLiteral("Туалетное и кухонное")},
         .initial = QStringLiteral("Постельное"),
         .group = "pTip6302"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "edTNVED",
         .kind = K::Combo,
         .label = QStringLiteral("ТН ВЭД ЕАС:"),
         .maxLength = 10,
         .keyFilter = kDigits,
         .role = R::Tnved10,
         .group = "pTnved",
         .hint = QStringLiteral("10-значный код ТН ВЭД ЕАС")},
        {.control = "SpeedButton3",
         .kind = K::Button,
         .label = QStringLiteral("?"),
         .group = "pTnved",
         .hint = QStringLiteral("Выбор из справочника ТН ВЭД ЕАЭС"),
         .beside = true},
        // Not required.
        {.control = "gbNeObyaz",
         .kind = K::GroupBox,
         .label = QStringLiteral("Реквизиты, заполнение которых не обязательно"),
         .group = "gbTovar"},
        {.control = "ACcbCountry",
         .kind = K::Combo,
         .label = QStringLiteral("Страна : "),
         .list = OksmCountryItems(),
         .upperCase = true,
         .role = R::Country,
         .rebuildsName = true,
         .group = "gbNeObyaz"},
        {.control = "cbContry",
         .kind = K::Button,
         .label = QStringLiteral("Заполнить   "),
         .group = "gbNeObyaz",
         .hint = QStringLiteral("Заполнить страну во всех строках таблицы"),
         .beside = true},
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория: "),
         .list = {QStringLiteral("Одежда второго и третьего слоя")},
         .initial = QStringLiteral("Одежда второго и третьего слоя"),
         .role = R::Category,
         .group = "gbNeObyaz"},
        {.control = "edGoodId", .role = R::GoodId, .shown = hidden, .readOnly = true},
        // The optional tab.
        {.control = "gbRazresh",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        {.control = "cbNoSert",
         .kind = K::Check,
         .label = QStringLiteral("Требования подтверждения соответствия отсутствуют"),
         .role = R::NoPermits,
         .tab = extra,
         .group = "gbRazresh"},
        {.control = "edSGR",
         .label = QStringLiteral("Свидетельство о ГР: "),
         .tab = extra,
         .group = "gbRazresh",
         .hint = QStringLiteral("Свидетельство о Государственной регистрации")},
        {.control = "edOtkP", .tab = extra, .shown = hidden, .group = "gbRazresh", .beside = true},
        {.control = "edDS", .label = QStringLiteral("Декларация о соответствии: "), .tab = extra, .group = "gbRazresh"},
        {.control = "tDS",
         .kind = K::Date,
         .initial = QStringLiteral("today"),
         .role = R::PermitDate,
         .tab = extra,
         .group = "gbRazresh",
         .hint = QStringLiteral("Дата декларации о соответствии"),
         .beside = true},
        {.control = "edSS", .label = QStringLiteral("Сертификат соответствия : "), .tab = extra, .group = "gbRazresh"},
        {.control = "tSS",
         .kind = K::Date,
         .initial = QStringLiteral("today"),
         .role = R::CertificateDate,
         .tab = extra,
         .group = "gbRazresh",
         .hint = QStringLiteral("Дата сертификата соответствия"),
         .beside = true},
        {.control = "gbUchastniki",
         .kind = K::GroupBox,
         .label = QStringLiteral("Идентификация участников оборота товаров"),
         .tab = extra},
        {.control = "edImporter", .label = QStringLiteral("Импортер: "), .tab = extra, .group = "gbUchastniki"},
        {.control = "edProduser", .label = QStringLiteral("Производитель: "), .tab = extra, .group = "gbUchastniki"},
        {.control = "edKodProd",
         .label = QStringLiteral("Код товара поставщика: "),
         .tab = extra,
         .group = "gbUchastniki",
         .hint = QStringLiteral("Код товара в учетной системе поставщика")},
        {.control = "gbPotreb", .kind = K::GroupBox, .label = QStringLiteral("Потребительские свойства"), .tab = extra},
        {.control = "edRost",
         .kind = K::Combo,
         .label = QStringLiteral("Рост: "),
         .list = lp::Heights(),
         .rebuildsName = true,
         .tab = extra,
         .group = "gbPotreb"},
        {.control = "cbAge",
         .kind = K::List,
         .label = QStringLiteral("Возраст потребителя:"),
         .list = lp::ConsumerAges(),
         .upperCase = true,
         .tab = extra,
         .group = "gbPotreb"},
    };
}

// The prepared card's 31 columns; 7 to 10 read otherwise for linen (group 6302), where
// 8 to 10 also come from other fields. Columns whose text is cut from or depends on
// another field are the form's hooks.
QList<CardColumn> LpColumns()
{
    // Titles are UTF-8 literals; fromUtf8 decodes them whatever the system's locale is.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // The plain case: a column tied to one control by name, with adding, correcting and loading
    // left at the defaults of CardColumn. The source must be spelt as the control is in LpFields.
    auto field = [](QString title, const char *source, bool optional = false) {
        return CardColumn{.title = title, .optional = optional, .sourceField = source};
    };
    // Written by a hook when adding (and correcting), read straight back when loading.
    auto hooked = [](QString title, const char *source, bool optional, ColumnUse correct) {
        // Adding is computed for all of these columns, but correcting is the caller's choice. The
        // registration, declaration and certificate numbers pass Field and are taken from their
        // controls, while the refusal letter and both dates pass the hook. Changing onAdd here
        // changes all six permit columns at once.
        return CardColumn{.title = title,
                          .optional = optional,
                          .sourceField = source,
                          .onAdd = ColumnUse::Computed,
                          .onCorrect = correct,
                          .onLoad = ColumnUse::Field};
    };
    // For text that isn't a plain copy of one control. The heading, the ten-digit code and the
    // country use it in all three directions, so a change to how one of them is written has to be
    // matched in how it is read back.
    const auto hook = ColumnUse::Computed;
    // For columns that the editor must not overwrite. The catalogue id is kept when a row is added
    // or corrected but can still be loaded into edGoodId; the catalogue status has no control at
    // all and is kept in all three cases.
    const auto keep = ColumnUse::Keep;
    // An entry's position is its column number, counted from 0: the heading is 0, the kind 5, the
    // GTIN 14, the country 16, the id 29 and the status 30. LpCardRow, LpGtinBase and the order
    // sheet rules use these bare numbers, so a column inserted in the middle shifts the later ones
    // and all three need the same shift. For linen, columns 9 and 10 swap their controls: 9 reads
    // mmSostav and 10 reads ACcbSize. Column 7 changes only its title and reads cbPol either way.
    return {
        {.title = t("Гр.ТНВЭД"), .sourceField = "cbTnved_G", .onAdd = hook, .onCorrect = hook, .onLoad = hook},
        field(t("Наименование товара"), "mmNK"),
        field(t("Товарный знак"), "ACcbBrand"),
        field(t("Арт.Тип"), "cbArtikul"),
        field(t("Артикул"), "edArtikul"),
        field(t("Вид изделия"), "ACcbVid"),
        field(t("Цвет"), "ACcbColor"),
        {.title = t("Целевой пол"), .otherTitle = t("Возраст потребителя"), .sourceField = "cbPol"},
        {.title = t("Тип размера"),
         .otherTitle = t("Тип текстиля"),
         .sourceField = "acCbSizeType",
         .otherSourceField = "ACcbTextil"},
        {.title = t("Размер"), .otherTitle = t("Состав"), .sourceField = "ACcbSize", .otherSourceField = "mmSostav"},
        {.title = t("Состав"),
         .otherTitle = t("Размер изделия"),
         .sourceField = "mmSostav",
         .otherSourceField = "ACcbSize"},
        {.title = t("ТН ВЭД 10"), .sourceField = "edTNVED", .onAdd = hook, .onCorrect = hook, .onLoad = hook},
        field(t("Регламент/Стандарт"), "cbStandart"),
        field(t("Вид товара (при отсутствии)"), "ACcbVidMy"),
        field(t("ГТИН"), "acGtinBox"),
        field(t("Признак"), "cbTovarGtin"),
        {.title = t("Страна"), .sourceField = "ACcbCountry", .onAdd = hook, .onCorrect = hook, .onLoad = hook},
        field(t("Категория"), "cbKategoriya"),
        hooked(t("Отказное письмо"), "edOtkP", true, hook),
        hooked(t("Свидетельство о гос. регистрации"), "edSGR", true, ColumnUse::Field),
        hooked(t("Декларация о соответствии"), "edDS", true, ColumnUse::Field),
        hooked(t("Дата ДС"), "tDS", true, hook),
        hooked(t("Сертификат соответствия"), "edSS", true, ColumnUse::Field),
        hooked(t("Дата СС"), "tSS", true, hook),
        field(t("Производитель"), "edProduser", true),
        field(t("Импортер"), "edImporter", true),
        field(t("Код товара"), "edKodProd", true),
        field(t("Рост"), "edRost", true),
        field(t("Возраст"), "cbAge", true),
        {.title = t("Id в каталоге"), .sourceField = "edGoodId", .onAdd = keep, .onCorrect = keep},
        {.title = t("Статус в каталоге"), .onAdd = keep, .onCorrect = keep, .onLoad = keep},
    };
}

// Builds the whole descriptor in one pass and returns it by value. Plain texts and flags are set
// first, then the fields and columns, and last the Add functions fill in their own parts of the
// same object. What a step reads from the descriptor must have been set by an earlier one.
CardDescriptor MakeLp()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
    d.productGroup = QStringLiteral("lp");
    d.fileTag = QStringLiteral("lp");
    d.formClass = QStringLiteral("TNC_lp_frm");
    d.descriptionClass = QStringLiteral("Tlp_OpisanieFRM");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    // Has to be set before LpFields is called, which takes it as the list of cbTovarGtin and the
    // first entry as its starting value. The four texts are the same ones that LpGtinRows writes
    // as a card's type, so a changed wording belongs in both places.
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Комплект"), QStringLiteral("Набор"),
                   QStringLiteral("Техническая карточка")};
    // Reads several embedded lists while it runs: headings, ages, regulations, heights and
    // consumer ages. Starting values are picked by position, such as the third age and the second
    // regulation, so reordering a list file changes what a new card starts with. A list that is
    // too short gives an empty starting value, because value() is used instead of an index.
    d.fields = LpFields(d.cardKinds);
    // Depends on LpFields through control names alone; nothing here checks that a column's source
    // exists among the fields.
    d.columns = LpColumns();
    // Titles of the list of cards, which is a different table from the 31-column card table above
    // and has its own order.
    d.listColumns = {QStringLiteral("№"),
                     QStringLiteral("GTIN"),
                     QStringLiteral("Наименование"),
                     QStringLiteral("Товарный знак"),
                     QStringLiteral("Статус"),
                     QStringLiteral("Подробный статус"),
                     QStringLiteral("ID Товара"),
                     QStringLiteral("Дата"),
                     QStringLiteral("Время")};
    // Equals the number of entries that LpColumns returns, 0 to 30. It is written out, not
    // computed, so a column added or removed there must be counted here too.
    d.tableWidth = 31;
    d.hideBelowWidth = 20;
    d.titlesOnlyShown = false;
    d.setsMode = true;
    // The table of sets has seven columns of its own, unrelated to the numbering of the card
    // table. The set's GTIN is in column 0, and a member's GTIN and its quantity are in 5 and 6.
    d.setColumns = {QStringLiteral("ГТИН набора"),        QStringLiteral("Название набора"),
                    QStringLiteral("Товарный знак"),      QStringLiteral("ТН ВЭД"),
                    QStringLiteral("Состав набора"),      QStringLiteral("ГТИН в составе набора"),
                    QStringLiteral("Количество в наборе")};
    d.checkInnOnSave = true;
    // Replaces the settings, the name group's caption and the guidance as a whole, so entries put
    // into them before this call would be lost.
    AddLpSettings(d);
    // Brings in the name rule among other things. The fields marked rebuildsName in LpFields are
    // the ones whose change affects the name: kind, gender, brand, colour, size, height,
    // composition, article and country. A new part of the name needs that mark on its field as
    // well, or the name stays as it was when the field changes.
    AddLpHeadings(d);
    AddLpFeeds(d);
    return d;
}

} // namespace

const nk::CardDescriptor &LpDescriptor()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Initialisation of a local static is thread-safe, and later calls return the same
    // object without reading the lists again. The first call belongs after start-up: made from
    // another source file's static initialiser, it could run before kDigits is constructed.
    static const nk::CardDescriptor d = MakeLp();
    return d;
}
