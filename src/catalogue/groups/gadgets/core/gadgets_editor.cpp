// The laptops-and-smartphones group: editor fields, card columns, the card check and the card kinds.
#include "catalogue/groups/gadgets/core/gadgets_lists.h"
#include "catalogue/groups/gadgets/core/gadgets_parts.h"

#include "catalogue/core/common_card_fields.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_tables.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QStringList GadgetsBuiltInUnits()
{
    return {QStringLiteral("Мбайт"), QStringLiteral("Гбайт"), QStringLiteral("Тбайт")};
}

QStringList GadgetsMainUnits()
{
    return {QStringLiteral("Мбайт"), QStringLiteral("Гбайт")};
}

QList<EditorField> GadgetsFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto extra = FieldTab::Additional;
    const QStringList categories = gadgets::Categories();
    // A size and its unit on one line of the properties panel.
    auto typed = [](const char *control, const QString &label, const QString &hint) {
        return EditorField{.control = control, .label = label, .group = "pProperty", .hint = hint};
    };
    auto unit = [](const char *control, const QStringList &units, const QString &initial) {
        return EditorField{.control = control,
                           .kind = K::List,
                           .list = units,
                           .initial = initial,
                           .group = "pProperty",
                           .beside = true};
    };
    EditorField gtin = GtinCodeField(QStringLiteral("ГТИН:"), /*beside=*/true, /*pasteAllowed=*/false);
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Товар:"), d.cardKinds),
        gtin,
        // The public card of an EAN-13 read into the editor (the form's handler).
        {.control = "sbSearchGTIN",
         .kind = K::Button,
         .label = QStringLiteral("Найти"),
         .group = "pGtin",
         .hint = QStringLiteral("Заполнить реквизиты карточки по EAN-13"),
         .beside = true},
        GenerateGtinButton(QStringLiteral("Сгенерировать новый код товара      (ГТИН)")),
        FillAvailableGtinButton(),
        // Chosen from lists: the category first, no group before it.
        ListedAttributesBox("gbGtin"),
        // The group row is never shown: the group is the code's first four characters, which the
        // form keeps here for the table's first column.
        {.control = "pGrupp", .kind = K::Panel, .shown = ShowWhen::Hidden, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::Combo,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .list = categories,
         .initial = categories.value(0),
         .role = R::Category,
         .group = "gbSpisok"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид изделия: "),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        {.control = "acOKPD", .kind = K::Combo, .label = QStringLiteral("ОКПД2: "), .group = "gbSpisok"},
        {.control = "accbColor",
         .kind = K::Combo,
         .label = QStringLiteral("Цвет: "),
         .list = gadgets::Colours(),
         .initial = QStringLiteral("ЧЕРНЫЙ"),
         .upperCase = true,
         .role = R::Colour,
         .rebuildsName = true,
         .group = "gbSpisok"},
        // Typed by the user.
        TypedAttributesBox("gbSam", "gbGtin"),
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование"), .group = "gbSam"},
        BuiltNameMemo("gbName", QString(), 250),
        OwnNameCheck("gbSam"),
        {.control = "ACcbBrand",
         .kind = K::Combo,
         .label = QStringLiteral("Товарный знак: "),
         .initial = QStringLiteral("Без товарного знака"),
         .role = R::Brand,
         .rebuildsName = true,
         .group = "gbSam"},
        // Sets describe no model.
        {.control = "pArtikul",
         .kind = K::Panel,
         .shown = ShowWhen::ByKindAndCategory,
         .group = "gbSam",
         .hideKinds = {SetCardKind(), SimSetCardKind()}},
    };
    QList<EditorField> article = ArticleFields("pArtikul");
    article[0].initial = QStringLiteral("Модель");
    fields += article;
    fields += QList<EditorField>{
        {.control = "pFNN", .kind = K::Panel, .group = "gbSam"},
        {.control = "edFNN",
         .label = QStringLiteral("Номер ФНН: "),
         .initial = QStringLiteral("ОТСУТСТВУЕТ"),
         .group = "pFNN",
         .hint = QStringLiteral("Федеральный номенклатурный номер предмета снабжения")},
        {.control = "edRRPP",
         .label = QStringLiteral("Номер РПП:"),
         .initial = QStringLiteral("ОТСУТСТВУЕТ"),
         .group = "pFNN",
         .hint = QStringLiteral("Номер в реестре российской промышленной продукции"),
         .beside = true},
        // The processor, the memories and the screen; the phones' cards have none.
        {.control = "pProperty",
         .kind = K::Panel,
         .shown = ShowWhen::ByKindAndCategory,
         .group = "gbSam",
         .hideKinds = {SetCardKind(), SimSetCardKind()},
         .hideCategories = gadgets::CategoriesWithoutProperties()},
        typed("edCpuProduser", QStringLiteral("Процессор: "), QStringLiteral("Производитель процессора")),
        {.control = "edCpuModel", .group = "pProperty", .hint = QStringLiteral("Модель процессора"), .beside = true},
        typed("edPZU", QStringLiteral("ПЗУ: "), QStringLiteral("Встроенная память")),
        unit("cbPzu", GadgetsBuiltInUnits(), QStringLiteral("Гбайт")),
        typed("edOZU", QStringLiteral("ОЗУ: "), QStringLiteral("Оперативная память")),
        unit("cbOZU", GadgetsMainUnits(), QStringLiteral("Гбайт")),
        typed("edDisplay", QStringLiteral("Экран: "), QStringLiteral("Размер экрана")),
        unit("cbDisplay", {QStringLiteral("дюйм")}, QStringLiteral("дюйм")),
        GoodIdField(),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Дополнительные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbSam"},
        // The optional tab: the country, the permits and the participants.
        CountryField({.label = QStringLiteral("Страна производства : "), .tab = extra}),
        {.control = "gbDocs",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        NoPermitsCheck("gbDocs"),
        RegistrationField("gbDocs", extra),
        RefusalLetterField("gbDocs"),
    };
    fields += PermitDocumentFields("gbDocs", extra);
    fields << EditorField{.control = "cbAutoRD",
                          .kind = K::Check,
                          .label = QStringLiteral("Автоприкрепление сведений по РД к кодам идентификации"),
                          .initial = QStringLiteral("1"),
                          .tab = extra,
                          .group = "gbDocs"};
    fields += ParticipantFields("gbUOT", "");
    return fields;
}

// The prepared cards' 34 columns.
QList<CardColumn> GadgetsColumns()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto exact = [](CardColumn c, const QStringList &entries, const QString &fallback = QString()) {
        c.load = LoadMatch::Exact;
        c.loadEntries = entries;
        c.loadFallback = fallback;
        return c;
    };
    CardColumn refusal = OptionalTabColumn(t("Отказное письмо"), "edOtkP", "edOtkP");
    refusal.whenTicked = "cbNoSert";
    refusal.ticks << QStringLiteral("cbNoSert");
    QList<CardColumn> permits = PermitDocumentColumns();
    for (CardColumn &c : permits) {
        // A document's number ticks the optional box; its date follows the number.
        if (!c.title.startsWith(QStringLiteral("Дата")))
            c.ticks = {QStringLiteral("cbNotMandat")};
        else
            c.emptyLoadsNothing = true;
    }
    // Only while a declaration or a certificate is named; a correction otherwise keeps the cell.
    CardColumn autoRd = FieldColumn(t("Прикреплять РД к кодам"), "cbAutoRD");
    autoRd.optional = true;
    autoRd.whenAnyFilled = {QStringLiteral("edDS"), QStringLiteral("edSS")};
    autoRd.conditionKeeps = true;
    autoRd.yesNo = true;
    autoRd.yesNoAnyCase = true;
    CardColumn okpd = FieldColumn(t("Код ОКПД2"), "acOKPD", LoadMatch::TextThenBegins);
    okpd.firstChars = 12;
    CardColumn code = FieldColumn(t("ТН ВЭД 10"), "edTNVED", LoadMatch::TextThenBegins);
    code.firstChars = 10;
    CardColumn category = FieldColumn(t("Категория"), "cbKategoriya", LoadMatch::NoneThenBegins);
    category.asTypedOnAdd = true;
    CardColumn country{.title = t("Страна"),
                       .optional = true,
                       .sourceField = "ACcbCountry",
                       .countryCode = true,
                       .whenFilled = "ACcbCountry",
                       .load = LoadMatch::CountryContains};
    // The processor, memories and screen: a correction writes them for the categories that have
    // them and empties them for the phones.
    auto property = [&](CardColumn c) {
        c.correctWhenField = "cbKategoriya";
        c.correctWhenOneOf = gadgets::CategoriesWithProperties();
        return c;
    };
    QList<CardColumn> columns{
        // The code's group, kept beside the code by the form.
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .onLoad = ColumnUse::Keep, .firstChars = 4},
        FieldColumn(t("Наименование товара"), "mmNK"),
        FieldColumn(t("Товарный знак"), "ACcbBrand"),
        FieldColumn(t("Вид товара"), "ACcbVid"),
        FieldColumn(t("Цвет"), "accbColor"),
        FieldColumn(t("Артикул"), "edArtikul"),
        exact(FieldColumn(t("Арт.Тип"), "cbArtikul"), {t("Модель"), t("Артикул")}, t("Модель / Артикул")),
        okpd,
        FieldColumn(t("№ ФНН"), "edFNN"),
        FieldColumn(t("№ РРП"), "edRRPP"),
        code,
        {.title = t("Признак карточки"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {UnitCardKind(), SimCardKind()}},
        category,
        country,
        {.title = t("ГТИН"), .sourceField = "acGtinBox", .asTypedOnAdd = true},
        property(FieldColumn(t("Размер экрана, дюйм"), "edDisplay")),
        property(FieldColumn(t("Встроенная память"), "edPZU")),
        property(exact(FieldColumn(t("ЕИ"), "cbPzu"), GadgetsBuiltInUnits())),
        property(FieldColumn(t("Оперативная память"), "edOZU")),
        property(exact(FieldColumn(t("ЕИ"), "cbOZU"), GadgetsMainUnits())),
        property(FieldColumn(t("Производитель процессора"), "edCpuProduser")),
        property(FieldColumn(t("Модель процессора"), "edCpuModel")),
        refusal,
    };
    columns << permits;
    columns << QList<CardColumn>{
        autoRd,
        OptionalTabColumn(t("Производитель"), "edProduser", "edProduser"),
        OptionalTabColumn(t("Импортер"), "edImporter", "edImporter"),
        OptionalTabColumn(t("Код товара"), "edKodProd", "edKodProd"),
        CatalogueIdColumn(),
        {.title = t("Статус в каталоге"),
         .onAdd = ColumnUse::Keep,
         .onCorrect = ColumnUse::Keep,
         .onLoad = ColumnUse::Keep},
    };
    return columns;
}

// The check in its order: kind, category and code, name and brand; then, but for sets, the
// OKPD2 code, the kind, the colour, the article, ФНН and РРП; the processor, memories and screen
// for the categories that have them; last the GTIN by the card kind.
CardEditorRules GadgetsEditorRules()
{
    using S = CheckStepKind;
    const QStringList sets{SetCardKind(), SimSetCardKind()};
    auto required = [](const char *field, const char *message) {
        return CheckStep{.step = S::Required, .field = field, .message = QString::fromUtf8(message)};
    };
    // A list the user must choose from opens for the choice.
    auto chosen = [&](const char *field, const char *message) {
        CheckStep step = required(field, message);
        step.dropsDown = true;
        return step;
    };
    // Skipped for sets.
    auto unit = [&](CheckStep step) {
        step.exceptKinds = sets;
        return step;
    };
    // Only a unit of a category that describes its processor, memories and screen.
    auto property = [&](CheckStep step) {
        step = unit(step);
        step.unlessField = "cbKategoriya";
        step.unlessValues = gadgets::CategoriesWithoutProperties();
        return step;
    };
    CardEditorRules r;
    r.check = {
        chosen("cbTovarGtin", "Вы не выбрали тип карточки, которую собрались создать"),
        chosen("cbKategoriya", "Вы не выбрали категорию создаваемой карточки"),
        required("edTNVED", "Вы не указали ТН ВЭД создаваемой карточки"),
        {.step = S::MinLength,
         .field = "edTNVED",
         .message = QStringLiteral("ТН ВЭД должен быть 10-и значным"),
         .minLength = 10},
        {.step = S::Cleaned, .field = "mmNK", .message = QStringLiteral("Необходимо указать название товара")},
        {.step = S::Cleaned, .field = "ACcbBrand", .message = QStringLiteral("Необходимо указать товарный знак")},
        unit(required("acOKPD", "Необходимо выбрать/заполнить ОКПД")),
        unit({.step = S::Okpd2Format,
              .field = "acOKPD",
              .message = QStringLiteral("ОКПД должен быть в формате XX.XX.XX.XXX"),
              .minLength = 12}),
        unit(required("ACcbVid", "Необходимо выбрать вид изделия из предложенных")),
        unit(required("accbColor", "Необходимо выбрать цвет из предложенных")),
        unit({.step = S::Cleaned, .field = "edArtikul", .message = QStringLiteral("Необходимо заполнить артикул")}),
        unit(chosen("cbArtikul", "Необходимо выбрать артикул или модель Вы заполнили")),
        unit(required("edFNN", "Необходимо заполнить Федеральный номенклатурный номер предмета снабжения (ФНН)")),
        unit(required("edRRPP", "Необходимо заполнить номер в реестре российской промышленной продукции")),
        property(required("edCpuModel", "Необходимо заполнить модель процессора")),
        property(required("edCpuProduser", "Необходимо заполнить название производителя процессора")),
        property(required("edDisplay", "Необходимо заполнить размер экрана в дюймах")),
        property(required("edPZU", "Необходимо заполнить размер встроенной памяти")),
        property(chosen("cbPzu", "Необходимо выбрать единицу измерения размера встроенной памяти")),
        property(required("edOZU", "Необходимо заполнить размер оперативной памяти")),
        property(chosen("cbOZU", "Необходимо выбрать единицу измерения размера оперативной памяти")),
        {.step = S::Gtin, .field = "acGtinBox", .gtinLengths = {13, 14}},
    };
    // By the kinds' entries: a unit and a set ask for a GTIN; the marketplace cards have none. 13 or
    // 14 characters ask nothing; 14 are a GTIN only with 0 in front (as a loaded card's are).
    r.gtinQuestions = EditProductAndSetGtinQuestions();
    r.gtinQuestions << QString() << QString();
    SetPermitRefusal(r);
    // Clearing the editor keeps the category and its lists' units.
    r.keptOnClear = {QStringLiteral("cbKategoriya"), QStringLiteral("cbDisplay"), QStringLiteral("cbNotMandat")};
    return r;
}

// A unit, a set and the two marketplace cards without a GTIN; a set's editor hides ФНН/РРП (its
// model and properties follow the kind and the category).
CardKindRules GadgetsCardKinds()
{
    // A card read from the catalogue: a kit, a technical card, a marketplace card or set, a set.
    return ProductSetMarketplaceKinds({QStringLiteral("pFNN"), QStringLiteral("ckbMy"), QStringLiteral("cbNotMandat")});
}

} // namespace

void AddGadgetsEditor(nk::CardDescriptor &d)
{
    d.cardKinds = {UnitCardKind(), SetCardKind(), SimCardKind(), SimSetCardKind()};
    d.fields = GadgetsFields(d);
    d.columns = GadgetsColumns();
    d.editor = GadgetsEditorRules();
    d.cardKindRules = GadgetsCardKinds();
    // A card loaded into the editor: no kit read, a technical card selects no kind.
    d.editorKindOrder = nk::KindOrder::TechSimSet;
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = gadgets::kCatalogueGroupId;
    // A card made by analogy is a marketplace card: the form has no technical card.
    d.analogue.kindText = SimCardKind();
}
