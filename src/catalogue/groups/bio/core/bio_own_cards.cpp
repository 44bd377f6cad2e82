// The dietary-supplement group: own cards, one card by GTIN, details and the GTIN base.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/bio/core/bio_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's dietary-supplement cards.
enum BioAttr {
    kBioAttrUnits = 25,
    kBioAttrRecommendations = 629,
    kBioAttrComposition = 2483,
    kBioAttrBrand = 2504,
    kBioAttrCountry = 2630,
    kBioAttrPackage = 2710,
    kBioAttrMaterial = 2713,
    kBioAttrStandard = 4404,
    kBioAttrTnved = 13933,
    kBioAttrProductType = 15281,
    kBioAttrReleaseForm = 15776,
    kBioAttrVetProducer = 15964,
    kBioAttrVetEnterprise = 15967,
    kBioAttrIsSupplement = 21505,
    kBioAttrShelfLife = 22287,
    kBioAttrApplication = 22305,
    kBioAttrStorage = 22308,
    kBioAttrVolume = 22311,
    kBioAttrVetControl = 23501,
    kBioAttrVetMass = 23502,
    kBioAttrVetComponent = 23503,
    kBioAttrRegistration = 23765,
};

// The 22 TN VED groups whose cards the own-cards list keeps.
QStringList BioListHeadings()
{
    return {QStringLiteral("1204"), QStringLiteral("1208"), QStringLiteral("1210"), QStringLiteral("1212"),
            QStringLiteral("1302"), QStringLiteral("1504"), QStringLiteral("1515"), QStringLiteral("1516"),
            QStringLiteral("1517"), QStringLiteral("1602"), QStringLiteral("1702"), QStringLiteral("1704"),
            QStringLiteral("1806"), QStringLiteral("1904"), QStringLiteral("2101"), QStringLiteral("2106"),
            QStringLiteral("2202"), QStringLiteral("2922"), QStringLiteral("2923"), QStringLiteral("2936"),
            QStringLiteral("3001"), QStringLiteral("3002")};
}

// A card loaded by its GTIN: the code first (it sets up the lists), then the rest in this order.
QList<AttrField> BioEditorFill()
{
    using F = AttrFill;
    return {
        {kBioAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kBioAttrBrand, "ACcbBrand"},
        {kBioAttrVolume, "edVolume", F::ValueAndType, "cbEi"},
        {kBioAttrUnits, "edKolUpak", F::ValueAndType, "cbColUpak"},
        {kBioAttrReleaseForm, "edFormVip"},
        {kBioAttrPackage, "ACcbVid"},
        {kBioAttrMaterial, "AcCbBox"},
        {kBioAttrProductType, "cbTipTNVed"},
        {kBioAttrIsSupplement, "cbBad", F::Ticked},
        {kBioAttrApplication, "edOblast"},
        {kBioAttrRecommendations, "mRekom"},
        {kBioAttrComposition, "mSostav"},
        {kBioAttrShelfLife, "edSrok", F::ValueAndType, "cbEdSrok"},
        {kBioAttrStorage, "mUslovia"},
        {kBioAttrStandard, "edGost", F::ValueAndTypeUpper, "cbGost"},
        {kBioAttrRegistration, "edSGR"},
        {kBioAttrVetControl, "ckbVetis", F::Ticked},
        {kBioAttrVetMass, "edMassa", F::ValueAndType, "cbMassa"},
        {kBioAttrVetComponent, "edXC_tovar", F::ValueAndShare, "edDolya"},
        {kBioAttrVetProducer, "edXC"},
        {kBioAttrVetEnterprise, "edXS_adr"},
        {kBioAttrCountry, "ACcbCountry", F::CountryChosen},
    };
}

// The 33 card columns from a card's details. Column 0 holds the whole code, and only when the
// card has one: the row is made anew, so the list's row number never stays in it.
CardRowRules BioCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = -1;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 26;
    r.kindColumn = 27;
    r.categoryColumn = 28;
    r.goodIdColumn = 29;
    r.statusColumn = 33;
    r.cellsOnOneLine = true;
    // One message a batch that fails; the others are still asked.
    r.batchNotReceived = QStringLiteral("Не удалось получить реквизиты товаров. Попробуйте позже");
    r.batchUnreadable = QStringLiteral("Не удалось разобрать ответ Национального каталога. Попробуйте позже");
    r.attrs = {
        {kBioAttrTnved, 0},
        {kBioAttrVolume, 3, P::ValueType},
        {kBioAttrVolume, 4},
        {kBioAttrReleaseForm, 5},
        {kBioAttrPackage, 6},
        {kBioAttrMaterial, 7},
        {kBioAttrProductType, 8},
        {kBioAttrIsSupplement, 9},
        {kBioAttrApplication, 10},
        {kBioAttrRecommendations, 11},
        {kBioAttrComposition, 12},
        {kBioAttrShelfLife, 13, P::ValueType},
        {kBioAttrShelfLife, 14},
        {kBioAttrStorage, 15},
        {kBioAttrStandard, 16, P::ValueType},
        {kBioAttrStandard, 17},
        {kBioAttrRegistration, 18},
        {kBioAttrVetControl, 19},
        {kBioAttrVetMass, 20, P::ValueType},
        {kBioAttrVetMass, 21},
        {kBioAttrVetComponent, 22, P::ValueType},
        {kBioAttrVetComponent, 23},
        {kBioAttrVetProducer, 24},
        {kBioAttrVetEnterprise, 25},
        {kBioAttrCountry, 30, P::Country},
        {kBioAttrUnits, 31},
        {kBioAttrUnits, 32, P::ValueType},
    };
    return r;
}

// Twenty fields, every one but the number and the GTIN in double quotes; the last is a blank.
GtinBaseRecipe BioGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(26);
    r.fields += QList<BaseField>{
        QuotedBaseField(t("Тип продукта"), {8}),
        QuotedBaseField(t("Тип упаковки"), {6}),
        QuotedBaseField(t("Материал упаковки"), {7}),
        QuotedBaseField(t("Форма выпуска"), {5}, true),
        QuotedBaseField(t("Объем/вес единицы"), {4, 3}),
        QuotedBaseField(t("Срок годности"), {14, 13}),
        BaseField{.title = t("ИНН произв."), .value = V::InnAsTyped},
        QuotedBaseField(t("Страна"), {30}),
        QuotedBaseField(t("ТН ВЭД 10"), {0}),
        QuotedBaseField(t("Состав продукта"), {12}, true),
        QuotedBaseField(t("Рекомендации"), {11}, true),
        QuotedBaseField(t("Область применения"), {10}, true),
        QuotedBaseField(t("Условия хранения"), {15}, true),
        QuotedBaseField(t("Статус карточки"), {}),
        QuotedBaseField(t("Признак"), {27}),
        BaseField{.value = V::Blank},
    };
    r.endSeparator = true;
    // Every run adds its lines after the file's; a card detailed again has a second line.
    r.appendOnly = true;
    return r;
}

} // namespace

void AddBioOwnCards(CardDescriptor &d)
{
    d.ownCards.listHeadings = BioListHeadings();
    d.ownCards.anyStatusBox = true;
    d.ownCards.editorFill = BioEditorFill();
    d.ownCards.rateLimitLine = QStringLiteral("Следующую карточку получится создать через ");
    d.cardRow = BioCardRow();
    d.gtinBase = BioGtinBase();
}
