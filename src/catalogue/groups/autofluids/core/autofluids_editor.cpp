// The automotive-fluids group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/autofluids/core/autofluids_lists.h"
#include "catalogue/groups/autofluids/core/autofluids_parts.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QStringList AutofluidsUnits()
{
    return {QStringLiteral("мл"), QStringLiteral("л"), QStringLiteral("г"), QStringLiteral("кг")};
}

QStringList AutofluidsExcise()
{
    return {QString::fromUtf8(autofluids::kExciseOils), QString::fromUtf8(autofluids::kNotExcisable)};
}

// The four groups as the hidden group box lists them.
QStringList AutofluidsGroupEntries()
{
    QStringList groups;
    for (int group : autofluids::Groups())
        groups << QString::number(group);
    return groups;
}

// The codes whose cards describe an antifreeze class instead of a grade.
QStringList AutofluidsClassGroups()
{
    QStringList groups;
    for (int group : autofluids::Groups())
        if (autofluids::TakesAntifreezeClass(group))
            groups << QString::number(group);
    return groups;
}

// The editor: the kind and GTIN strip; the listed attributes (the code decides the lists, the
// grade or the antifreeze class); the typed ones; the permits, the country, OKPD2 and the
// participants on the optional tab.
QList<EditorField> AutofluidsFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    const QStringList codes = autofluids::TnvedCodes();
    EditorField gtin = GtinCodeField(QStringLiteral("ГТИН:"), /*beside=*/true, /*pasteAllowed=*/true);
    gtin.maxLength = 14;
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Тип карточки:"), d.cardKinds),
        gtin,
        GenerateGtinButton(QStringLiteral("  Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // The public card of the GTIN typed, read into the editor as it stands.
        {.control = "SpeedButton4",
         .kind = K::Button,
         .label = QStringLiteral("Заполнить по ГТИН"),
         .group = "pGtin",
         .hint = QStringLiteral("Заполнить реквизиты из карточки ГТИН в Национальном каталоге"),
         .beside = true},
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Тип упаковки: "),
         .list = autofluids::PackageTypes(),
         .initial = QStringLiteral("КАНИСТРА"),
         .upperCase = true,
         .group = "gbSpisok"},
        {.control = "AcCbBox",
         .kind = K::Combo,
         .label = QStringLiteral("Материал упаковки:"),
         .list = autofluids::PackageMaterials(),
         .initial = QStringLiteral("ПОЛИЭТИЛЕНТЕРЕФТАЛАТ (ПЭТ/ПЭТФ)"),
         .upperCase = true,
         .group = "gbSpisok"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "edTNVED",
         .kind = K::List,
         .label = QStringLiteral("ТН ВЭД ЕАС:"),
         .list = codes,
         .initial = codes.value(0),
         .role = R::Tnved10,
         .group = "pTnved",
         .hint = QStringLiteral("10-значный код ТН ВЭД ЕАС")},
        TnvedReferenceButton(),
        // The group of the chosen code, never shown: the card table's first column.
        {.control = "cbTnved_G",
         .kind = K::List,
         .list = AutofluidsGroupEntries(),
         .initial = AutofluidsGroupEntries().value(0),
         .role = R::TnvedGroup,
         .shown = ShowWhen::Hidden,
         .group = "gbSpisok"},
        {.control = "cbTipTNVed",
         .kind = K::Combo,
         .label = QStringLiteral("Вид товара:"),
         .list = autofluids::Kinds(autofluids::kOils),
         .initial = QStringLiteral("ДИСТИЛЛЯТ"),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        // The grade of an oil or, in its place, the class of a brake fluid or an antifreeze.
        {.control = "pMarka", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "accbSyrie",
         .kind = K::Combo,
         .label = QStringLiteral("Марка продукции: "),
         .list = autofluids::Grades(),
         .initial = autofluids::Grades().value(0),
         .group = "pMarka",
         .hint = QStringLiteral("Допустим ввод собственных марок продукции")},
        {.control = "acbAntifriz",
         .kind = K::Combo,
         .label = QStringLiteral("Марка продукции: "),
         .list = autofluids::AntifreezeClasses(),
         .initial = QStringLiteral("G11"),
         .upperCase = true,
         .shown = ShowWhen::Hidden,
         .group = "pMarka"},
        {.control = "cbKategoria",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .list = autofluids::Categories(autofluids::kOils),
         .initial = autofluids::Categories(autofluids::kOils).value(0),
         .role = R::Category,
         .group = "gbSpisok"},
        {.control = "acbFunction",
         .kind = K::Combo,
         .label = QStringLiteral("Назначение:"),
         .list = autofluids::Purposes(autofluids::kOils),
         .initial = QStringLiteral("ВОССТАНОВЛЕНИЕ"),
         .upperCase = true,
         .group = "gbSpisok"},
        {.control = "acbAkciz",
         .kind = K::List,
         .label = QStringLiteral("Подакцизность:"),
         .list = AutofluidsExcise(),
         .initial = AutofluidsExcise().value(0),
         .upperCase = true,
         .group = "gbSpisok"},
        // Typed by the user.
        TypedAttributesBox("gbSam", "gbGtin"),
        {.control = "ACcbBrand",
         .label = QStringLiteral("Товарный знак: "),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSam"},
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование: "), .group = "gbSam"},
        BuiltNameMemo("gbName"),
        OwnNameCheck("gbSam"),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSam"},
        {.control = "pVolume", .kind = K::Panel, .group = "gbSam"},
        // A decimal number: "," and "." both type the point.
        {.control = "edVolume",
         .label = QStringLiteral("Объем упаковки:  "),
         .maxLength = 50,
         .keyFilter = QStringLiteral("0123456789.,"),
         .rebuildsName = true,
         .group = "pVolume"},
        {.control = "cbEi",
         .kind = K::List,
         .list = AutofluidsUnits(),
         .initial = QStringLiteral("мл"),
         .rebuildsName = true,
         .group = "pVolume",
         .beside = true},
        {.control = "pSostav", .kind = K::Panel, .group = "gbSam"},
        {.control = "mSostav", .kind = K::Memo, .label = QStringLiteral("Состав: "), .group = "pSostav"},
        GoodIdField(),
        // The optional tab.
        {.control = "gbDop",
         .kind = K::GroupBox,
         .label = QStringLiteral("Реквизиты заполняемые по желанию"),
         .tab = extra},
        {.control = "gbDocs",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra,
         .group = "gbDop"},
    };
    fields += PermitDocumentFields("gbDocs", extra);
    fields += QList<EditorField>{
        RegistrationField("gbDocs", extra),
        NoPermitsCheck("gbDocs"),
        RefusalLetterField("gbDocs"),
        {.control = "cbAutoRD",
         .kind = K::Check,
         .label = QStringLiteral("Автоприкрепление сведений по РД к кодам идентификации"),
         .initial = QStringLiteral("1"),
         .tab = extra,
         .group = "gbDocs"},
        CountryField({.label = QStringLiteral("Страна производства: "), .group = "gbDop", .tab = extra}),
        {.control = "acOKPD", .kind = K::List, .label = QStringLiteral("ОКПД2: "), .tab = extra, .group = "gbDop"},
    };
    fields += ParticipantFields("gbUOT", "gbDop");
    return fields;
}

// The prepared card's columns 0 to 29 of the table's 38.
QList<CardColumn> AutofluidsColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto field = [](QString title, const char *source) { return CardColumn{.title = title, .sourceField = source}; };
    auto optional = [&](QString title, const char *source) {
        CardColumn c = field(title, source);
        c.optional = true;
        c.whenFilled = source;
        return c;
    };
    CardColumn group{.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .onLoad = ColumnUse::Keep, .firstChars = 4};
    // The grade as typed, subscripts and all; a brake fluid or an antifreeze writes (and loads)
    // its class.
    CardColumn grade = field(t("Марка продукции"), "accbSyrie");
    grade.load = LoadMatch::CodePageForm;
    grade.byCode << ColumnByCode{.codes = AutofluidsClassGroups(), .field = "acbAntifriz"};
    CardColumn unit = field(t("ЕИ"), "cbEi");
    unit.load = LoadMatch::Exact;
    unit.loadEntries = AutofluidsUnits();
    // The OKPD2 code of an entry ("19.20.29.111 Масла универсальные"), only when one is there.
    CardColumn okpd = optional(t("ОКПД2"), "acOKPD");
    okpd.firstChars = 12;
    okpd.form.longerThan = 11;
    okpd.load = LoadMatch::TextThenBegins;
    // The motor oils' entry as its code "640", any other as it stands.
    CardColumn excise = field(t("Код подакцизного товара"), "acbAkciz");
    excise.form.fixedTexts = {{QStringLiteral("640"), QStringLiteral("640")}};
    excise.load = LoadMatch::FixedTexts;
    CardColumn autoRd = optional(t("Прикреплять РД к кодам"), "cbAutoRD");
    // Only while a permit document is named; a correction otherwise leaves the cell as it was.
    autoRd.whenFilled = "";
    autoRd.whenAnyFilled = {QStringLiteral("edSGR"), QStringLiteral("edDS"), QStringLiteral("edSS")};
    autoRd.conditionKeeps = true;
    autoRd.yesNo = true;
    CardColumn refusal = optional(t("Отказное письмо"), "edOtkP");
    refusal.whenTicked = "cbNoSert";
    refusal.ticks = {QStringLiteral("cbNoSert")};
    QList<CardColumn> columns{
        group,
        field(t("Наименование товара"), "mmNK"),
        field(t("Товарный знак"), "ACcbBrand"),
        field(t("Вид товара"), "cbTipTNVed"),
        grade,
        field(t("Объём / вес"), "edVolume"),
        unit,
        field(t("Тип упаковки"), "ACcbVid"),
        field(t("Материал упаковки"), "AcCbBox"),
        field(t("Функциональное назначение"), "acbFunction"),
        field(t("Состав"), "mSostav"),
        // A correction keeps the row's code while the box holds no whole one.
        {.title = t("ТН ВЭД 10"),
         .sourceField = "edTNVED",
         .firstChars = 10,
         .correctFrom = 10,
         .load = LoadMatch::TextThenBegins},
        okpd,
        excise,
        field(t("ГТИН"), "acGtinBox"),
        // A unit's row loads as a unit; any other kind chooses none.
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {UnitCardKind()}},
        {.title = t("Страна"),
         .optional = true,
         .sourceField = "ACcbCountry",
         .countryCode = true,
         .whenFilled = "ACcbCountry",
         .load = LoadMatch::CountryContains},
        {.title = t("Категория"), .sourceField = "cbKategoria", .load = LoadMatch::NoneThenBegins},
        refusal,
    };
    columns << PermitDocumentColumns();
    columns << QList<CardColumn>{
        autoRd,
        optional(t("Производитель"), "edProduser"),
        optional(t("Импортер"), "edImporter"),
        optional(t("Код товара"), "edKodProd"),
        ReservedColumn(),
        CatalogueIdColumn(),
    };
    // A row that holds a country, a refusal letter, a permit or a participant loads with the
    // optional attributes described, any other without.
    for (int col : {16, 18, 19, 20, 22, 25, 26, 27})
        columns[col].ticks << QStringLiteral("cbNotMandat");
    return columns;
}

// The check in its order: name and brand, the volume (a comma read as the point) and the
// composition of all but a set, then the GTIN of 13 or 14 digits by the card kind.
CardEditorRules AutofluidsEditorRules()
{
    using S = CheckStepKind;
    CardEditorRules r;
    r.check = NameAndBrandChecks();
    r.check << QList<CheckStep>{
        {.step = S::DecimalPoint,
         .field = "edVolume",
         .message = QStringLiteral("Необходимо указать объем/вес единицы"),
         .exceptKind = SetCardKind()},
        {.step = S::Cleaned,
         .field = "mSostav",
         .message = QStringLiteral("Необходимо заполнить состав продукта"),
         .exceptKind = SetCardKind()},
        {.step = S::Gtin, .field = "acGtinBox", .gtinLengths = {13, 14}},
    };
    r.gtinQuestions = EditProductAndSetGtinQuestions();
    SetPermitRefusal(r);
    // The clearing keeps the permits, the participants and the switches around them.
    r.keptOnClear = {QStringLiteral("edSGR"),       QStringLiteral("edDS"),        QStringLiteral("tDS"),
                     QStringLiteral("edSS"),        QStringLiteral("tSS"),         QStringLiteral("edOtkP"),
                     QStringLiteral("edProduser"),  QStringLiteral("edImporter"),  QStringLiteral("edKodProd"),
                     QStringLiteral("acbAntifriz"), QStringLiteral("cbNotMandat"), QStringLiteral("cbNoSert"),
                     QStringLiteral("cbAutoRD")};
    return r;
}

// The two kinds: a product card and a set card, whose set editor hides the volume and the
// composition.
CardKindRules AutofluidsCardKinds()
{
    return {.frame = "gbGtin",
            .gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")},
            .kinds = {{.caption = QStringLiteral("Карточка товара")},
                      {.caption = QStringLiteral("Карточка набора"),
                       .set = true,
                       .hidden = {QStringLiteral("pVolume"), QStringLiteral("pSostav"), QStringLiteral("cbKategoria"),
                                  QStringLiteral("cbNotMandat")}}},
            .setTitles = {QStringLiteral("ГТИН"), QStringLiteral("Кол-во"), QStringLiteral("Название")},
            .setWidths = {90, 50, 307}};
}

} // namespace

void AddAutofluidsEditor(nk::CardDescriptor &d)
{
    d.fields = AutofluidsFields(d);
    d.columns = AutofluidsColumns();
    d.editor = AutofluidsEditorRules();
    d.cardKindRules = AutofluidsCardKinds();
    // A set's only attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 43;
    d.cardSearchButton = "SpeedButton4";
    // A card made like a product keeps its kind (the list has no technical card) and its box
    // around the GTIN; the GTIN box is emptied and stays open for typing.
    d.analogue.technicalKind = false;
    d.analogue.gtinEnabled = true;
    d.services.analogueCaption.clear();
}
