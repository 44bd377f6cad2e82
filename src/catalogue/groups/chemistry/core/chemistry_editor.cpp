// The cosmetics and household chemistry group: editor fields, card columns, checks and card kinds.
#include "catalogue/groups/chemistry/core/chemistry_lists.h"
#include "catalogue/groups/chemistry/core/chemistry_parts.h"

#include "catalogue/core/common_card_kinds.h"

#include "catalogue/core/common_card_fields.h"

// The fields and columns name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Units of the nominal quantity. The same list fills cbEi and, joined with the package units, the
// entries of the table's first "ЕИ" column, so a unit added here reaches both the form and the
// loading of a row. "мл" has to stay, as cbEi starts with it.
QStringList ChemQuantityUnits()
{
    return {QStringLiteral("мл"), QStringLiteral("л"), QStringLiteral("г"), QStringLiteral("кг"), QStringLiteral("шт")};
}
// Units of a razor's package count, for cbColUpak. "шт." with its dot is a different entry from
// the "шт" of the nominal quantity; the two lists are joined for one exactly matched column, so
// the dot is what tells the entries apart there.
QStringList ChemPackageUnits()
{
    return {QStringLiteral("шт."),  QStringLiteral("пакетик"), QStringLiteral("пакетиков"),
            QStringLiteral("саше"), QStringLiteral("пара"),    QStringLiteral("пары")};
}
// Units of a razor's service life, for cbSrokSlug and the table's second "ЕИ" column. The field
// starts with "г; лет", so that entry must keep its spelling.
QStringList ChemServiceLifeUnits()
{
    return {QStringLiteral("сут; дн"), QStringLiteral("мес"), QStringLiteral("г; лет")};
}
// "СРОК СЛУЖБЫ" is compared as whole text in the form, in the card check and in the editor's feed.
// Changed here alone, it would no longer show the service life row, and the number would be
// neither asked for nor sent.
QStringList ChemUsages()
{
    return {QStringLiteral("СРОК ГОДНОСТИ"), QStringLiteral("СРОК СЛУЖБЫ"),
            QStringLiteral("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ")};
}
// The texts "1" to "10" for cbSostavType. The "№" column is matched exactly against the same list,
// so a row with "11" or "01" has no entry here.
QStringList ChemCompositionNumbers()
{
    QStringList numbers;
    for (int n = 1; n <= 10; ++n)
        numbers << QString::number(n);
    return numbers;
}

// The editor: the kind and GTIN strip, the listed attributes, the typed ones (the razor rows
// among them, shown by the form's code hook), the name, the country; the permits and the
// participants on the optional tab.
QList<EditorField> ChemistryFields(const CardDescriptor &d)
{
    using K = FieldKind;
    using R = FieldRole;
    const auto hidden = ShowWhen::Hidden;
    const auto extra = FieldTab::Additional;
    // Each field names its container through `group`: edVolume sits in pNomKol, which sits in
    // gbSam. Renaming a panel therefore means changing the fields inside it too. cbTnved_G has no
    // entries yet; AddChemistryHeadingList gives it them at the end of the descriptor's set-up.
    QList<EditorField> fields{
        CardFrameBox(),
        GtinPanel("gbGtin"),
        CardKindField(QStringLiteral("Тип карточки:"), d.cardKinds),
        GtinCodeField(QStringLiteral("ГТИН:"), /*beside=*/true, /*pasteAllowed=*/true),
        GenerateGtinButton(QStringLiteral("Сгенерировать")),
        FillAvailableGtinButton(),
        // Chosen from lists.
        ListedAttributesBox("gbGtin"),
        {.control = "pGrupp", .kind = K::Panel, .group = "gbSpisok"},
        {.control = "cbTnved_G",
         .kind = K::List,
         .label = QStringLiteral("Группа ТН ВЭД : "),
         .role = R::TnvedGroup,
         .group = "pGrupp"},
        {.control = "pTnved", .kind = K::Panel, .group = "gbSpisok"},
        TnvedCodeField(),
        TnvedReferenceButton(),
        {.control = "cbKategoriya",
         .kind = K::List,
         .label = QStringLiteral("Категория:"),
         .role = R::Category,
         .group = "gbSpisok"},
        {.control = "ACcbVid",
         .kind = K::Combo,
         .label = QStringLiteral("Вид изделия: "),
         .upperCase = true,
         .role = R::Kind,
         .rebuildsName = true,
         .group = "gbSpisok"},
        // Typed by the user.
        TypedAttributesBox("gbSam", "gbGtin"),
        // The nominal quantity of every card but a razor.
        {.control = "pNomKol", .kind = K::Panel, .group = "gbSam"},
        {.control = "edVolume",
         .label = QStringLiteral("Количество:  "),
         .maxLength = 50,
         .rebuildsName = true,
         .group = "pNomKol",
         .hint = QStringLiteral("(номинальное)")},
        {.control = "cbEi",
         .kind = K::List,
         .list = ChemQuantityUnits(),
         .initial = QStringLiteral("мл"),
         .rebuildsName = true,
         .group = "pNomKol",
         .beside = true},
        // A razor's count in the package and its blades.
        {.control = "pVolume", .kind = K::Panel, .shown = hidden, .group = "gbSam"},
        {.control = "edKolUpak",
         .label = QStringLiteral("В упаковке:  "),
         .maxLength = 50,
         .rebuildsName = true,
         .group = "pVolume",
         .hint = QStringLiteral("Количество единиц употребления в упаковке")},
        {.control = "cbColUpak",
         .kind = K::List,
         .list = ChemPackageUnits(),
         .initial = QStringLiteral("шт."),
         .rebuildsName = true,
         .group = "pVolume",
         .beside = true},
        // Every razor but its parts has blades.
        {.control = "edShape",
         .label = QStringLiteral("Количество лезвий:"),
         .initial = QStringLiteral("2"),
         .shown = ShowWhen::ByCode,
         .group = "pVolume",
         .hint = QStringLiteral("Количество лезвий в рабочей части"),
         .beside = true,
         .hideCodes = {QString::fromLatin1(chemistry::kRazorPartsCode)}},
        {.control = "pKinder", .kind = K::Panel, .group = "gbSam"},
        {.control = "cbKinder",
         .kind = K::Check,
         .label = QStringLiteral("Предназначено для детей"),
         .group = "pKinder"},
        {.control = "cbCharakter",
         .kind = K::List,
         .label = QStringLiteral("Использование: "),
         .list = ChemUsages(),
         .initial = QStringLiteral("СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ"),
         .group = "gbSam",
         .hint = QStringLiteral("Характеристика срока использования товара")},
        // The block of own-entry rows: service life, composition, kit composition.
        {.control = "pModArtSos", .kind = K::Panel, .group = "gbSam"},
        {.control = "pSrokSlug", .kind = K::Panel, .shown = hidden, .group = "pModArtSos"},
        {.control = "edSrokSlug",
         .label = QStringLiteral("Срок службы: "),
         .maxLength = 50,
         .rebuildsName = true,
         .group = "pSrokSlug"},
        {.control = "cbSrokSlug",
         .kind = K::List,
         .list = ChemServiceLifeUnits(),
         .initial = QStringLiteral("г; лет"),
         .group = "pSrokSlug",
         .beside = true},
        {.control = "pSostav", .kind = K::Panel, .group = "pModArtSos"},
        {.control = "cbSostavType",
         .kind = K::List,
         .label = QStringLiteral("Состав товара: "),
         .list = ChemCompositionNumbers(),
         .initial = QStringLiteral("1"),
         .group = "pSostav"},
        {.control = "mmSostav", .kind = K::Memo, .group = "pSostav", .beside = true},
        // Only a razor with replaceable blades has a kit.
        {.control = "pKomplekt",
         .kind = K::Panel,
         .shown = ShowWhen::ByCode,
         .group = "pModArtSos",
         .showCodes = {QString::fromLatin1(chemistry::kRazorKitCode)}},
        {.control = "mmKomplekt", .kind = K::Memo, .label = QStringLiteral("Комплектация: "), .group = "pKomplekt"},
        UnlistedBrandField("gbSam"),
        {.control = "gbName", .kind = K::GroupBox, .label = QStringLiteral("Наименование: "), .group = "gbSam"},
        BuiltNameMemo("gbName"),
        OwnNameCheck("gbSam"),
        // Optional, but on the first tab.
        OptionalAttributesBox("gbNeObyaz", "gbGtin"),
        CountryField({.label = QStringLiteral("Страна : "),
                      .group = "gbNeObyaz",
                      .initial = RussiaCountryItem(),
                      .rebuildsName = true}),
        FillCountryButton(QStringLiteral("Заполнить"), "gbNeObyaz"),
        {.control = "cbNotMandat",
         .kind = K::Check,
         .label = QStringLiteral("Описывать не обязательные реквизиты"),
         .role = R::OptionalBox,
         .group = "gbNeObyaz"},
        GoodIdField(),
        // The optional tab: permit documents, then the participants.
        {.control = "gbDocs",
         .kind = K::GroupBox,
         .label = QStringLiteral("Разрешительная документация"),
         .tab = extra},
        NoPermitsCheck("gbDocs"),
        RegistrationField("gbDocs", FieldTab::Additional),
        RefusalLetterField("gbDocs"),
    };
    fields += PermitDocumentFields("gbDocs", extra);
    // cbAutoRD follows the permit fields in the list and shares their gbDocs box, since it
    // concerns attaching those same documents to the codes.
    fields += QList<EditorField>{
        {.control = "cbAutoRD",
         .kind = K::Check,
         .label = QStringLiteral("Автоприкрепление сведений по РД к кодам идентификации"),
         .tab = extra,
         .group = "gbDocs"},
        {.control = "gbUOT",
         .kind = K::GroupBox,
         .label = QStringLiteral("Идентификация участников оборота товаров"),
         .tab = extra},
        {.control = "edProduser",
         .kind = K::Combo,
         .label = QStringLiteral("Производитель: "),
         .tab = extra,
         .group = "gbUOT"},
        {.control = "edImporter",
         .kind = K::Combo,
         .label = QStringLiteral("Импортер: "),
         .tab = extra,
         .group = "gbUOT"},
        {.control = "edKodProd",
         .kind = K::Combo,
         .label = QStringLiteral("Код товара поставщика: "),
         .tab = extra,
         .group = "gbUOT",
         .hint = QStringLiteral("Код товара в учетной системе поставщика")},
    };
    return fields;
}

// The prepared card's columns 0 to 29 of the table's 31.
QList<CardColumn> ChemistryColumns()
{
    // Titles hold Cyrillic and are read as UTF-8, while the control names stay plain C strings.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto field = [](QString title, const char *source) { return CardColumn{.title = title, .sourceField = source}; };
    // The helpers take a column by value and return the changed copy, so they can be nested:
    // razor(exact(field(...), entries), "cbColUpak") first makes the column, then gives it its
    // list for loading, then adds the razor's other source.
    auto exact = [](CardColumn c, const QStringList &entries) {
        c.load = LoadMatch::Exact;
        c.loadEntries = entries;
        return c;
    };
    // Starts from field() and changes only the optional mark, so conditions such as whenTicked are
    // set on the result afterwards.
    auto optional = [&](QString title, const char *source) {
        CardColumn c = field(title, source);
        c.optional = true;
        return c;
    };
    const QString razors = QString::number(chemistry::kRazors);
    const QString razorKit = QString::fromLatin1(chemistry::kRazorKitCode);
    const QString razorParts = QString::fromLatin1(chemistry::kRazorPartsCode);
    // A razor writes this field instead ("": nothing).
    auto razor = [&](CardColumn c, const char *instead) {
        // The column keeps its place and title and only its source changes. "Количество" takes
        // edVolume for an ordinary card and edKolUpak for a code under 8212, so one cell holds
        // either the nominal quantity or the package count.
        c.byCode << ColumnByCode{.codes = {razors}, .field = instead};
        return c;
    };
    // Only a razor writes it.
    auto razorOnly = [&](CardColumn c) {
        // With `others` set, the rule covers the codes outside 8212. It names no field, so those
        // cards leave the cell without a value, while a razor falls through to the column's own
        // source.
        c.byCode << ColumnByCode{.codes = {razors}, .others = true};
        return c;
    };
    // The empty name means that a razor writes nothing here, even with the box ticked.
    CardColumn kinder = razor(field(t("Для детей"), "cbKinder"), "");
    kinder.yesNo = true;
    kinder.yesNoAnyCase = true;
    // The kit of a razor with replaceable blades stands where the composition does.
    CardColumn composition = field(t("Состав"), "mmSostav");
    // The kit code is itself a razor code, so its entry stands ahead of the one for all razors. A
    // kit card writes mmKomplekt under "Комплектация", any other razor gets only the changed
    // title, and an ordinary card keeps mmSostav under "Состав".
    composition.byCode = {{.codes = {razorKit}, .field = "mmKomplekt", .title = t("Комплектация")},
                          {.codes = {razors}, .title = t("Комплектация")}};
    CardColumn blades = razorOnly(field(t("Количество лезвий"), "edShape"));
    // Razor parts fall under 8212 too, so the `others` rule from razorOnly doesn't cover them.
    // This entry goes in front and names no field. Without it a parts card could write the "2"
    // that edShape starts with, though the editor hides that field for its code.
    blades.byCode.prepend(ColumnByCode{.codes = {razorParts}});
    // Only while a permit document is named; a correction otherwise leaves the cell as it was.
    CardColumn autoRd = optional(t("Прикреплять РД к кодам"), "cbAutoRD");
    // One of the three documents is enough. The table's feed sets the same condition on the three
    // matching columns, so a change to the set of permits belongs in both places.
    autoRd.whenAnyFilled = {QStringLiteral("edSGR"), QStringLiteral("edDS"), QStringLiteral("edSS")};
    autoRd.conditionKeeps = true;
    autoRd.yesNo = true;
    autoRd.yesNoAnyCase = true;
    CardColumn refusal = optional(t("Отказное письмо"), "edOtkP");
    // Both conditions must hold: the cbNoSert tick and a text in edOtkP. A text left in the field
    // after the tick is taken off isn't written.
    refusal.whenTicked = "cbNoSert";
    refusal.whenFilled = "edOtkP";
    // The feed rules find these cells by title, so a title changed here must change there as well.
    // "ЕИ" stands twice, in column 5 for the quantity and in column 13 for the service life, and
    // the feed tells them apart by their order: swapping the two would exchange the units.
    QList<CardColumn> columns{
        {.title = t("Код ТНВЭД"), .sourceField = "cbTnved_G", .firstChars = 4, .load = LoadMatch::BeginsWith},
        field(t("Наименование товара"), "mmNK"),
        field(t("Товарный знак"), "ACcbBrand"),
        field(t("Вид товара"), "ACcbVid"),
        razor(field(t("Количество"), "edVolume"), "edKolUpak"),
        razor(exact(field(t("ЕИ"), "cbEi"), ChemQuantityUnits() + ChemPackageUnits()), "cbColUpak"),
        kinder,
        blades,
        exact(field(t("Использование"), "cbCharakter"), ChemUsages()),
        razor(exact(field(t("№"), "cbSostavType"), ChemCompositionNumbers()), ""),
        composition,
        {.title = t("ТН ВЭД 10"), .sourceField = "edTNVED", .firstChars = 10, .load = LoadMatch::TextThenBegins},
        razorOnly(field(t("Срок службы"), "edSrokSlug")),
        razorOnly(exact(field(t("ЕИ"), "cbSrokSlug"), ChemServiceLifeUnits())),
        field(t("ГТИН"), "acGtinBox"),
        // A unit's row loads as a unit, any other kind as a technical card.
        {.title = t("Признак"),
         .sourceField = "cbTovarGtin",
         .load = LoadMatch::Exact,
         .loadEntries = {t("Единица товара")},
         .loadFallback = t("Техническая карточка"),
         .asTypedOnAdd = true},
        {.title = t("Страна"),
         .sourceField = "ACcbCountry",
         .countryCode = true,
         .whenFilled = "ACcbCountry",
         .load = LoadMatch::CountryContains,
         .conditionKeeps = true},
        {.title = t("Категория"),
         .sourceField = "cbKategoriya",
         .load = LoadMatch::NoneThenBegins,
         .asTypedOnAdd = true},
        refusal,
    };
    // The nineteen columns above take places 0 to 18 and the six below must end at 29, so this
    // helper has to give five, 19 to 23. cbAutoRD then stands in column 24 and the catalogue id in
    // 29. A column added in between moves every later one.
    columns << PermitDocumentColumns();
    columns << QList<CardColumn>{
        autoRd,
        optional(t("Производитель"), "edProduser"),
        optional(t("Импортер"), "edImporter"),
        optional(t("Код товара"), "edKodProd"),
        ReservedColumn(),
        CatalogueIdColumn(),
    };
    // The catalogue status past the id is no card column.
    return columns;
}

// The check in its order: name and brand, the GTIN by the card kind, a set passes, then the
// kind and the composition or the nominal quantity (the razor steps are the form's hook).
CardEditorRules ChemistryEditorRules()
{
    using S = CheckStepKind;
    CardEditorRules r;
    r.check = NameAndBrandChecks();
    // KindDone stands between the other two steps on purpose. A set still has its GTIN checked,
    // but it stops before ACcbVid, a field it isn't asked for. Moving KindDone up would skip the
    // set's GTIN check, and moving it down would demand a kind from it.
    r.check << QList<CheckStep>{
        {.step = S::Gtin, .field = "acGtinBox"},
        {.step = S::KindDone, .cardKind = SetCardKind()},
        {.field = "ACcbVid", .message = QStringLiteral("Необходимо выбрать вид изделия")},
    };
    r.gtinQuestions = EditProductAndSetGtinQuestions();
    r.gtinQuestions << QString();
    SetPermitRefusal(r);
    // The razor's package count and its unit are kept here, while the nominal quantity in edVolume
    // and its unit in cbEi are not in the list. The names are plain text, so a renamed control has
    // to be renamed here too.
    r.keptOnClear = {QStringLiteral("acGtinBox"),    QStringLiteral("edKolUpak"), QStringLiteral("cbColUpak"),
                     QStringLiteral("cbSostavType"), QStringLiteral("cbAutoRD"),  QStringLiteral("cbNotMandat")};
    r.countryButton = "cbContry";
    r.checkOnCorrect = true;
    return r;
}

// The kinds' layouts: a set shows the set editor, a technical card hides the GTIN buttons.
CardKindRules ChemistryCardKinds()
{
    // The kinds stand in the order of the descriptor's cardKinds: unit, set, technical card. The
    // captions differ from those entries ("Карточка товара" against "Единица товара"), so position
    // is what pairs them, and a new kind needs its place in both lists. The set editor's titles
    // and widths pair up the same way, three of each.
    return {.frame = "gbGtin",
            .gtinButtons = {QStringLiteral("sbGenerateGTIN"), QStringLiteral("sbMyGtin")},
            .kinds = {{.caption = QStringLiteral("Карточка товара")},
                      {.caption = QStringLiteral("Карточка набора"), .set = true},
                      {.caption = QStringLiteral("Техническая карточка"), .gtin = false}},
            .setTitles = {QStringLiteral("ГТИН"), QStringLiteral("Кол-во"), QStringLiteral("Название")},
            .setWidths = {90, 50, 307}};
}

} // namespace

// Needs d.cardKinds to be filled already, because the card kind field copies them. It assigns the
// fields and columns whole, so whatever an earlier step had put there would be lost; steps that
// adjust single fields or columns have to run after it.
void AddChemistryEditor(nk::CardDescriptor &d)
{
    d.fields = ChemistryFields(d);
    d.columns = ChemistryColumns();
    d.editor = ChemistryEditorRules();
    d.cardKindRules = ChemistryCardKinds();
    // A set's only attribute: the group's id in the catalogue.
    d.setGroupAttrId = 23768;
    d.catalogueGroupId = 35;
}

// Gives the heading list to each field with the TnvedGroup role, in this group cbTnved_G. The
// fields must exist by then: called before AddChemistryEditor, the loop would find nothing and the
// later assignment would leave the list empty.
void AddChemistryHeadingList(nk::CardDescriptor &d)
{
    const QStringList groups = chemistry::TnvedGroups();
    for (nk::EditorField &f : d.fields)
        if (f.role == nk::FieldRole::TnvedGroup) {
            f.list = groups;
            // value(0) returns an empty string when there are no headings, where an index would
            // run past the end.
            f.initial = groups.value(0);
        }
}
