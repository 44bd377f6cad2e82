// The laptops-and-smartphones group: publication, package levels, workbooks, sets, the listed
// cards' details, the code-table fill and the other windows' asks.
#include "catalogue/groups/gadgets/core/gadgets_flows.h"

#include "catalogue/core/common_card_code_fill.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's laptop and smartphone cards.
enum GadgetsFlowAttr {
    kGadgetsFlowKind = 12,
    kGadgetsFlowColour = 36,
    kGadgetsFlowImporter = 2482,
    kGadgetsFlowRrp = 2463,
    kGadgetsFlowProducer = 2503,
    kGadgetsFlowCountry = 2630,
    kGadgetsFlowHeading = 3959,
    kGadgetsFlowOkpd2 = 3961,
    kGadgetsFlowSupplierCode = 13797,
    kGadgetsFlowArticle = 13914,
    kGadgetsFlowTnved = 13933,
    kGadgetsFlowScreen = 14548,
    kGadgetsFlowCpuModel = 21573,
    kGadgetsFlowCoreMemory = 21579,
    kGadgetsFlowStorage = 21639,
    kGadgetsFlowCpuMaker = 21942,
    kGadgetsFlowRefusal = 23300,
    kGadgetsFlowDeclaration = 23557,
    kGadgetsFlowCertificate = 23561,
    kGadgetsFlowRegistration = 23765,
    kGadgetsFlowAutoRd = 23811,
    kGadgetsFlowFnn = 23819,
};

// The catalogue's id of the group: its sets' group attribute and the product-info filter.
constexpr int kGadgetsCatalogueGroup = 51;

// A listed card's details in the 34 columns of the prepared table.
CardRowRules GadgetsCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = kGadgetsFlowHeading;
    r.codeAttr = kGadgetsFlowTnved;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.kindColumn = 11;
    r.categoryColumn = 12;
    r.gtinColumn = 14;
    r.goodIdColumn = 32;
    r.statusColumn = 33;
    // A kit, a technical card, an industrial-marking card, then a set.
    r.kindOrder = KindOrder::KitTechSimSet;
    r.attrs = {
        {kGadgetsFlowKind, 3},
        {kGadgetsFlowColour, 4},
        {kGadgetsFlowArticle, 5},
        {kGadgetsFlowArticle, 6, P::ValueType},
        {kGadgetsFlowOkpd2, 7},
        {kGadgetsFlowFnn, 8},
        {kGadgetsFlowRrp, 9},
        {kGadgetsFlowTnved, 10},
        {kGadgetsFlowCountry, 13, P::Country},
        {kGadgetsFlowScreen, 15},
        {kGadgetsFlowStorage, 16},
        {kGadgetsFlowStorage, 17, P::ValueType},
        {kGadgetsFlowCoreMemory, 18},
        {kGadgetsFlowCoreMemory, 19, P::ValueType},
        {kGadgetsFlowCpuMaker, 20},
        {kGadgetsFlowCpuModel, 21},
        {kGadgetsFlowRefusal, 22},
        {kGadgetsFlowRegistration, 23},
        {kGadgetsFlowDeclaration, 24, P::Number},
        {kGadgetsFlowDeclaration, 25, P::Date},
        {kGadgetsFlowCertificate, 26, P::Number},
        {kGadgetsFlowCertificate, 27, P::Date},
        {kGadgetsFlowAutoRd, 28},
        {kGadgetsFlowProducer, 29},
        {kGadgetsFlowImporter, 30},
        {kGadgetsFlowSupplierCode, 31},
    };
    return r;
}

// The code-table fill's work table: column c becomes column c + 4 of the code table. The
// characteristics the radio cards place (own kind, variable characteristic) take free columns here.
CodeFillRules GadgetsCodeFill()
{
    CodeFillRules r;
    r.fills = true;
    // A kit, a technical card, an industrial-marking card, then a set.
    r.kindOrder = KindOrder::KitTechSimSet;
    const QString typeTitle = QStringLiteral("Тип");
    const QString blank = QStringLiteral(" ");
    r.attrs = {FillValue(kGadgetsFlowKind, 3),
               FillValue(kGadgetsFlowColour, 4),
               FillTyped(kGadgetsFlowArticle, 5, 6, typeTitle),
               FillValue(kGadgetsFlowOkpd2, 7),
               FillValue(kGadgetsFlowFnn, 8),
               FillValue(kGadgetsFlowRrp, 9),
               FillValue(kGadgetsFlowTnved, 10),
               FillValue(kGadgetsFlowCountry, 11),
               FillValue(kGadgetsFlowScreen, 12),
               FillTyped(kGadgetsFlowStorage, 13, 14, typeTitle, blank),
               FillTyped(kGadgetsFlowCoreMemory, 15, 16, typeTitle, blank),
               FillValue(kGadgetsFlowCpuMaker, 17),
               FillValue(kGadgetsFlowCpuModel, 18),
               FillValue(kGadgetsFlowProducer, 19),
               FillValue(kGadgetsFlowImporter, 20),
               FillValue(kGadgetsFlowSupplierCode, 21)};
    r.attrs += CodeFillPermitDocuments();
    r.freeFirst = 29;
    r.freeLast = 90;
    return r;
}

GroupServices GadgetsServices()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GroupServices s;
    s.codeTableTitles = BracketCodeTableTitleHead()
                        + QStringList{t("Артикул/Модель [Pr6]"),
                                      t("Цвет [Pr7]"),
                                      t("Модель процессора [Pr8]"),
                                      t("Производитель [Pr9]"),
                                      t("Размер экрана [Pr10]"),
                                      t("Встроенная память [Pr11]"),
                                      t("Оперативная память [Pr12]"),
                                      t("Страна [Pr13]"),
                                      t("ТН ВЭД 10 [Pr14]"),
                                      t("ИНН произв. [Pr15]"),
                                      t("Статус"),
                                      t("Тип карточки")};
    s.orderGridTitles = {t("№"),
                         t("GTIN"),
                         t("Наименование товара"),
                         t("Товарный знак"),
                         t("Вид товара"),
                         t("Артикул/Модель"),
                         t("Цвет"),
                         t("Модель процессора"),
                         t("Производитель процессора"),
                         t("Размер экрана"),
                         t("Встроенная память"),
                         t("Оперативная память"),
                         t("Страна"),
                         t("ТН ВЭД 10"),
                         t("ИНН произв."),
                         t("Статус"),
                         t("Тип карточки")};
    // Columns 0 to 2 always titled, 3 to 7 while not hidden, then while wider than 10 pixels.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 8;
    s.gtinRows = GadgetsGtinRows;
    return s;
}

} // namespace

bool GadgetsGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    static const GtinRecordRules rules{
        .fields = {{"name", true},
                   {"brand", true},
                   {.key = "productKind", .otherKey = "productKindOther", .otherWhen = "НЕТ В СПРАВОЧНИКЕ"},
                   {"model", true},
                   {"color"},
                   {"processorType", true},
                   {"processorProducer", true},
                   {"screenSize"},
                   {"embeddedMemory"},
                   {"coreMemory"},
                   {"country"},
                   {"tnVedCode10"},
                   {"inn"}},
        .cardKind = true,
        .productGroupId = QString::number(kGadgetsCatalogueGroup),
        .statusText = true,
        .industrialKinds = true};
    return GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

void AddGadgetsFlows(nk::CardDescriptor &d)
{
    // Publication, package levels, workbooks (all 34 columns (the last two the catalogue's id and status, without which the cards would go out again as new); the dates of the declaration and the
    // certificate) and sets as every form with the industrial-marking kinds has them.
    SetMarketplaceFlows(d, kGadgetsCatalogueGroup, {25, 27});
    // The listed cards' details (no GTIN base), the code-table fill and the other windows' asks.
    d.cardRow = GadgetsCardRow();
    d.gtinBase = GtinBaseRecipe();
    d.codeFill = GadgetsCodeFill();
    // The card's share of the services (the reference tree, the analogous card) stays as it is.
    const GroupServices s = GadgetsServices();
    d.services.codeTableTitles = s.codeTableTitles;
    d.services.orderGridTitles = s.orderGridTitles;
    d.services.orderGridShownFrom = s.orderGridShownFrom;
    d.services.orderGridWideFrom = s.orderGridWideFrom;
    d.services.gtinRows = s.gtinRows;
}
