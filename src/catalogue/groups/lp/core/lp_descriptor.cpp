// The clothing-and-linen group's card form as data.
#include "catalogue/groups/lp/core/lp_descriptor.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/lp/core/lp_feed.h"
#include "catalogue/groups/lp/core/lp_headings.h"
#include "catalogue/groups/lp/core/lp_lists.h"
#include "catalogue/groups/lp/core/lp_order_sheet.h"
#include "catalogue/groups/lp/core/lp_own_cards.h"
#include "catalogue/groups/lp/core/lp_services.h"
#include "catalogue/groups/lp/core/lp_settings.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// The editor: the card tab's four boxes, then the optional tab's three.
QList<EditorField> LpFields(const QStringList &cardKinds)
{
    using K = FieldKind;
    using R = FieldRole;
    // The list is put together in the order the controls are declared. A field joins its box or
    // panel through the name in group, so renaming a box means changing that name in its fields
    // too, including those added by the shared builders.
    const auto extra = FieldTab::Additional;
    const auto hidden = ShowWhen::Hidden;
    // The card kind and GTIN strip with the GTIN buttons.
    QList<EditorField> fields = ProductCardFrame(cardKinds);
    // Each field here names gbSamost, and so do the ones TypedClothingFields adds next. The box is
    // declared ahead of them.
    fields += QList<EditorField>{
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbTovar"),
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
    };
    // Continues the same typed box with the part the first-layer clothing group also uses. A
    // change made inside that builder reaches both groups.
    fields += lp::TypedClothingFields();
    // The kind, colour and textile combos carry no list here, because AddLpHeadings supplies those
    // entries. cbPol starts on the third of the ages although its label asks for gender: the one
    // control serves both meanings, and the heading rules hold the other list and label. pTextil
    // and pTip6302 start hidden since they belong to the linen layout.
    fields += QList<EditorField>{
        // Chosen from lists.
        ListedAttributesBox("gbTovar"),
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
        TnvedCodeField(),
        TnvedReferenceButton(),
        // Not required.
        OptionalAttributesBox("gbNeObyaz", "gbTovar"),
        CountryField({.label = QStringLiteral("Страна : "), .group = "gbNeObyaz", .rebuildsName = true}),
        FillCountryButton(QStringLiteral("Заполнить   "), "gbNeObyaz"),
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория: "),
         .list = {QStringLiteral("Одежда второго и третьего слоя")},
         .initial = QStringLiteral("Одежда второго и третьего слоя"),
         .role = R::Category,
         .group = "gbNeObyaz"},
        GoodIdField(),
        // The optional tab.
        {.control = "gbRazresh",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        NoPermitsCheck("gbRazresh"),
        RegistrationField("gbRazresh", FieldTab::Additional),
        {.control = "edOtkP", .tab = extra, .shown = hidden, .group = "gbRazresh", .beside = true},
    };
    // These join gbRazresh, declared at the end of the list above, and take the same tab as that
    // box.
    fields += PermitDocumentFields("gbRazresh", extra);
    fields += ParticipantFields("gbUchastniki", "");
    // Height is part of the product name, so a change to edRost rebuilds it. The consumer's age
    // has no piece in ClothingName, so cbAge does not ask for a rebuild.
    fields += QList<EditorField>{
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
    return fields;
}

// The prepared card's 31 columns; 7 to 10 read otherwise for linen (group 6302), where
// 8 to 10 also come from other fields. The permit columns follow the no-permits box, a
// date its document's number; the optional ones tick the optional box when a row loads.
QList<CardColumn> LpColumns()
{
    // The titles are more than captions: the table feed in lp_feed.cpp finds its values by these
    // same texts. Renaming a column here needs the same change in the feed's sources.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    const auto begins = LoadMatch::BeginsWith;
    const auto noneThen = LoadMatch::NoneThenBegins;
    // Only the first four characters of the chosen heading are stored, so an entry beginning with
    // "6302" is written as "6302". Loading then looks for the entry that begins with the stored
    // text, as the full one is no longer in the row.
    QList<CardColumn> columns{
        {.title = t("Гр.ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = begins},
    };
    columns += lp::NamedClothingColumns();
    // Counted from zero, these first four are columns 7 to 10. For clothing, columns 8, 9 and 10
    // hold size type, size and composition; for linen they hold textile type, composition and
    // size. Size and composition thus change places, and a fixed index means a different thing in
    // each layout.
    columns += QList<CardColumn>{
        {.title = t("Целевой пол"), .otherTitle = t("Возраст потребителя"), .sourceField = "cbPol", .load = begins},
        {.title = t("Тип размера"),
         .otherTitle = t("Тип текстиля"),
         .sourceField = "acCbSizeType",
         .otherSourceField = "ACcbTextil",
         .load = LoadMatch::BeginsWithUpper},
        {.title = t("Размер"), .otherTitle = t("Состав"), .sourceField = "ACcbSize", .otherSourceField = "mmSostav"},
        {.title = t("Состав"),
         .otherTitle = t("Размер изделия"),
         .sourceField = "mmSostav",
         .otherSourceField = "ACcbSize"},
        {.title = t("ТН ВЭД 10"),
         .sourceField = "edTNVED",
         .firstChars = 10,
         .correctFrom = 10,
         .load = LoadMatch::TextThenBegins},
        FieldColumn(t("Регламент/Стандарт"), "cbStandart", noneThen),
        FieldColumn(t("Вид товара (при отсутствии)"), "ACcbVidMy"),
        FieldColumn(t("ГТИН"), "acGtinBox"),
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Единица товара"), t("Комплект")},
         .loadFallback = t("Техническая карточка")},
        {.title = t("Страна"), .sourceField = "ACcbCountry", .countryCode = true, .load = LoadMatch::CountryContains},
        FieldColumn(t("Категория"), "cbKategoriya", noneThen),
    };
    // Eighteen columns stand before these thirteen, which gives the 31 of tableWidth. Adding or
    // removing one also moves the date columns that MakeLp names by index.
    columns += lp::PermitAndConsumerColumns();
    return columns;
}

// The check, the GTIN questions, the linen layout and the permit switch.
CardEditorRules LpEditorRules()
{
    // Both values go in through a single arg call, which replaces the markers in one pass, so text
    // from the first value is not searched for the second marker. The 29 spaces indent the second
    // line of the message.
    auto question = [](const char *what) {
        return QStringLiteral(
                   "Для создания (редактирования) %1 необходимо указать ГТИН.\r\n%2Сгенерировать новый ГТИН?")
            .arg(QString::fromUtf8(what), QString(29, QLatin1Char(' ')));
    };
    CardEditorRules r;
    r.check = lp::ClothingCheck();
    // One question for each card kind, in the order of cardKinds. The fourth is empty because the
    // technical card goes without a GTIN, as CardKinds also says with gtin = false.
    r.gtinQuestions = {question("товара"), question("комплекта"), question("набора"), QString()};
    // The headings that switch columns to their otherTitle and otherSourceField. The feed tells
    // linen apart by the same "6302" held in its own constant, so the two must agree. As a column
    // can carry only one meaning in a table, the message below covers a mix of both layouts.
    r.otherLayoutGroups = {QStringLiteral("6302")};
    r.mixedLayouts = QStringLiteral("В таблице не могут одновременно находиться белье и одежда");
    lp::AddClothingPermitRules(r);
    // Fields that keep their value when the editor is cleared: the GTIN, the linen type, the
    // textile type and the optional box. They are matched by control name, so a renamed control
    // has to be renamed here too.
    r.keptOnClear = {QStringLiteral("acGtinBox"), QStringLiteral("cbTip6302"), QStringLiteral("ACcbTextil"),
                     QStringLiteral("cbNotMandat")};
    return r;
}

// Fills the descriptor step by step. The card kinds have to be set before LpFields and AddLpFeeds
// run, since both read them from d. QStringList::value gives an empty string for a missing entry,
// so a later assignment would not crash but would leave the feed's heads without their kind names.
CardDescriptor MakeLp()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");
    d.productGroup = QStringLiteral("lp");
    d.fileTag = QStringLiteral("lp");
    d.formClass = QStringLiteral("TNC_lp_frm");
    d.descriptionClass = QStringLiteral("Tlp_OpisanieFRM");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    // The order is relied on by position elsewhere: the GTIN questions, the kinds in CardKinds and
    // the feed heads all count unit, kit, set, technical card from 0 to 3. The editor feed takes
    // entry 2 as the set.
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Комплект"), QStringLiteral("Набор"),
                   QStringLiteral("Техническая карточка")};
    d.fields = LpFields(d.cardKinds);
    d.columns = LpColumns();
    d.listColumns = CatalogueListColumns();
    // Equals the number of columns LpColumns returns: 1 for the heading, 6 named ones, 11 from
    // product data and 13 for permits and the rest.
    d.tableWidth = 31;
    d.hideBelowWidth = 20;
    d.titlesOnlyShown = false;
    d.setsMode = true;
    d.setColumns = SetTableColumns();
    // A set of the sets table goes with the code's group, its first four digits.
    d.sets.tnvedChars = 4;
    // A component's GTIN of 14 digits beginning with "0" is written back and sent as 13 digits.
    d.sets.dropLeadingZero = true;
    d.editor = LpEditorRules();
    // Workbooks: the declaration's and the certificate's dates.
    d.workbookColumns = 32;
    // Indexes from zero. With 18 columns before the permits, the refusal letter is 18, the
    // registration 19 and the declaration 20, so its date is 21; the certificate is 22 and its
    // date 23. A column inserted before them shifts both numbers.
    d.workbookDateColumns = {21, 23};
    d.checkInnOnSave = true;
    // Each of these calls fills its own part of the descriptor through the reference. AddLpFeeds
    // depends on cardKinds set above, so none of this block should move ahead of it without
    // checking what it reads.
    AddLpSettings(d);
    AddLpHeadings(d);
    AddLpFeeds(d);
    AddLpOwnCards(d);
    AddLpOrderSheet(d);
    AddLpServices(d);
    return d;
}

} // namespace

// The builders the first-layer clothing group shares with this one.
namespace lp {

using namespace nk;

// Every field added here by name goes into "gbSamost", and the same name is passed to the brand
// and article helpers. The calling group must therefore declare a box with exactly that name.
QList<EditorField> TypedClothingFields()
{
    using K = FieldKind;
    using R = FieldRole;
    QList<EditorField> fields{
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSamost",
         .beside = true},
        UnlistedBrandField("gbSamost"),
    };
    fields += ArticleFields("gbSamost");
    // The size type and the size share one line: the label on acCbSizeType speaks for both, and
    // ACcbSize stands beside it without a label of its own. Only the size rebuilds the name,
    // because the type is not one of the name's pieces.
    fields += QList<EditorField>{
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
    };
    return fields;
}

// Returns six columns, which in this group take indexes 1 to 6 after the heading. The other
// columns are counted from them, so a change in their number moves everything to the right in each
// group that uses this builder.
QList<CardColumn> NamedClothingColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto field = [](QString title, const char *source) {
        return CardColumn{.title = title, .sourceField = source, .load = LoadMatch::Text};
    };
    // The article type is restored by exact match with one of two entries, and other text falls
    // back to the combined entry. The remaining five columns load their text as it stands.
    return {
        field(t("Наименование товара"), "mmNK"),
        field(t("Товарный знак"), "ACcbBrand"),
        {.title = t("Арт.Тип"),
         .sourceField = "cbArtikul",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Артикул"), t("Модель")},
         .loadFallback = t("Модель / Артикул")},
        field(t("Артикул"), "edArtikul"),
        field(t("Вид изделия"), "ACcbVid"),
        field(t("Цвет"), "ACcbColor"),
    };
}

// Small lambdas build the columns on top of each other: extra makes an optional column, and permit
// and date add conditions to it. The conditions name controls, not columns, so they hold wherever
// the calling group places these columns.
QList<CardColumn> PermitAndConsumerColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    const auto noneThen = LoadMatch::NoneThenBegins;
    const auto keep = ColumnUse::Keep;
    const QStringList optional = {QStringLiteral("cbNotMandat")};
    // An optional column; `ticks` whether a text in it ticks the optional box on loading.
    auto extra = [&](QString title, const char *source, bool ticks, LoadMatch load = LoadMatch::Text) {
        return CardColumn{.title = title,
                          .optional = true,
                          .sourceField = source,
                          .load = load,
                          .ticks = ticks ? optional : QStringList()};
    };
    // A permit starts as an optional column that ticks the optional box, and is then tied to
    // cbNoSert being unticked. The refusal letter below has the opposite condition, so a row
    // written from the form carries either the letter or the permits.
    auto permit = [&](QString title, const char *source) {
        CardColumn c = extra(title, source, true);
        c.whenUnticked = "cbNoSert";
        return c;
    };
    // A date passes false for ticks because the number it belongs to already ticks the optional
    // box. It needs both conditions: with cbNoSert unticked but edDS empty, the declaration's date
    // is still left out.
    auto date = [&](QString title, const char *source, const char *number) {
        CardColumn c = extra(title, source, false);
        c.whenUnticked = "cbNoSert";
        c.whenFilled = number;
        return c;
    };
    CardColumn refusal = extra(t("Отказное письмо"), "edOtkP", true);
    refusal.whenTicked = "cbNoSert";
    // Loading a row with a refusal letter has to restore cbNoSert too, or the form would show the
    // letter while still asking for permits. The append changes only this column's own list:
    // QStringList copies are independent, so the other columns go on ticking the optional box
    // alone.
    refusal.ticks << QStringLiteral("cbNoSert");
    // A date follows its document directly, and the workbook's date indexes count on that. Height
    // is the one descriptive column here that does not tick the optional box on loading. The last
    // two hold what the catalogue assigned, so adding or correcting a row keeps them, and the
    // status has no source field at all.
    return {
        refusal,
        permit(t("Свидетельство о гос. регистрации"), "edSGR"),
        permit(t("Декларация о соответствии"), "edDS"),
        date(t("Дата ДС"), "tDS", "edDS"),
        permit(t("Сертификат соответствия"), "edSS"),
        date(t("Дата СС"), "tSS", "edSS"),
        extra(t("Производитель"), "edProduser", true),
        extra(t("Импортер"), "edImporter", true),
        extra(t("Код товара"), "edKodProd", true),
        extra(t("Рост"), "edRost", false),
        // A row without an age loads without one: the age of the row loaded before is not its own.
        extra(t("Возраст"), "cbAge", true, noneThen),
        {.title = t("Id в каталоге"), .sourceField = "edGoodId", .onAdd = keep, .onCorrect = keep},
        {.title = t("Статус в каталоге"), .onAdd = keep, .onCorrect = keep, .onLoad = keep},
    };
}

// The steps run in list order, and KindDone is what separates a set from the other kinds. A set
// goes through own kind, name, brand and GTIN and is then finished, while a unit or a kit goes on
// to article, size and composition. A new requirement placed before KindDone applies to sets as
// well.
QList<CheckStep> ClothingCheck()
{
    using S = CheckStepKind;
    const QString set = SetCardKind();
    QList<CheckStep> check{
        {.step = S::OwnKind,
         .field = "ACcbVidMy",
         .message = QStringLiteral("Необходимо заполнить собственный вид изделия"),
         .cardKind = set},
    };
    check += NameAndBrandChecks();
    // The three fields after KindDone give no step, so they use the default kind of CheckStep with
    // their own message.
    check += QList<CheckStep>{
        {.step = S::Gtin, .field = "acGtinBox"},
        {.step = S::KindDone, .cardKind = set},
        {.field = "edArtikul", .message = QStringLiteral("Необходимо заполнить артикул")},
        {.field = "ACcbSize", .message = QStringLiteral("Необходимо заполнить размер")},
        {.field = "mmSostav", .message = QStringLiteral("Необходимо заполнить состав изделия")},
    };
    return check;
}

// Changes the rules passed in and leaves the rest of them alone, so a group can call it at any
// point while filling its own. SetPermitRefusal supplies the part common to cards with a refusal
// letter.
void AddClothingPermitRules(CardEditorRules &r)
{
    SetPermitRefusal(r);
    r.countryButton = "cbContry";
}

} // namespace lp

const nk::CardDescriptor &LpDescriptor()
{
    // Built on the first call and kept until the program ends, so each caller gets a reference to
    // the same constant object and must not delete it. C++ guarantees that concurrent first calls
    // build it once. The first call should come after start-up: the build reads constants such as
    // kFullCodes in lp_feed.cpp, which might not be initialised yet if another file's global asked
    // for the descriptor.
    static const nk::CardDescriptor d = MakeLp();
    return d;
}
