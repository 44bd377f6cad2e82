// The tyres group: own cards, their details as card rows, the GTIN base and what the main
// window and the national-system window ask of the group.
#include "catalogue/groups/tires/core/tires_lists.h"
#include "catalogue/groups/tires/core/tires_parts.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's tyre cards.
enum TiresAttr {
    // These ids stand again as plain numbers in the two feeds of tires_feed.cpp, so a changed id
    // has to be changed there too. The heading, 3959, is the exception: it is read from a card
    // here, and the feeds have no rule for it.
    kTiresAttrSeason = 2493,
    kTiresAttrImporter = 2482,
    kTiresAttrProducer = 2503,
    kTiresAttrHeading = 3959,
    kTiresAttrSupplierCode = 13797,
    kTiresAttrModel = 13914,
    kTiresAttrTnved = 13933,
    kTiresAttrDiameter = 14195,
    kTiresAttrRatio = 14198,
    kTiresAttrSealing = 14201,
    kTiresAttrSpeed = 14204,
    kTiresAttrConstruction = 14207,
    kTiresAttrWidth = 14210,
    kTiresAttrLoadIndex = 14216,
    kTiresAttrRefusal = 23300,
    kTiresAttrDeclaration = 23557,
    kTiresAttrCertificate = 23561,
    kTiresAttrRegistration = 23765,
};

// A card read by its GTIN: the code first, then the tyre's attributes.
QList<AttrField> TiresEditorFill()
{
    using F = AttrFill;
    // Each row gives an attribute, the control it fills and, where needed, the way to fill it; a
    // fourth member names a second control for the rest of the value: its type, its date or the
    // tick that goes with a refusal letter. The code uses BeginsWith because the list holds longer
    // entries: a stored 4011100003 has to find "4011100003: ...".
    return {
        {kTiresAttrTnved, "edTNVED", F::BeginsWith},
        {kTiresAttrModel, "acbArtikul", F::ArticleKind, "cbArtikul"},
        {kTiresAttrWidth, "edProfil", F::SizeType, "acCbSizeType"},
        {kTiresAttrRatio, "acbPercent"},
        {kTiresAttrDiameter, "ACcbDiam"},
        {kTiresAttrConstruction, "ACcbVid", F::BeginsWith},
        {kTiresAttrSeason, "cbSezon", F::BeginsWith},
        {kTiresAttrSealing, "sbSposobG", F::BeginsWith},
        // A stored 9 shows "9: (58 кг)"; a value no entry begins with stays as read.
        {kTiresAttrLoadIndex, "acbIndex", F::Kind},
        {kTiresAttrSpeed, "acbSpeed", F::Kind},
        {kTiresAttrRegistration, "edSGR"},
        {kTiresAttrProducer, "edProduser"},
        {kTiresAttrImporter, "edImporter"},
        {kTiresAttrSupplierCode, "edKodProd"},
        {kTiresAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kTiresAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kTiresAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
    };
}

// The prepared layout's columns filled from a read card.
CardRowRules TiresCardRow()
{
    using P = AttrPart;
    // The column numbers are positions in TiresColumns, counted from 0, so both have to change
    // together. The members set one by one and the list below cover 0 to 29 except 17, the
    // country, which gets no value from a read card.
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = kTiresAttrHeading;
    r.codeAttr = kTiresAttrTnved;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 15;
    r.kindColumn = 16;
    r.categoryColumn = 18;
    r.goodIdColumn = 28;
    r.statusColumn = 29;
    // An attribute stands twice where its parts go to two columns. A width of 195 with the type
    // "мм" gives "мм" in column 5 and 195 in column 6; a declaration gives its number in 20 and
    // its date in 21, one of the workbooks' two date columns.
    r.attrs = {
        {kTiresAttrModel, 3, P::ValueType},
        {kTiresAttrModel, 4},
        {kTiresAttrWidth, 5, P::ValueType},
        {kTiresAttrWidth, 6},
        {kTiresAttrRatio, 7},
        {kTiresAttrConstruction, 8},
        {kTiresAttrDiameter, 9},
        {kTiresAttrLoadIndex, 10},
        {kTiresAttrSpeed, 11},
        {kTiresAttrSeason, 12},
        {kTiresAttrSealing, 13},
        {kTiresAttrTnved, 14},
        {kTiresAttrRegistration, 19},
        {kTiresAttrDeclaration, 20, P::Number},
        {kTiresAttrDeclaration, 21, P::Date},
        {kTiresAttrCertificate, 22, P::Number},
        {kTiresAttrCertificate, 23, P::Date},
        {kTiresAttrProducer, 24},
        {kTiresAttrImporter, 25},
        {kTiresAttrSupplierCode, 26},
        {kTiresAttrRefusal, 27},
    };
    return r;
}

// Twenty fields: the number and the GTIN bare, the others in double quotes, the last empty;
// the name, the brand and the model with their quotes as entities.
GtinBaseRecipe TiresGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    // The head makes the first four of the twenty fields: number, GTIN (from column 15), name and
    // brand. The sixteen below make up the rest.
    r.fields = GtinBaseHead(15);
    // The numbers in braces are columns of TiresColumns, but the order is the base's own: the
    // season, column 12, comes before the construction, column 8. The names in TiresGtinRows and
    // both title lists in TiresServices follow this order, so a field moved here has to move there
    // too.
    r.fields += QList<BaseField>{
        QuotedBaseField(t("Модель"), {4}, true),
        QuotedBaseField(t("Ширина профиля"), {6}),
        QuotedBaseField(t("% высоты к ширине"), {7}),
        QuotedBaseField(t("D обода"), {9}),
        QuotedBaseField(t("Сезонность"), {12}),
        QuotedBaseField(t("Конструкция"), {8}),
        QuotedBaseField(t("Герметизация"), {13}),
        QuotedBaseField(t("Категория скорости"), {11}),
        QuotedBaseField(t("Индекс нагрузки"), {10}),
        BaseField{.title = t("ИНН произв."), .value = V::InnAsTyped},
        QuotedBaseField(t("ТН ВЭД"), {0}),
        QuotedBaseField(t("ТН ВЭД 10"), {14}),
        QuotedBaseField(t("Статус"), {29}),
        QuotedBaseField(t("Id товара"), {28}),
        QuotedBaseField(t("Признак"), {16}),
        QuotedBaseField(QString(), {}),
    };
    r.endSeparator = true;
    r.appendOnly = true;
    return r;
}

bool TiresGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    // Built once, at the first call, and shared by later ones. The sixteen names follow the base's
    // fields from the name to the card's id; the kind, which comes after them, has no name here
    // and is asked for by cardKind.
    static const GtinRecordRules rules{.fields = {{"name", true},
                                                  {"brand", true},
                                                  {"model"},
                                                  {"tireSectionWidth"},
                                                  {"heightWidthRatio"},
                                                  {"rimDiameter"},
                                                  {"seasonality"},
                                                  {"frameConstructionType"},
                                                  {"frameSealingType"},
                                                  {"speedCategory"},
                                                  {"tireLoadIndex"},
                                                  {"inn"},
                                                  {"tnVedCode"},
                                                  {"tnVedCode10"},
                                                  {"goodStatus"},
                                                  {"id"}},
                                       .cardKind = true};
    return GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

GroupServices TiresServices()
{
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GroupServices s;
    // The first five titles belong to the code itself. The number in each later title is the
    // field's place in the GTIN base, counted from 1: the model follows number, GTIN, name and
    // brand, hence "(5)".
    s.codeTableTitles = {t("№"),
                         t("КИ (код идентификации)"),
                         t("Ключ и код проверки"),
                         t("Статус"),
                         t("Расширинный статус"),
                         t("Наименование (Pr3)"),
                         t("Товарный знак (4)"),
                         t("Модель (5)"),
                         t("Ширина профиля (6)"),
                         t("% высоты к ширине (7)"),
                         t("D обода (8)"),
                         t("Сезонность (9)"),
                         t("Конструкция (10)"),
                         t("Герметизация (11)"),
                         t("Категория скорости (12)"),
                         t("Индекс нагрузки (13)"),
                         t("ИНН произв. (14)"),
                         t("ТН ВЭД (15)"),
                         t("ТН ВЭД 10 (16)"),
                         t("Статус (17)"),
                         t("Id товара (18)"),
                         t("Признак (19)")};
    // One title for each of the base's first nineteen fields; the twentieth is the empty one at
    // the end and gets none.
    s.orderGridTitles = {t("№"),
                         t("GTIN"),
                         t("Наименование товара"),
                         t("Товарный знак"),
                         t("Модель"),
                         t("Ширина профиля"),
                         t("% высоты к ширине"),
                         t("D обода"),
                         t("Сезонность"),
                         t("Конструкция"),
                         t("Герметизация"),
                         t("Категория скорости"),
                         t("Индекс нагрузки"),
                         t("ИНН произв."),
                         t("ТН ВЭД"),
                         t("ТН ВЭД 10"),
                         t("Статус"),
                         t("Id товара"),
                         t("Признак")};
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 8;
    // This function and the tree's below are stored, not called, so the tree's lines are read only
    // when someone asks for them.
    s.gtinRows = TiresGtinRows;
    s.tnvedTree = tires::TnvedTree;
    return s;
}

} // namespace

void AddTiresServices(nk::CardDescriptor &d)
{
    // The members of ownCards are set singly because MakeTires has already set others in it, such
    // as firstStatusOnly; assigning a whole new value would lose them.
    d.ownCards.listHeadings = {QString::number(tires::kTiresHeading)};
    d.ownCards.editorFill = TiresEditorFill();
    d.cardRow = TiresCardRow();
    d.gtinBase = TiresGtinBase();
    d.services = TiresServices();
}
