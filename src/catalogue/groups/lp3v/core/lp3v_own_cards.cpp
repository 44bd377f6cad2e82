// The first-layer clothing form's own cards: the groups its list keeps, where a card's
// attributes go in the editor and in the card row, and the GTIN base line.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/lp/core/lp_own_cards.h"
#include "catalogue/groups/lp3v/core/lp3v_builders.h"
#include "catalogue/groups/lp3v/core/lp3v_lists.h"
#include "catalogue/groups/lp3v/core/lp3v_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace lp3v {

namespace {

// Attribute ids of the sets, which the clothing cards have not; the rest are theirs.
enum Lp3vAttr {
    kLp3vAttrSetComposition = 16271,
    kLp3vAttrSetCount = 23821,
};

} // namespace

// A card loaded by its GTIN: the code first (it sets up the lists), then the rest in this order.
QList<AttrField> ClothingEditorFill()
{
    using F = AttrFill;
    QList<AttrField> fill = lp::ClothingFillHead();
    fill += QList<AttrField>{
        {lp::kLpAttrHeight, "edRost"},
        {lp::kLpAttrOwnKind, "ACcbVidMy"},
        {kLp3vAttrSetCount, "edKolNabor"},
        {kLp3vAttrSetComposition, "mmSostavNabor"},
        {lp::kLpAttrKind, "ACcbVid", F::Kind},
        {lp::kLpAttrSize, "ACcbSize", F::SizeType, "acCbSizeType"},
        {lp::kLpAttrGender, "cbPol", F::BeginsWith},
        {lp::kLpAttrConsumerAge, "cbAge", F::FirstThenBegins},
    };
    fill += lp::ClothingFillTail();
    return fill;
}

// The 31 columns of a card row; an empty group takes the code's first four characters.
CardRowRules ClothingCardRow()
{
    using P = AttrPart;
    CardRowRules r = lp::ClothingCardRowFrame();
    r.attrs = {
        {lp::kLpAttrArticle, 3, P::ValueType},
        {lp::kLpAttrArticle, 4},
        {lp::kLpAttrKind, 5},
        {lp::kLpAttrColour, 6},
        {lp::kLpAttrGender, 7},
        {lp::kLpAttrSize, 8, P::ValueType},
        {lp::kLpAttrSize, 9},
        {lp::kLpAttrComposition, 10},
    };
    r.attrs += lp::ClothingRowTail();
    return r;
}

// Seventeen fields, the size before its type.
GtinBaseRecipe ClothingGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(14, t("Бренд"));
    r.fields += QList<BaseField>{
        QuotedBaseField(t("Вид товара"), {5}),
        QuotedBaseField(t("Артикул/Модель"), {4}, true),
        QuotedBaseField(t("Цвет"), {6}),
        QuotedBaseField(t("Размер"), {9, 8}),
        QuotedBaseField(t("Целевой пол"), {7}),
        QuotedBaseField(t("Состав изделия"), {10}, true),
        BareBaseField(t("ТН ВЭД"), V::Cells, {11}),
        BareBaseField(t("Гр.ТН ВЭД"), V::Cells, {0}),
    };
    r.fields += GtinBaseCountryAndInn(16);
    r.fields += QList<BaseField>{QuotedBaseField(t("Статус"), {30}), QuotedBaseField(t("Тип карточки"), {15})};
    r.emptyTitles = 13;
    r.endSeparator = true;
    return r;
}

} // namespace lp3v

void AddLp3vOwnCards(CardDescriptor &d)
{
    for (const QString &heading : lp3v::Headings())
        d.ownCards.listHeadings << heading.left(4);
    d.ownCards.editorFill = lp3v::ClothingEditorFill();
    d.cardRow = lp3v::ClothingCardRow();
    d.gtinBase = lp3v::ClothingGtinBase();
}
