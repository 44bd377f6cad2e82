// The antiseptic group: own cards, one card by GTIN, details and the GTIN base.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/antiseptic/core/antiseptic_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's antiseptic cards.
enum AntisepticAttr {
    kAntisepticAttrKind = 12,
    kAntisepticAttrForm = 416,
    kAntisepticAttrCountry = 2630,
    kAntisepticAttrTnvedGroup = 3959,
    kAntisepticAttrPurpose = 4783,
    kAntisepticAttrRegistration = 6001,
    kAntisepticAttrTnved = 13933,
    kAntisepticAttrVolume = 15448,
    kAntisepticAttrAlcohol = 22530,
    kAntisepticAttrShareBasis = 22533,
    kAntisepticAttrShare = 22536,
    kAntisepticAttrOtherSubstance = 22539,
    kAntisepticAttrDeclaration = 23557,
    kAntisepticAttrCertificate = 23561,
    kAntisepticAttrRegistrationOld = 23765,
};

// A card loaded by its GTIN: the code first (it sets up the kinds and the category), then the
// rest in this order.
QList<AttrField> AntisepticEditorFill()
{
    using F = AttrFill;
    return {
        {kAntisepticAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kAntisepticAttrKind, "ACcbVid"},
        {kAntisepticAttrForm, "cbFormat", F::BeginsWith},
        {kAntisepticAttrAlcohol, "cbSpirt", F::Ticked},
        {kAntisepticAttrOtherSubstance, "edDV"},
        {kAntisepticAttrVolume, "edVolume", F::ValueAndType, "cbArtikul"},
        {kAntisepticAttrShareBasis, "cbSpirtDolya", F::BeginsWith},
        {kAntisepticAttrShare, "edPercent", F::ValueAndType, "cmbSpirt"},
        {kAntisepticAttrPurpose, "cbPurpose", F::BeginsWith},
        {kAntisepticAttrRegistration, "edSGR"},
        {kAntisepticAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kAntisepticAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kAntisepticAttrCountry, "ACcbCountry", F::Country},
    };
}

// The card columns from a card's details; the status goes past them, untitled.
CardRowRules AntisepticCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = kAntisepticAttrTnvedGroup;
    r.codeAttr = kAntisepticAttrTnved;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 14;
    r.kindColumn = 15;
    r.categoryColumn = 16;
    r.goodIdColumn = 17;
    r.statusColumn = 25;
    // A line break of the catalogue's texts would split the card's line of the GTIN base.
    r.cellsOnOneLine = true;
    r.attrs = {
        {kAntisepticAttrTnved, 12},
        {kAntisepticAttrVolume, 3},
        {kAntisepticAttrVolume, 4, P::ValueType},
        {kAntisepticAttrKind, 5},
        {kAntisepticAttrPurpose, 6},
        {kAntisepticAttrAlcohol, 7},
        {kAntisepticAttrShareBasis, 8},
        {kAntisepticAttrShare, 9, P::ValueType},
        {kAntisepticAttrShare, 10},
        {kAntisepticAttrOtherSubstance, 11},
        {kAntisepticAttrForm, 13},
        {kAntisepticAttrCountry, 18, P::Country},
        {kAntisepticAttrDeclaration, 19, P::Number},
        {kAntisepticAttrDeclaration, 20, P::Date},
        {kAntisepticAttrCertificate, 21, P::Number},
        {kAntisepticAttrCertificate, 22, P::Date},
        // The registration the form sends, and the one older cards carry.
        {kAntisepticAttrRegistrationOld, 23},
        {kAntisepticAttrRegistration, 23},
    };
    return r;
}

// Twenty fields: the number and the GTIN bare, the others in double quotes, each line ending
// with ";".
GtinBaseRecipe AntisepticGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(14);
    r.fields += QList<BaseField>{
        QuotedBaseField(t("Вид товара"), {5}),
        QuotedBaseField(t("Объем/вес"), {3, 4}),
        QuotedBaseField(t("Назначение"), {6}),
        QuotedBaseField(t("Действующее вещество спирт"), {7}),
        QuotedBaseField(t("Действующее вещество"), {11}),
        QuotedBaseField(t("Концентрация %"), {10, 9}),
        QuotedBaseField(t("Выражение"), {8}),
        QuotedBaseField(t("Наполнение"), {13}),
        QuotedBaseField(t("Страна"), {}),
        QuotedBaseField(t("С2"), {18}),
        BaseField{.title = t("ИНН произв."), .value = V::Inn},
        QuotedBaseField(t("Группа ТН ВЭД"), {0}),
        QuotedBaseField(t("ТН ВЭД 10"), {12}),
        QuotedBaseField(t("Статус карточки"), {25}),
        QuotedBaseField(t("Id товара"), {17}),
        QuotedBaseField(t("Признак"), {15}),
    };
    r.emptyTitles = 1;
    r.titlesQuoted = true; // "С2" and "№" too
    r.endSeparator = true;
    // Every run adds its lines after the file's.
    r.appendOnly = true;
    return r;
}

} // namespace

void AddAntisepticOwnCards(CardDescriptor &d)
{
    // The list keeps the cards of the two codes the form describes, asked for whole days.
    d.ownCards.listHeadings = {QStringLiteral("3808")};
    d.ownCards.listPrefixes = {QStringLiteral("3304990000")};
    d.ownCards.listTimes = false;
    d.ownCards.lookupNoReply = QStringLiteral("Ошибка отправки запроса. Проверьте доступность интернета");
    d.ownCards.rateLimitLine = QStringLiteral("Следующую карточку получится создать через ");
    d.ownCards.editorFill = AntisepticEditorFill();
    d.cardRow = AntisepticCardRow();
    d.gtinBase = AntisepticGtinBase();
}
