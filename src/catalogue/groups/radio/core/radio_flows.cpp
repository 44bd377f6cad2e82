// The radio-electronics group: publication, package levels, workbooks, sets, the listed cards'
// details and the GTIN base, the code-table fill and the other windows' asks.
#include "catalogue/groups/radio/core/radio_flows.h"

#include "catalogue/core/common_card_code_fill.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's radio-electronics cards.
enum RadioFlowAttr {
    kRadioFlowKind = 12,
    kRadioFlowImporter = 2482,
    kRadioFlowRrp = 2463,
    kRadioFlowProducer = 2503,
    kRadioFlowCountry = 2630,
    kRadioFlowHeading = 3959,
    kRadioFlowOkpd2 = 3961,
    kRadioFlowSupplierCode = 13797,
    kRadioFlowArticle = 13914,
    kRadioFlowTnved = 13933,
    kRadioFlowRefusal = 23300,
    kRadioFlowDeclaration = 23557,
    kRadioFlowCertificate = 23561,
    kRadioFlowRegistration = 23765,
    kRadioFlowAutoRd = 23811,
    kRadioFlowFnn = 23819,
    kRadioFlowOwnKind = 23828,
    kRadioFlowVariable = 24003,
    kRadioFlowMinimum = 24004,
    kRadioFlowNominal = 24005,
};

// The catalogue's id of the group: its sets' group attribute and the product-info filter.
constexpr int kRadioCatalogueGroup = 28;
const char kRadioNoKind[] = "НЕТ В СПРАВОЧНИКЕ";

// A listed card's details in the 32 columns of the prepared table.
CardRowRules RadioCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = kRadioFlowHeading;
    r.codeAttr = kRadioFlowTnved;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.kindColumn = 11;
    r.categoryColumn = 12;
    r.gtinColumn = 14;
    r.goodIdColumn = 30;
    r.statusColumn = 31;
    // A kit, a technical card, an industrial-marking card, then a set.
    r.kindOrder = KindOrder::KitTechSimSet;
    r.attrs = {
        {kRadioFlowKind, 3},
        {kRadioFlowOwnKind, 4},
        {kRadioFlowArticle, 5},
        {kRadioFlowArticle, 6, P::ValueType},
        {kRadioFlowOkpd2, 7},
        {kRadioFlowFnn, 8},
        {kRadioFlowRrp, 9},
        {kRadioFlowTnved, 10},
        {kRadioFlowCountry, 13, P::Country},
        {kRadioFlowVariable, 15},
        {kRadioFlowMinimum, 16},
        {kRadioFlowMinimum, 17, P::ValueType},
        {kRadioFlowNominal, 18},
        {kRadioFlowNominal, 19, P::ValueType},
        {kRadioFlowRefusal, 20},
        {kRadioFlowRegistration, 21},
        {kRadioFlowDeclaration, 22, P::Number},
        {kRadioFlowDeclaration, 23, P::Date},
        {kRadioFlowCertificate, 24, P::Number},
        {kRadioFlowCertificate, 25, P::Date},
        {kRadioFlowAutoRd, 26},
        {kRadioFlowProducer, 27},
        {kRadioFlowImporter, 28},
        {kRadioFlowSupplierCode, 29},
    };
    return r;
}

// Seventeen fields, each followed by ";": the number and the GTIN bare, the codes, the
// two-letter country and the INN bare, the others quoted; an own kind stands for "НЕТ В
// СПРАВОЧНИКЕ". Every run appends its lines, a GTIN written before too.
GtinBaseRecipe RadioGtinBase()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(14);
    r.fields += QList<BaseField>{
        OwnKindBaseField(t("Вид товара"), 3, 4, t(kRadioNoKind)),
        QuotedBaseField(t("Артикул/Модель"), {6, 5}, true),
        QuotedBaseField(t("№ ФНН"), {8}),
        QuotedBaseField(t("№ РПП"), {9}),
        QuotedBaseField(t("Переменная характеристика"), {15}),
        QuotedBaseField(t("Номинал"), {18}),
        BareBaseField(t("ТН ВЭД"), BaseValue::Cells, {10}),
        BareBaseField(t("ОКПД2"), BaseValue::Cells, {7}),
    };
    r.fields += GtinBaseCountryAndInn(13);
    r.fields += QList<BaseField>{QuotedBaseField(t("Статус"), {31}), QuotedBaseField(t("Тип карточки"), {11})};
    r.emptyTitles = 13;
    r.endSeparator = true;
    r.appendOnly = true;
    return r;
}

// The code-table fill's work table: column c becomes column c + 4 of the code table.
CodeFillRules RadioCodeFill()
{
    CodeFillRules r;
    r.fills = true;
    // A kit, a technical card, an industrial-marking card, then a set.
    r.kindOrder = KindOrder::KitTechSimSet;
    const QString typeTitle = QStringLiteral("Тип");
    const QString blank = QStringLiteral(" ");
    r.attrs = {FillValue(kRadioFlowKind, 3),
               FillValue(kRadioFlowOwnKind, 4),
               FillTyped(kRadioFlowArticle, 5, 6, typeTitle),
               FillValue(kRadioFlowOkpd2, 7),
               FillValue(kRadioFlowFnn, 8),
               FillValue(kRadioFlowRrp, 9),
               FillValue(kRadioFlowTnved, 10),
               FillValue(kRadioFlowCountry, 11),
               FillValue(kRadioFlowVariable, 12),
               FillTyped(kRadioFlowMinimum, 13, 14, typeTitle, blank),
               FillTyped(kRadioFlowNominal, 15, 16, typeTitle, blank),
               FillValue(kRadioFlowProducer, 17),
               FillValue(kRadioFlowImporter, 18),
               FillValue(kRadioFlowSupplierCode, 19)};
    r.attrs += CodeFillPermitDocuments();
    r.freeFirst = 29;
    r.freeLast = 90;
    return r;
}

GroupServices RadioServices()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GroupServices s;
    s.codeTableTitles =
        BracketCodeTableTitleHead()
        + QStringList{
            t("Артикул/Модель [Pr6]"), t("№ ФНН [Pr7]"),      t("№ РПП [Pr8]"), t("Переменная характеристика"),
            t("Номинал [Pr10]"),       t("ТН ВЭД (11)"),      t("ОКПД2 (12)"),  t("Страна (13)"),
            t("Country (14)"),         t("ИНН произв. (15)"), t("Статус"),      t("Тип карточки")};
    s.orderGridTitles = {t("№"),
                         t("GTIN"),
                         t("Наименование товара"),
                         t("Товарный знак"),
                         t("Вид товара"),
                         t("Артикул/Модель"),
                         t("№ ФНН"),
                         t("№ РПП"),
                         t("Переменная характеристика"),
                         t("Номинал"),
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
    s.gtinRows = RadioGtinRows;
    return s;
}

} // namespace

bool RadioGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    static const GtinRecordRules rules{
        .fields = {{"name", true},
                   {"brand", true},
                   {.key = "productKind", .otherKey = "productKindOther", .otherWhen = kRadioNoKind},
                   {"model", true},
                   {"federalSupplyItemNumber"},
                   {"industrialRegistryNumber"},
                   {"variableType"},
                   {"variablePropertyMax"},
                   {"tnVedCode10"},
                   {"okpd2Group"},
                   {"country"},
                   {"countryAlpha2"},
                   {"inn"}},
        .cardKind = true,
        .productGroupId = QString::number(kRadioCatalogueGroup),
        .statusText = true,
        .industrialKinds = true};
    return GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

void AddRadioFlows(nk::CardDescriptor &d)
{
    // Publication, package levels, workbooks (the table's 32 columns; the dates of the declaration and the
    // certificate) and sets as every form with the industrial-marking kinds has them.
    SetMarketplaceFlows(d, kRadioCatalogueGroup, {23, 25});
    // The listed cards' details, the GTIN base, the code-table fill and the other windows' asks.
    d.cardRow = RadioCardRow();
    d.gtinBase = RadioGtinBase();
    d.codeFill = RadioCodeFill();
    // The card's share of the services (the reference tree, the analogous card) stays as it is.
    const GroupServices s = RadioServices();
    d.services.codeTableTitles = s.codeTableTitles;
    d.services.orderGridTitles = s.orderGridTitles;
    d.services.orderGridShownFrom = s.orderGridShownFrom;
    d.services.orderGridWideFrom = s.orderGridWideFrom;
    d.services.gtinRows = s.gtinRows;
}
