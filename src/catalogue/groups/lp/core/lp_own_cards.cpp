/*
 * Maps the catalogue's numeric attributes to the places that show them: editor controls when a
 * card is loaded, numbered columns in a card row, and fields of the GTIN base line. Each map is
 * put together from parts shared with the first-layer form plus the entries that are particular to
 * clothing and linen. The base line is built from row columns, not from attributes, so a change of
 * column in the row map has to be followed there.
 */
#include "catalogue/groups/lp/core/lp_own_cards.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/lp/core/lp_lists.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

QList<AttrField> LpEditorFill()
{
    using F = AttrFill;
    // Two controls have two sources: ACcbSize takes the item size from the head and the clothing
    // size here, and cbPol takes the gender or the consumer age. The consumer age in turn also
    // goes to cbAge.
    QList<AttrField> fill = lp::ClothingFillHead();
    fill += QList<AttrField>{
        {lp::kLpAttrTextile, "ACcbTextil"},
        {lp::kLpAttrHeight, "edRost"},
        {lp::kLpAttrOwnKind, "ACcbVidMy"},
        {lp::kLpAttrKind, "ACcbVid", F::Kind},
        {lp::kLpAttrSize, "ACcbSize", F::SizeType, "acCbSizeType"},
        {lp::kLpAttrGender, "cbPol", F::BeginsWith},
        {lp::kLpAttrConsumerAge, "cbPol", F::BeginsWith},
        {lp::kLpAttrConsumerAge, "cbAge", F::FirstThenBegins},
    };
    fill += lp::ClothingFillTail();
    return fill;
}

// The 31 columns of a card row; linen (6302) puts its composition into 9 and only the item
// size into 10.
CardRowRules LpCardRow()
{
    using P = AttrPart;
    CardRowRules r = lp::ClothingCardRowFrame();
    // Columns 7 to 10 have a clothing and a linen meaning. Composition occurs in both kinds of
    // card, so its two entries name a layout: column 10 for clothing, 9 for linen. The column
    // numbers follow the order of LpColumns.
    r.attrs = {
        {lp::kLpAttrArticle, 3, P::ValueType},
        {lp::kLpAttrArticle, 4},
        {lp::kLpAttrKind, 5},
        {lp::kLpAttrColour, 6},
        {lp::kLpAttrGender, 7},
        {lp::kLpAttrConsumerAge, 7},
        {lp::kLpAttrSize, 8, P::ValueType},
        {lp::kLpAttrTextile, 8},
        {lp::kLpAttrSize, 9},
        {lp::kLpAttrComposition, 9, P::Value, RowLayout::Other},
        {lp::kLpAttrComposition, 10, P::Value, RowLayout::Main},
        {lp::kLpAttrItemSize, 10},
    };
    r.attrs += lp::ClothingRowTail();
    return r;
}

// Twenty fields; clothing and linen fill the size, gender, composition, item size, textile
// and age fields from different columns.
GtinBaseRecipe LpGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    auto quoted = [](QString title, QList<int> columns, QList<int> other, bool entities = false) {
        return BaseField{.title = title, .columns = columns, .otherColumns = other, .entities = entities};
    };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(14, t("Бренд"));
    // The first column list is for clothing and the second for linen; an empty one means that the
    // form has no such value. Column 9 therefore gives the clothing size in one case and the
    // composition in the other. The order of fields is that of the code table titles in
    // AddLpServices and of the rows from LpGtinRows.
    r.fields += QList<BaseField>{
        quoted(t("Вид товара"), {5}, {5}),
        quoted(t("Артикул/Модель"), {4}, {4}, true),
        quoted(t("Цвет"), {6}, {6}),
        quoted(t("Размер одежды"), {9, 8}, {}),
        quoted(t("Целевой пол"), {7}, {}),
        quoted(t("Состав изделия"), {10}, {9}, true),
        quoted(t("Размер изделия"), {}, {10}),
        quoted(t("Текстиль"), {}, {8}),
        quoted(t("Возраст"), {}, {7}),
        BareBaseField(t("ТН ВЭД"), V::Cells, {11}),
        BareBaseField(t("Гр.ТН ВЭД"), V::Cells, {0}),
    };
    r.fields += GtinBaseCountryAndInn(16);
    r.fields += QList<BaseField>{QuotedBaseField(t("Статус"), {30}), QuotedBaseField(t("Тип карточки"), {15})};
    r.emptyTitles = 10;
    r.endSeparator = true;
    return r;
}

} // namespace

// The parts the first-layer clothing form shares with this one.
namespace lp {

using namespace nk;

QList<AttrField> ClothingFillHead()
{
    using F = AttrFill;
    // One code attribute serves two controls, the heading list and the ten-digit code box.
    return {
        {kLpAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kLpAttrComposition, "mmSostav"},
        {kLpAttrItemSize, "ACcbSize"},
        {kLpAttrBrand, "ACcbBrand"},
        {kLpAttrName, "mmNK"},
        {kLpAttrRegistration, "edSGR"},
        {kLpAttrProducer, "edProduser"},
        {kLpAttrImporter, "edImporter"},
        {kLpAttrSupplierCode, "edKodProd"},
        {kLpAttrColour, "ACcbColor"},
    };
}

QList<AttrField> ClothingFillTail()
{
    using F = AttrFill;
    // Entries with a fourth member split one attribute over two controls, such as a declaration's
    // number into edDS and its date into tDS.
    return {
        {kLpAttrRegulation, "cbStandart", F::BeginsWith},
        {kLpAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kLpAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kLpAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
        {kLpAttrArticle, "edArtikul", F::ArticleKind, "cbArtikul"},
        {kLpAttrCountry, "ACcbCountry", F::Country},
    };
}

CardRowRules ClothingCardRowFrame()
{
    CardRowRules r = PreparedTableCardRow(kLpAttrHeading);
    r.codeAttr = kLpAttrTnved;
    return r;
}

QList<AttrColumn> ClothingRowTail()
{
    QList<AttrColumn> columns{
        {kLpAttrTnved, 11},
        {kLpAttrRegulation, 12},
        {kLpAttrOwnKind, 13},
    };
    // The permit columns belong between 13 and 24, where LpColumns has 18 to 23. The consumer age
    // goes to 28 here and, through LpCardRow, to 7 as well.
    columns += PermitCardRowColumns();
    columns += QList<AttrColumn>{
        {kLpAttrProducer, 24}, {kLpAttrImporter, 25},    {kLpAttrSupplierCode, 26},
        {kLpAttrHeight, 27},   {kLpAttrConsumerAge, 28},
    };
    return columns;
}

} // namespace lp

void AddLpOwnCards(CardDescriptor &d)
{
    // Entries look like "4203: ...", so the first four characters are the bare heading. They are
    // appended, so a second call on the same descriptor would double them.
    for (const QString &heading : lp::Headings())
        d.ownCards.listHeadings << heading.left(4);
    d.ownCards.editorFill = LpEditorFill();
    d.cardRow = LpCardRow();
    d.gtinBase = LpGtinBase();
}
