// The first-layer clothing form's own cards: the groups its list keeps, where a card's
// attributes go in the editor and in the card row, and the GTIN base line.
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's first-layer clothing cards.
enum Lp3vAttr {
    kLp3vAttrKind = 12,
    kLp3vAttrSize = 35,
    kLp3vAttrColour = 36,
    kLp3vAttrConsumerAge = 557,
    kLp3vAttrName = 2478,
    kLp3vAttrImporter = 2482,
    kLp3vAttrComposition = 2483,
    kLp3vAttrProducer = 2503,
    kLp3vAttrBrand = 2504,
    kLp3vAttrCountry = 2630,
    kLp3vAttrHeading = 3959,
    kLp3vAttrSupplierCode = 13797,
    kLp3vAttrRegulation = 13836,
    kLp3vAttrArticle = 13914,
    kLp3vAttrTnved = 13933,
    kLp3vAttrGender = 14013,
    kLp3vAttrHeight = 14024,
    kLp3vAttrItemSize = 15435,
    kLp3vAttrSetComposition = 16271,
    kLp3vAttrRefusal = 23300,
    kLp3vAttrDeclaration = 23557,
    kLp3vAttrCertificate = 23561,
    kLp3vAttrRegistration = 23765,
    kLp3vAttrSetCount = 23821,
    kLp3vAttrOwnKind = 23828,
};

// A card loaded by its GTIN: the code first (it sets up the lists), then the rest in this order.
QList<AttrField> Lp3vEditorFill()
{
    using F = AttrFill;
    return {
        {kLp3vAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kLp3vAttrComposition, "mmSostav"},
        {kLp3vAttrItemSize, "ACcbSize"},
        {kLp3vAttrBrand, "ACcbBrand"},
        {kLp3vAttrName, "mmNK"},
        {kLp3vAttrRegistration, "edSGR"},
        {kLp3vAttrProducer, "edProduser"},
        {kLp3vAttrImporter, "edImporter"},
        {kLp3vAttrSupplierCode, "edKodProd"},
        {kLp3vAttrColour, "ACcbColor"},
        {kLp3vAttrHeight, "edRost"},
        {kLp3vAttrOwnKind, "ACcbVidMy"},
        {kLp3vAttrSetCount, "edKolNabor"},
        {kLp3vAttrSetComposition, "mmSostavNabor"},
        {kLp3vAttrKind, "ACcbVid", F::Kind},
        {kLp3vAttrSize, "ACcbSize", F::SizeType, "acCbSizeType"},
        {kLp3vAttrGender, "cbPol", F::BeginsWith},
        {kLp3vAttrConsumerAge, "cbAge", F::FirstThenBegins},
        {kLp3vAttrRegulation, "cbStandart", F::BeginsWith},
        {kLp3vAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kLp3vAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kLp3vAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
        {kLp3vAttrArticle, "edArtikul", F::ArticleKind, "cbArtikul"},
        {kLp3vAttrCountry, "ACcbCountry", F::Country},
    };
}

// The 31 columns of a card row; an empty group takes the code's first four characters.
CardRowRules Lp3vCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = kLp3vAttrHeading;
    r.codeAttr = kLp3vAttrTnved;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 14;
    r.kindColumn = 15;
    r.categoryColumn = 17;
    r.goodIdColumn = 29;
    r.statusColumn = 30;
    r.attrs = {
        {kLp3vAttrArticle, 3, P::ValueType},
        {kLp3vAttrArticle, 4},
        {kLp3vAttrKind, 5},
        {kLp3vAttrColour, 6},
        {kLp3vAttrGender, 7},
        {kLp3vAttrSize, 8, P::ValueType},
        {kLp3vAttrSize, 9},
        {kLp3vAttrComposition, 10},
        {kLp3vAttrTnved, 11},
        {kLp3vAttrRegulation, 12},
        {kLp3vAttrOwnKind, 13},
        {kLp3vAttrCountry, 16, P::Country},
        {kLp3vAttrRefusal, 18},
        {kLp3vAttrRegistration, 19},
        {kLp3vAttrDeclaration, 20, P::Number},
        {kLp3vAttrDeclaration, 21, P::Date},
        {kLp3vAttrCertificate, 22, P::Number},
        {kLp3vAttrCertificate, 23, P::Date},
        {kLp3vAttrProducer, 24},
        {kLp3vAttrImporter, 25},
        {kLp3vAttrSupplierCode, 26},
        {kLp3vAttrHeight, 27},
        {kLp3vAttrConsumerAge, 28},
    };
    return r;
}

// Seventeen fields, the size before its type.
GtinBaseRecipe Lp3vGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto bare = [](QString title, V value, QList<int> columns = {}) {
        return BaseField{.title = title, .value = value, .columns = columns, .otherColumns = columns, .quoted = false};
    };
    auto quoted = [](QString title, QList<int> columns, bool entities = false) {
        return BaseField{.title = title, .columns = columns, .otherColumns = columns, .entities = entities};
    };
    GtinBaseRecipe r;
    r.fields = {
        bare(t("№"), V::Zero),
        bare(t("GTIN"), V::Gtin14, {14}),
        quoted(t("Наименование товара"), {1}, true),
        quoted(t("Бренд"), {2}, true),
        quoted(t("Вид товара"), {5}),
        quoted(t("Артикул/Модель"), {4}, true),
        quoted(t("Цвет"), {6}),
        quoted(t("Размер"), {9, 8}),
        quoted(t("Целевой пол"), {7}),
        quoted(t("Состав изделия"), {10}, true),
        bare(t("ТН ВЭД"), V::Cells, {11}),
        bare(t("Гр.ТН ВЭД"), V::Cells, {0}),
        BaseField{.title = t("Страна"), .value = V::Country, .columns = {16}, .otherColumns = {16}},
        bare(t("Country"), V::Cells, {16}),
        bare(t("ИНН произв."), V::Inn),
        quoted(t("Статус"), {30}),
        quoted(t("Тип карточки"), {15}),
    };
    r.emptyTitles = 13;
    r.endSeparator = true;
    return r;
}

} // namespace

void AddLp3vOwnCards(CardDescriptor &d)
{
    for (const QString &heading : lp3v::Headings())
        d.ownCards.listHeadings << heading.left(4);
    d.ownCards.editorFill = Lp3vEditorFill();
    d.cardRow = Lp3vCardRow();
    d.gtinBase = Lp3vGtinBase();
}
