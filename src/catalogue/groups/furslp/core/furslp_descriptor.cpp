// The natural-fur group's card form as data.
#include "catalogue/groups/furslp/core/furslp_descriptor.h"

#include "catalogue/core/card_gtin_rules.h"
#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/furslp/core/furslp_lists.h"
#include "catalogue/groups/furslp/core/furslp_parts.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

const QString kFurslpCategory = QStringLiteral("Одежда и принадлежности из натурального меха");

// The editor: the kind and GTIN strip, the typed attributes, the listed ones and the optional
// ones; the permits, participants and the consumer's age on the optional tab.
QList<EditorField> FurslpFields(const QStringList &cardKinds)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Тип карточки:"), cardKinds),
        GtinCodeField(QStringLiteral("Код (GTIN):"), /*beside=*/true, /*pasteAllowed=*/false),
        // The public card of the typed GTIN as a new card (the form's own handler).
        {.control = "sbSearchGTIN",
         .kind = K::Button,
         .label = QStringLiteral("..."),
         .group = "pGtin",
         .hint = QStringLiteral("Заполнить реквизиты по ГТИН"),
         .beside = true},
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Typed by the user.
        TypedAttributesBox("gbSamost", "gbGtin"),
        {.control = "mmNK",
         .kind = K::Memo,
         .label = QStringLiteral("Наименование: "),
         .role = R::Name,
         .group = "gbSamost"},
        OwnNameCheck("gbSamost"),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSamost",
         .beside = true},
        UnlistedBrandField("gbSamost"),
    };
    fields += ArticleFields("gbSamost");
    fields += QList<EditorField>{
        {.control = "acCbSizeType",
         .kind = K::Combo,
         .label = QStringLiteral("Размер        тип: "),
         .list = furslp::SizeTypes(),
         .initial = furslp::SizeTypes().value(0),
         .upperCase = true,
         .role = R::SizeType,
         .group = "gbSamost"},
        {.control = "ACcbSize", .role = R::Size, .rebuildsName = true, .group = "gbSamost", .beside = true},
        {.control = "mmSostav",
         .kind = K::Memo,
         .label = QStringLiteral("Состав изделия: "),
         .initial = QStringLiteral("Натуральный мех"),
         .role = R::Composition,
         .group = "gbSamost"},
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "pGrupp", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .list = furslp::Headings(),
         .initial = furslp::Headings().value(0),
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид меха: "),
         .list = furslp::FurKinds(),
         .initial = QStringLiteral("НОРКА"),
         .upperCase = true,
         .group = "gbSpisok",
         .hint = QStringLiteral("Основной вид меха")},
        {.control = "cbOkras",
         .kind = K::Check,
         .label = QStringLiteral("Мех окрашен"),
         .group = "gbSpisok",
         .beside = true},
        {.control = "cbPol",
         .kind = K::List,
         .label = QStringLiteral("Целевой пол: "),
         .list = furslp::Genders(),
         .initial = furslp::Genders().value(0),
         .upperCase = true,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "ACcbColor",
         .kind = K::Combo,
         .label = QStringLiteral("Цвет: "),
         .initial = QStringLiteral("ЧЕРНЫЙ"),
         .upperCase = true,
         .role = R::Colour,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "cbVidTovar",
         .kind = K::Combo,
         .label = QStringLiteral("Вид товара: "),
         .list = furslp::GarmentKinds(),
         .initial = QStringLiteral("ПОЛУШУБОК"),
         .role = R::Kind,
         .group = "gbSpisok"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        // Not required.
        OptionalAttributesBox("gbNeObyaz", "gbGtin"),
        CountryField({.label = QStringLiteral("Страна : "),
                      .group = "gbNeObyaz",
                      .initial = RussiaCountryItem(),
                      .rebuildsName = true}),
        FillCountryButton(QStringLiteral("Заполнить   "), "gbNeObyaz"),
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .list = {kFurslpCategory},
         .initial = kFurslpCategory,
         .role = R::Category,
         .group = "gbNeObyaz"},
        GoodIdField(),
        // The optional tab.
        {.control = "gbRazresh",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        NoPermitsCheck("gbRazresh"),
        // The refusal letter stands where the permits stood while no permit is required.
        {.control = "edOtkP",
         .label = QStringLiteral("Основание для отсутствия: "),
         .tab = extra,
         .shown = ShowWhen::Hidden,
         .group = "gbRazresh",
         .hint = QStringLiteral("Например: Отказное письмо № 123 от 01.02.2024")},
    };
    fields += PermitDocumentFields("gbRazresh", extra);
    fields += QList<EditorField>{
        {.control = "cbAutoRD",
         .kind = K::Check,
         .label = QStringLiteral("Автоприкрепление сведений по РД к кодам идентификации"),
         .initial = QStringLiteral("1"),
         .tab = extra,
         .group = "gbRazresh"},
    };
    fields += ParticipantFields("gbUchastniki", "");
    fields += QList<EditorField>{
        {.control = "edNameProd",
         .label = QStringLiteral("Наименование поставщика: "),
         .tab = extra,
         .group = "gbUchastniki",
         .hint = QStringLiteral("Наименование товара в учетной системе поставщика")},
        {.control = "gbPotreb", .kind = K::GroupBox, .label = QStringLiteral("Потребительские свойства"), .tab = extra},
        {.control = "cbAge",
         .kind = K::List,
         .label = QStringLiteral("Возраст потребителя:"),
         .list = furslp::ConsumerAges(),
         .upperCase = true,
         .tab = extra,
         .group = "gbPotreb"},
    };
    return fields;
}

// The prepared card's 31 columns; 29 holds the catalogue id, 30 the status and no title.
QList<CardColumn> FurslpColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    const auto keep = ColumnUse::Keep;
    const auto noneThen = LoadMatch::NoneThenBegins;
    const QStringList optional = {QStringLiteral("cbNotMandat")};
    // An optional column: written while the optional attributes are described, emptied by a
    // correction while they are not (a check box reads empty while clear).
    auto extra = [&](QString title, const char *source, bool ticks, LoadMatch load = LoadMatch::Text) {
        return CardColumn{.title = title,
                          .sourceField = source,
                          .whenTicked = "cbNotMandat",
                          .load = load,
                          .ticks = ticks ? optional : QStringList()};
    };
    auto permit = [&](QString title, const char *source, const char *number, bool ticks) {
        CardColumn c = extra(title, source, ticks);
        c.whenUnticked = "cbNoSert";
        c.whenFilled = number;
        return c;
    };
    CardColumn refusal = extra(t("Отказное письмо"), "edOtkP", true);
    refusal.whenFilled = "cbNoSert";
    refusal.ticks << QStringLiteral("cbNoSert");
    // "ДА" while the box is ticked and a permit may be attached, else empty; the box follows
    // the cell when a row loads.
    CardColumn autoRd = extra(t("Прикреплять РД к кодам"), "cbAutoRD", false);
    autoRd.whenUnticked = "cbNoSert";
    autoRd.form = {.fixedTexts = {{QStringLiteral("1"), FeedYes()}}, .wholeMatch = true, .otherwiseFixed = true};
    autoRd.onLoad = ColumnUse::Keep;
    autoRd.ticks = {QStringLiteral("cbAutoRD")};
    CardColumn dyed = FieldColumn(t("Крашеный?"), "cbOkras");
    dyed.yesNo = true;
    return {
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = LoadMatch::BeginsWith},
        FieldColumn(t("Наименование товара"), "mmNK"),
        FieldColumn(t("Товарный знак"), "ACcbBrand"),
        {.title = t("Арт.Тип"),
         .sourceField = "cbArtikul",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Артикул"), t("Модель"), t("Модель / Артикул")}},
        FieldColumn(t("Артикул"), "edArtikul"),
        FieldColumn(t("Вид изделия"), "cbVidTovar"),
        FieldColumn(t("Цвет"), "ACcbColor"),
        FieldColumn(t("Целевой пол"), "cbPol", noneThen),
        FieldColumn(t("Тип размера"), "acCbSizeType"),
        FieldColumn(t("Размер"), "ACcbSize"),
        FieldColumn(t("Состав"), "mmSostav"),
        {.title = t("ТН ВЭД 10"),
         .sourceField = "edTNVED",
         .firstChars = 10,
         .correctFrom = 10,
         .load = LoadMatch::TextThenBegins},
        FieldColumn(t("Вид меха"), "ACcbVid"),
        dyed,
        {.title = t("ГТИН"), .sourceField = "acGtinBox", .asTypedOnAdd = true},
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {UnitCardKind(), SetCardKind()},
         .asTypedOnAdd = true},
        {.title = t("Страна"), .sourceField = "ACcbCountry", .countryCode = true, .load = LoadMatch::CountryContains},
        {.title = t("Категория"), .sourceField = "cbKategoriya", .load = noneThen, .asTypedOnAdd = true},
        refusal,
        autoRd,
        permit(t("Декларация о соответствии"), "edDS", "edDS", true),
        permit(t("Дата ДС"), "tDS", "edDS", false),
        permit(t("Сертификат соответствия"), "edSS", "edSS", true),
        permit(t("Дата СС"), "tSS", "edSS", false),
        extra(t("Производитель"), "edProduser", true),
        extra(t("Импортер"), "edImporter", true),
        extra(t("Код товара поставщика"), "edKodProd", true),
        extra(t("Наименование поставщика"), "edNameProd", true),
        extra(t("Возраст"), "cbAge", true, noneThen),
        {.title = t("Id в каталоге"), .sourceField = "edGoodId", .onAdd = keep, .onCorrect = keep},
        {.title = QStringLiteral(" "), .onAdd = keep, .onCorrect = keep, .onLoad = keep},
    };
}

// The check in its order: a unit's lists and typed attributes, then for every kind the code,
// the name, the brand and the GTIN.
CardEditorRules FurslpEditorRules()
{
    using S = CheckStepKind;
    const QString set = SetCardKind();
    auto unit = [&](const char *field, const char *message) {
        return CheckStep{.field = field, .message = QString::fromUtf8(message), .exceptKind = set};
    };
    CardEditorRules r;
    r.check = {
        {.field = "cbTovarGtin", .message = QStringLiteral("Необходимо выбрать тип карточки")},
        unit("ACcbVid", "Необходимо выбрать основной вид меха"),
        unit("cbVidTovar", "Необходимо выбрать вид изделия"),
        unit("cbPol", "Необходимо выбрать целевой пол"),
        unit("ACcbColor", "Необходимо выбрать цвет изделия"),
        unit("edArtikul", "Необходимо заполнить артикул"),
        unit("cbArtikul", "Необходимо выбрать артикул или модель"),
        unit("ACcbSize", "Необходимо заполнить размер"),
        unit("acCbSizeType", "Необходимо выбрать тип размера"),
        unit("mmSostav", "Необходимо заполнить состав изделия"),
    };
    r.check += QList<CheckStep>{
        {.step = S::Required,
         .field = "edTNVED",
         .message = QStringLiteral("Необходимо указать 10-значный код ТН ВЭД")},
    };
    r.check += NameAndBrandChecks();
    r.check += QList<CheckStep>{{.step = S::Gtin, .field = "acGtinBox"}};
    r.gtinQuestions = EditProductAndSetGtinQuestions();
    // No permit asked: the refusal letter alone, in the permits' place.
    r.refusalField = "edOtkP";
    r.permitFields = {QStringLiteral("edDS"), QStringLiteral("tDS"), QStringLiteral("edSS"), QStringLiteral("tSS"),
                      QStringLiteral("cbAutoRD")};
    r.countryButton = "cbContry";
    r.keptOnClear = {QStringLiteral("cbNotMandat")};
    return r;
}

// The one group of the form, its codes and the lists it offers.
HeadingRules FurslpHeadings()
{
    HeadingRules r;
    r.setups = {HeadingSetup{.categories = {kFurslpCategory}}};
    r.codes = {HeadingCodes{.heading = HeadingNumber(furslp::Headings().value(0)), .codes = furslp::TnvedCodes()}};
    r.kindLists = {{0, furslp::GarmentKinds()}};
    r.firstKindList = 0;
    r.firstHeading = 0;
    // The size type starts on its first entry, "РОССИЯ".
    r.values = {{.control = "acCbSizeType", .entry = 0}};
    r.genders = furslp::Genders();
    r.colours = furslp::Colours();
    r.sizeTypes = furslp::SizeTypes();
    return r;
}

// A unit card, or a set with its editor.
CardKindRules FurslpCardKinds()
{
    return {.frame = "gbGtin",
            .gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")},
            .kinds = {{.caption = QStringLiteral("Карточка товара")},
                      {.caption = QStringLiteral("Карточка набора"), .set = true}},
            .setTitles = {QStringLiteral("ГТИН"), QStringLiteral("Кол-во"), QStringLiteral("Название")},
            .setWidths = {90, 50, 307}};
}

// The garment, its gender by the garment's first word, the brand, the fur, colour, size,
// composition, article and country.
NameRule FurslpName()
{
    using P = NamePart;
    const auto lower = NameCase::Lower;
    return GarmentName({
        {.part = P::Base, .field = "cbVidTovar"},
        {.part = P::Gender, .flag = "cbZPol", .field = "cbPol"},
        {.part = P::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbMex", .field = "ACcbVid", .prefix = QStringLiteral(", "), .textCase = lower},
        {.flag = "cbColor", .field = "ACcbColor", .prefix = QStringLiteral(", цвет "), .textCase = lower},
        {.flag = "cbRazmer", .field = "ACcbSize", .prefix = QStringLiteral(", размер ")},
        {.flag = "cbMaterial", .field = "mmSostav", .prefix = QStringLiteral(", состав: "), .textCase = lower},
        {.flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .field2 = "edArtikul",
         .between = QStringLiteral(" ")},
        {.part = P::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    });
}

// A garment's code chooses its fur kind and the coat; the last code's kind stands for any code
// the list doesn't name.
QList<CodePreset> FurslpCodePresets()
{
    const QString coat = QStringLiteral("ШУБА");
    auto preset = [&](const QString &furKind) {
        return QList<FieldValue>{{.control = "ACcbVid", .text = furKind}, {.control = "cbVidTovar", .text = coat}};
    };
    QList<CodePreset> presets;
    for (const QString &code : furslp::TnvedCodes())
        presets << CodePreset{.codes = {code.left(10)}, .values = preset(furslp::FurKindOfCode(code))};
    presets << CodePreset{.otherCodes = true, .values = preset(furslp::FurKindOfCode(QString()))};
    return presets;
}

CardDescriptor MakeFurslp()
{
    CardDescriptor d;
    d.caption = QStringLiteral("НАТУРАЛЬНЫЙ МЕХ");
    d.productGroup = QStringLiteral("furslp");
    d.fileTag = QStringLiteral("furslp");
    d.formClass = QStringLiteral("TNC_furslp_frm");
    d.descriptionClass = QStringLiteral("Tfurslp_OpisanieFRM");
    d.windowCaption = QStringLiteral("Описание товаров (Национальный каталог)");
    d.cardKinds = {UnitCardKind(), SetCardKind()};
    d.fields = FurslpFields(d.cardKinds);
    d.columns = FurslpColumns();
    d.listColumns = CatalogueListColumns();
    d.tableWidth = 31;
    d.hideBelowWidth = 20;
    d.ownFirstTitle = true;
    d.setsMode = true;
    d.setColumns = SetTableColumns();
    // The check and the feed start a set at the same row: a set GTIN needs its name.
    d.sets.gtinNeedsName = true;
    d.editor = FurslpEditorRules();
    // A refused generation says the catalogue's reason and the technical cards; with no such
    // kind in the list the card keeps its kind.
    PlainRefusalWords(d.gtinTexts);
    // The search compares letters as they stand.
    d.searchCaseSensitive = true;
    d.workbookColumns = 31;
    d.workbookDateColumns = {21, 23};
    d.workbookRefusesTemplate = true;
    d.headings = FurslpHeadings();
    d.cardKindRules = FurslpCardKinds();
    d.name = FurslpName();
    d.codePresets = FurslpCodePresets();
    d.categoryId = furslp::CategoryId;
    // A card made from a public card is a unit card of its own: no technical kind, the GTIN open.
    d.analogue.technicalKind = false;
    d.analogue.gtinEnabled = true;
    d.services.analogueCaption.clear();
    d.status0Text = QStringLiteral("Запрос не отправлен. Проверьте доступность интернета");
    AddFurslpSettings(d);
    AddFurslpFeeds(d);
    AddFurslpServices(d);
    return d;
}

} // namespace

const nk::CardDescriptor &FurslpDescriptor()
{
    static const nk::CardDescriptor d = MakeFurslp();
    return d;
}
