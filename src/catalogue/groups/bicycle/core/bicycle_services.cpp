// The bicycle group's own cards (what a card read by its GTIN fills in the editor, a card's
// details as a card row, the GTIN base line) and its answers to the main and national-system
// windows.
#include "catalogue/groups/bicycle/core/bicycle_parts.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's bicycle cards.
enum BicycleAttr {
    kBicycleAttrKind = 12,
    kBicycleAttrName = 2478,
    kBicycleAttrImporter = 2482,
    kBicycleAttrProducer = 2503,
    kBicycleAttrBrand = 2504,
    kBicycleAttrCountry = 2630,
    kBicycleAttrHeading = 3959,
    kBicycleAttrSupplierCode = 13797,
    kBicycleAttrArticle = 13914,
    kBicycleAttrTnved = 13933,
    kBicycleAttrEngine = 14259,
    kBicycleAttrModelYear = 15141,
    kBicycleAttrFrameSize = 15144,
    kBicycleAttrFrameMaterial = 15147,
    kBicycleAttrBrakes = 15150,
    kBicycleAttrFork = 15153,
    kBicycleAttrPower = 15198,
    kBicycleAttrMass = 15565,
    kBicycleAttrShock = 21687,
    kBicycleAttrRefusal = 23300,
    kBicycleAttrRimUnit = 23851,
    kBicycleAttrRim = 23852,
    kBicycleAttrProfileUnit = 23853,
    kBicycleAttrProfile = 23854,
    kBicycleAttrDeclaration = 23557,
    kBicycleAttrCertificate = 23561,
    kBicycleAttrRegistration = 23765,
};

// A card read by its GTIN: the code first (it sets up the group's lists), then the rest in
// the card's order.
QList<AttrField> BicycleEditorFill()
{
    using F = AttrFill;
    return {
        {kBicycleAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kBicycleAttrName, "mmNK"},
        {kBicycleAttrBrand, "ACcbBrand"},
        {kBicycleAttrArticle, "edArtikul", F::ArticleKind, "cbArtikul"},
        {kBicycleAttrKind, "ACcbVid"},
        {kBicycleAttrModelYear, "acbGod"},
        {kBicycleAttrFrameSize, "edRama", F::ValueAndType, "cbTipRR"},
        {kBicycleAttrFrameMaterial, "cbRama", F::BeginsWith},
        // The brakes' text, their axle the first entry that begins with the value's type.
        {kBicycleAttrBrakes, "acbTormoz", F::SizeType, "cbTormozTip"},
        {kBicycleAttrFork, "cbVilka", F::BeginsWith},
        // A unit attribute names its unit in its value.
        {kBicycleAttrProfileUnit, "cbProfilEi"},
        {kBicycleAttrProfile, "edProfil", F::ValueAndType, "accbProfilType"},
        {kBicycleAttrRimUnit, "cbObodEi"},
        {kBicycleAttrRim, "edObod", F::ValueAndType, "acCbObodType"},
        {kBicycleAttrEngine, "cbDvig", F::BeginsWith},
        {kBicycleAttrPower, "edPover", F::ValueAndType, "cbPoverEi"},
        {kBicycleAttrMass, "edMassa"},
        {kBicycleAttrShock, "acbAmort"},
        {kBicycleAttrRegistration, "edSGR"},
        {kBicycleAttrProducer, "edProduser"},
        {kBicycleAttrImporter, "edImporter"},
        {kBicycleAttrSupplierCode, "edKodProd"},
        {kBicycleAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kBicycleAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kBicycleAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
        {kBicycleAttrCountry, "ACcbCountry", F::Country},
    };
}

// A card's details as a row of the 40 columns; the group is the card's first 3959.
CardRowRules BicycleCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = kBicycleAttrHeading;
    r.lastHeading = false;
    r.codeAttr = kBicycleAttrTnved;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.kindColumn = 24;
    r.categoryColumn = 25;
    r.gtinColumn = 26;
    r.goodIdColumn = 27;
    r.statusColumn = 28;
    // A batch whose cards don't come is told, and the run goes on with the next.
    r.batchNotReceived = QStringLiteral("Не удалось получить реквизиты товаров. Попробуйте позже");
    r.batchUnreadable = QStringLiteral("Не удалось разобрать ответ Национального каталога. Попробуйте позже");
    r.attrs = {
        {kBicycleAttrArticle, 3, P::ValueType},
        {kBicycleAttrArticle, 4},
        {kBicycleAttrKind, 5},
        {kBicycleAttrModelYear, 6},
        {kBicycleAttrFrameSize, 7},
        {kBicycleAttrFrameSize, 8, P::ValueType},
        {kBicycleAttrFrameMaterial, 9},
        {kBicycleAttrBrakes, 10},
        {kBicycleAttrBrakes, 11, P::ValueType},
        {kBicycleAttrFork, 12},
        {kBicycleAttrProfile, 13},
        {kBicycleAttrProfileUnit, 14},
        {kBicycleAttrProfile, 15, P::ValueType},
        {kBicycleAttrRim, 16},
        {kBicycleAttrRimUnit, 17},
        {kBicycleAttrRim, 18, P::ValueType},
        {kBicycleAttrEngine, 19},
        {kBicycleAttrPower, 20},
        {kBicycleAttrPower, 21, P::ValueType},
        {kBicycleAttrMass, 22},
        {kBicycleAttrTnved, 23},
        {kBicycleAttrCountry, 29, P::Country},
        {kBicycleAttrRegistration, 30},
        {kBicycleAttrDeclaration, 31, P::Number},
        {kBicycleAttrDeclaration, 32, P::Date},
        {kBicycleAttrCertificate, 33, P::Number},
        {kBicycleAttrCertificate, 34, P::Date},
        {kBicycleAttrRefusal, 35},
        {kBicycleAttrProducer, 36},
        {kBicycleAttrImporter, 37},
        {kBicycleAttrSupplierCode, 38},
        {kBicycleAttrShock, 39},
    };
    return r;
}

// Twenty-six fields, every title quoted, the number and the GTIN bare.
GtinBaseRecipe BicycleGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto quoted = [](QString title, QList<int> columns, bool entities = false) {
        return QuotedBaseField(title, columns, entities);
    };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(26, t("Бренд"));
    r.fields += QList<BaseField>{
        quoted(t("Вид товара"), {5}),
        quoted(t("Артикул"), {4}, true),
        quoted(t("Материал рамы"), {9}),
        quoted(t("Размер рамы"), {7, 8}),
        quoted(t("Модельный год"), {6}),
        quoted(t("Масса, кг"), {22}),
        quoted(t("Тормозная система"), {10, 11}),
        quoted(t("Тип передней вилки"), {12}),
        quoted(t("Диаметр обода"), {16, 18}),
        quoted(t("ЕИ"), {17}),
        quoted(t("Ширина профиля шины"), {13, 15}),
        quoted(t("ЕИ"), {14}),
        quoted(t("Тип двигателя"), {19}),
        quoted(t("Мощность"), {20, 21}),
        quoted(t("Страна"), {}),
        quoted(t("С2"), {29}),
        BaseField{.title = t("ИНН произв."), .value = V::InnAsTyped},
        quoted(t("Группа ТН ВЭД"), {0}),
        quoted(t("ТН ВЭД 10"), {23}),
        quoted(t("Статус карточки"), {28}),
        quoted(t("Id товара"), {27}),
        quoted(t("Признак"), {24}),
    };
    r.titlesQuoted = true;
    // Each title followed by ";", as each field of a card's line.
    r.emptyTitles = 1;
    r.endSeparator = true;
    return r;
}

QStringList BicycleCodeTableTitles()
{
    return {QStringLiteral("№"),
            QStringLiteral("КИ (код идентификации)"),
            QStringLiteral("Ключ и код проверки"),
            QStringLiteral("Статус"),
            QStringLiteral("Расширинный статус"),
            QStringLiteral("Наименование (Pr3)"),
            QStringLiteral("Брэнд (4)"),
            QStringLiteral("Вид товара"),
            QStringLiteral("Артикул (6)"),
            QStringLiteral("Материал рамы"),
            QStringLiteral("Размер рамы"),
            QStringLiteral("Модельный год"),
            QStringLiteral("Масса, кг"),
            QStringLiteral("Тормозная система"),
            QStringLiteral("Тип передней вилки"),
            QStringLiteral("Диаметр обода"),
            QStringLiteral("ЕИ"),
            QStringLiteral("Ширина профиля шины"),
            QStringLiteral("ЕИ"),
            QStringLiteral("Тип двигателя"),
            QStringLiteral("Мощность"),
            QStringLiteral("Страна"),
            QStringLiteral("С2"),
            QStringLiteral("ИНН произв."),
            QStringLiteral("Группа ТН ВЭД"),
            QStringLiteral("ТН ВЭД 10"),
            QStringLiteral("Статус карточки"),
            QStringLiteral("Id товара"),
            QStringLiteral("Признак")};
}

// The GTIN list's columns and the product-info member each takes, after the number and the GTIN.
struct BicycleGridColumn {
    const char *title;
    GtinRecordField field;
};
const BicycleGridColumn kBicycleGridColumns[] = {
    {"Наименование товара", {"name", true}},
    {"Бренд", {"brand", true}},
    {"Вид товара", {"productKind"}},
    {"Артикул", {"model", true}},
    {"Материал рамы", {"frameMaterial"}},
    {"Размер рамы", {"frameSize"}},
    {"Модельный год", {"productionYear"}},
    {"Масса, кг", {"weightGross"}},
    {"Тормозная система", {"brakeSystemType"}},
    {"Тип передней вилки", {"frontForkType"}},
    {"Диаметр обода", {"beadSeatDiameter"}},
    {"ЕИ", {"beadSeatDiameterUnit"}},
    {"Ширина профиля шины", {"tireProfileWidth"}},
    {"ЕИ", {"tireProfileWidthUnit"}},
    {"Тип двигателя", {"engineType"}},
    {"Мощность", {"enginePower"}},
    {"Страна", {"country"}},
    {"С2", {"countryAlpha2"}},
    {"ИНН произв.", {"inn"}},
    {"Группа ТН ВЭД", {"tnVedCode"}},
    {"ТН ВЭД 10", {"tnVedCode10"}},
    {"Статус карточки", {"goodStatus"}},
    {"Id товара", {"id"}},
};

QStringList BicycleOrderGridTitles()
{
    QStringList titles{QStringLiteral("№"), QStringLiteral("GTIN")};
    for (const BicycleGridColumn &c : kBicycleGridColumns)
        titles << QString::fromUtf8(c.title);
    titles << QStringLiteral("Признак");
    return titles;
}

// Every card of the reply but the archived ones (or only the published), the status as the
// catalogue gives it, the technical card before the kit and the set.
bool BicycleGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    static const GtinRecordRules rules = [] {
        GtinRecordRules r;
        for (const BicycleGridColumn &c : kBicycleGridColumns)
            r.fields << c.field;
        r.cardKind = true;
        return r;
    }();
    return GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

} // namespace

void AddBicycleServices(nk::CardDescriptor &d)
{
    d.ownCards.editorFill = BicycleEditorFill();
    d.cardRow = BicycleCardRow();
    d.gtinBase = BicycleGtinBase();
    GroupServices &s = d.services;
    s.codeTableTitles = BicycleCodeTableTitles();
    s.orderGridTitles = BicycleOrderGridTitles();
    // Every column after the GTIN's is titled while it shows.
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = int(s.orderGridTitles.size());
    s.gtinRows = BicycleGtinRows;
    // An answer without cards sends the user to the True API's own methods.
    s.noCardsText = QStringLiteral("Не удалось получить реквизиты карточек\r\nВоспользуйтесь методами True API");
    // A card made by analogy says what it is in the frame around its GTIN.
    s.analogueCaption = QStringLiteral("Техническая карточка");
}
