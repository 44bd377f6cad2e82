// The toys group: the card rows of "РЕКВИЗИТЫ", the GTIN base file and the headings the form
// starts from.
#include "catalogue/groups/toys/core/toys_lists.h"
#include "catalogue/groups/toys/core/toys_parts.h"

#include "catalogue/core/common_card_code_fill.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/own_card_rules.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

const char kToysNoKind[] = "НЕТ В СПРАВОЧНИКЕ";

// Group 9503 starts with "Коляски для кукол", 9504 with "Карточные игры"; the kinds follow the category.
HeadingRules ToysHeadings()
{
    HeadingRules r;
    HeadingSetup prams;
    prams.headings = {9503};
    prams.categories = {QStringLiteral("Коляски для кукол")};
    prams.kindsByCategory = true;
    HeadingSetup cards;
    cards.headings = {9504};
    cards.categories = {QStringLiteral("Карточные игры")};
    cards.kindsByCategory = true;
    r.setups = {prams, cards};
    r.codes = {{9503, QString(), toys::CodeEntries(9503)}, {9504, QString(), toys::CodeEntries(9504)}};
    for (const QString &category : toys::Categories())
        r.categoryKinds << CategoryKinds{{category}, toys::KindsOfCategory(category)};
    r.firstHeading = 0;
    return r;
}

// A listed card's details in the 32 columns of the prepared table.
CardRowRules ToysCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = 3959;
    r.codeAttr = 13933;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 14;
    r.kindColumn = 15;
    r.categoryColumn = 17;
    r.goodIdColumn = 29;
    r.statusColumn = 30;
    r.attrs = {
        {12, 3},
        {13914, 4, P::ValueType},
        {13914, 5},
        {2477, 6},
        {23823, 7},
        {23513, 8},
        {23515, 9, P::ValueType},
        {23515, 10},
        {13933, 11},
        {3961, 12},
        {15453, 13},
        {2630, 16, P::Country},
        {23300, 18},
        {23765, 19},
        {23557, 20, P::Number},
        {23557, 21, P::Date},
        {23561, 22, P::Number},
        {23561, 23, P::Date},
        {23811, 24},
        {2503, 25},
        {2482, 26},
        {13797, 27},
        {23828, 28},
        {2483, 31},
    };
    return r;
}

// Gtin_toys_<INN>.txt: seventeen fields, each followed by ";"; the codes, the two-letter
// country and the INN bare, the others quoted.
GtinBaseRecipe ToysGtinBase()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(14, t("Бренд"));
    r.fields += QList<BaseField>{
        // An own kind stands for "НЕТ В СПРАВОЧНИКЕ".
        OwnKindBaseField(t("Вид товара"), 3, 28, t(kToysNoKind)),
        QuotedBaseField(t("Артикул/Модель"), {5}, true),
        QuotedBaseField(t("Возраст ребенка"), {7}),
        QuotedBaseField(t("Привод в движение"), {13}),
        QuotedBaseField(t("Срок службы"), {10, 9}),
        QuotedBaseField(t("Материал изделия"), {6}, true),
        BareBaseField(t("ТН ВЭД"), BaseValue::Cells, {11}),
        BareBaseField(t("ОКПД2"), BaseValue::Cells, {12}),
    };
    r.fields += GtinBaseCountryAndInn(16);
    r.fields += QList<BaseField>{QuotedBaseField(t("Статус"), {30}), QuotedBaseField(t("Тип карточки"), {15})};
    r.emptyTitles = 13;
    r.endSeparator = true;
    r.appendOnly = true;
    return r;
}

// The code-table fill's work table: column c becomes column c + 4 of the code table; the type
// of the article and of the service life stands before its value.
CodeFillRules ToysCodeFill()
{
    CodeFillRules r;
    r.fills = true;
    const QString typeTitle = QStringLiteral("Тип");
    r.attrs = {
        FillValue(12, 3),     FillTyped(13914, 5, 4, typeTitle),
        FillValue(2477, 6),   FillValue(23823, 7),
        FillValue(23513, 8),  FillTyped(23515, 10, 9, typeTitle),
        FillValue(13933, 11), FillValue(3961, 12),
        FillValue(15453, 13), FillValue(23828, 14),
        FillValue(2483, 15),  FillValue(2630, 16),
        FillValue(2503, 17),  FillValue(2482, 18),
        FillValue(13797, 19),
    };
    r.attrs += CodeFillPermitDocuments();
    r.freeFirst = 29;
    r.freeLast = 90;
    return r;
}

// A card read from the catalogue into the editor: the code first (its group, then the code with its
// own lists), then the attributes the toys card carries.
QList<AttrField> ToysEditorFill()
{
    using F = AttrFill;
    return {
        {13933, "cbTnved_G", F::Heading, "edTNVED"},
        // The code of the OKPD2 list's entry that begins with it, else the code as it came.
        {3961, "acOKPD", F::Kind},
        {2504, "ACcbBrand"},
        {2478, "mmNK"},
        {23765, "edSGR"},
        {2503, "edProduser"},
        {2482, "edImporter"},
        {13797, "edKodProd"},
        {23821, "edKolNabor"},
        {16271, "mmSostavNabor"},
        {23828, "ACcbVidMy"},
        {13914, "edArtikul", F::ArticleKind, "cbArtikul"},
        {12, "ACcbVid", F::Kind},
        {2477, "acbMaterial", F::BeginsWith},
        {2483, "mmSostav"},
        {23823, "cbAge", F::BeginsWith},
        {15453, "acPrivod", F::BeginsWith},
        {23515, "edSrokSlug", F::ValueAndType, "cbSrokSlug"},
        // The usage read is the usage shown, "СРОК ИСПОЛЬЗОВАНИЯ НЕ УСТАНАВЛИВАЕТСЯ" too.
        {23513, "cbCharakter", F::BeginsWith},
        {23811, "cbAutoRD", F::Ticked},
        {2630, "ACcbCountry", F::Country},
        {23557, "edDS", F::NumberAndDate, "tDS"},
        {23561, "edSS", F::NumberAndDate, "tSS"},
        {23300, "edOtkP", F::Refusal, "cbNoSert"},
    };
}

// The main window's code-table titles and the national-system window's grid titles.
GroupServices ToysOtherWindows()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GroupServices s;
    s.codeTableTitles = BracketCodeTableTitleHead()
                        + QStringList{t("Артикул/Модель [Pr6]"),
                                      t("Возраст ребенка [Pr7]"),
                                      t("Привод в движение [Pr8]"),
                                      t("Срок службы [Pr9]"),
                                      t("Материал изделия [Pr10]"),
                                      t("ТН ВЭД (11)"),
                                      t("ОКПД2 (12)"),
                                      t("Страна (13)"),
                                      t("Country (14)"),
                                      t("ИНН произв. (15)"),
                                      t("Статус"),
                                      t("Тип карточки")};
    s.orderGridTitles = {t("№"),
                         t("GTIN"),
                         t("Наименование товара"),
                         t("Бренд"),
                         t("Вид товара"),
                         t("Артикул/Модель"),
                         t("Возраст ребенка"),
                         t("Привод в движение"),
                         t("Срок службы"),
                         t("Материал изделия"),
                         t("ТН ВЭД"),
                         t("ОКПД2"),
                         t("Страна"),
                         t("Country"),
                         t("ИНН произв."),
                         t("Статус"),
                         t("Тип карточки")};
    // Columns 0 to 2 always titled, 3 to 7 while not hidden, then while wider than 10 pixels.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 8;
    s.gtinRows = ToysGtinRows;
    return s;
}

QStringList ToysTnvedTree()
{
    return toys::TnvedTree();
}

} // namespace

bool ToysGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    static const GtinRecordRules rules{
        .fields = {{"name", true},
                   {"brand", true},
                   {.key = "productKind", .otherKey = "productKindOther", .otherWhen = kToysNoKind},
                   {"model", true},
                   {"minAgeChild", true},
                   {"gearType", true},
                   {"serviceLife", true},
                   {"productMaterial", true},
                   {"tnVedCode10"},
                   {"okpd2Group"},
                   {"country"},
                   {"countryAlpha2"},
                   {"inn"}},
        .cardKind = true,
        .productGroupId = QStringLiteral("27"),
        .tnvedGroups = {QStringLiteral("9503"), QStringLiteral("9504")},
        // Doll prams of this code are not the group's goods.
        .tnvedCodesLeftOut = {QStringLiteral("9503001009")},
        .statusText = true,
        .setKindFirst = true};
    return GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

void AddToysServices(nk::CardDescriptor &d)
{
    d.headings = ToysHeadings();
    d.services.tnvedTree = ToysTnvedTree;
    d.ownCards.editorFill = ToysEditorFill();
    // A card read by its GTIN or from the list replaces what the editor and the package grid held.
    d.readClearsEditor = true;
    d.cardRow = ToysCardRow();
    d.gtinBase = ToysGtinBase();
    d.codeFill = ToysCodeFill();
    // The other windows' asks; the card's share of the services (the reference tree) stays.
    const GroupServices s = ToysOtherWindows();
    d.services.codeTableTitles = s.codeTableTitles;
    d.services.orderGridTitles = s.orderGridTitles;
    d.services.orderGridShownFrom = s.orderGridShownFrom;
    d.services.orderGridWideFrom = s.orderGridWideFrom;
    d.services.gtinRows = s.gtinRows;
    // The base file of children's clothing when the main window has that group chosen.
    d.gtinBaseByMainCaption = true;
}
