// The natural-fur form's own cards, card rows and GTIN base line, its fill of the main code
// table and its answers to the main and national-system windows.
#include "catalogue/core/common_card_code_fill.h"
#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/furslp/core/furslp_lists.h"
#include "catalogue/groups/furslp/core/furslp_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's fur cards.
enum FurslpAttr {
    // These ids are the catalogue's own and not positions, so they can't be renumbered.
    // furslp_feed.cpp writes the same ids as plain numbers, for example 15659 for the fur kind and
    // 23811 for the permits' attachment, and an id changed here has to change there too.
    kFurAttrKind = 12,
    kFurAttrSize = 35,
    kFurAttrColour = 36,
    kFurAttrAge = 557,
    kFurAttrName = 2478,
    kFurAttrSupplierName = 2480,
    kFurAttrImporter = 2482,
    kFurAttrComposition = 2483,
    kFurAttrProducer = 2503,
    kFurAttrCountry = 2630,
    kFurAttrHeading = 3959,
    kFurAttrSupplierCode = 13797,
    kFurAttrRegulation = 13836,
    kFurAttrArticle = 13914,
    kFurAttrTnved = 13933,
    kFurAttrTextile = 13967,
    kFurAttrGender = 14013,
    kFurAttrFurKind = 15659,
    kFurAttrDyed = 15663,
    kFurAttrSetComposition = 16271,
    kFurAttrRefusal = 23300,
    kFurAttrDeclaration = 23557,
    kFurAttrCertificate = 23561,
    kFurAttrRegistration = 23765,
    kFurAttrAutoRd = 23811,
    kFurAttrSetCount = 23821,
    kFurAttrOwnKind = 23828,
};

// A card loaded by its GTIN: the code first (it presets the fur and the garment), then the rest
// in this order. The fur kind is sought in the full list, not among the entries shown.
QList<AttrField> FurslpEditorFill()
{
    using F = AttrFill;
    // Each row names a control of FurslpFields(), and some a second one that takes the other half
    // of the value: the size's type, a document's date, the box beside the refusal letter.
    // FurslpCodePresets() puts "ШУБА" in cbVidTovar for a code, so the garment and fur rows must
    // stay below the code row for the card's own values to win.
    return {
        {kFurAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kFurAttrComposition, "mmSostav"},
        {kFurAttrProducer, "edProduser"},
        {kFurAttrImporter, "edImporter"},
        {kFurAttrSupplierCode, "edKodProd"},
        {kFurAttrSupplierName, "edNameProd"},
        {kFurAttrColour, "ACcbColor"},
        {kFurAttrSetCount, "edKolNabor"},
        {kFurAttrSetComposition, "mmSostavNabor"},
        {kFurAttrDyed, "cbOkras", F::Ticked},
        {kFurAttrAutoRd, "cbAutoRD", F::Ticked},
        {kFurAttrKind, "cbVidTovar"},
        // The fur kind's first entry of the full list that begins with the value.
        {kFurAttrFurKind, "ACcbVid", F::Kind},
        {kFurAttrSize, "ACcbSize", F::SizeType, "acCbSizeType"},
        {kFurAttrGender, "cbPol", F::BeginsWith},
        {kFurAttrAge, "cbAge", F::FirstThenBegins},
        {kFurAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kFurAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kFurAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
        {kFurAttrArticle, "edArtikul", F::ArticleKind, "cbArtikul"},
        {kFurAttrCountry, "ACcbCountry", F::Country},
    };
}

// The 31 columns of a card row; an empty group takes the code's first four characters.
CardRowRules FurslpCardRow()
{
    using P = AttrPart;
    // The numbers in these rules are positions in FurslpColumns() counted from 0: 3 is "Арт.Тип",
    // 16 "Страна", 28 "Возраст". A column inserted there shifts every later number here and in
    // FurslpGtinBase().
    CardRowRules r = PreparedTableCardRow(kFurAttrHeading);
    r.codeAttr = kFurAttrTnved;
    // An attribute that fills two columns has two rows, one for each part: the size gives its type
    // to 8 and its value to 9, the declaration its number to 20 and its date to 21.
    r.attrs = {
        {kFurAttrArticle, 3, P::ValueType},
        {kFurAttrArticle, 4},
        {kFurAttrKind, 5},
        {kFurAttrColour, 6},
        {kFurAttrGender, 7},
        {kFurAttrSize, 8, P::ValueType},
        {kFurAttrSize, 9},
        {kFurAttrComposition, 10},
        {kFurAttrTnved, 11},
        {kFurAttrFurKind, 12},
        {kFurAttrDyed, 13},
        {kFurAttrCountry, 16, P::Country},
        {kFurAttrRefusal, 18},
        {kFurAttrAutoRd, 19},
        {kFurAttrDeclaration, 20, P::Number},
        {kFurAttrDeclaration, 21, P::Date},
        {kFurAttrCertificate, 22, P::Number},
        {kFurAttrCertificate, 23, P::Date},
        {kFurAttrProducer, 24},
        {kFurAttrImporter, 25},
        {kFurAttrSupplierCode, 26},
        {kFurAttrSupplierName, 27},
        {kFurAttrAge, 28},
    };
    return r;
}

// Eighteen fields and thirteen empty titles; a GTIN written again gets a line of its own.
GtinBaseRecipe FurslpGtinBase()
{
    using V = BaseValue;
    // The numbers in braces are columns of the prepared card table, the same ones FurslpCardRow()
    // fills. The size names two of them, {9, 8}, the size itself before its type.
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    r.fields = GtinBaseHead(14, t("Бренд"));
    r.fields += QList<BaseField>{
        QuotedBaseField(t("Вид товара"), {5}),
        QuotedBaseField(t("Артикул/Модель"), {4}, true),
        QuotedBaseField(t("Вид меха"), {12}),
        QuotedBaseField(t("Цвет"), {6}),
        QuotedBaseField(t("Размер"), {9, 8}),
        QuotedBaseField(t("Целевой пол"), {7}),
        QuotedBaseField(t("Состав изделия"), {10}, true),
        BareBaseField(t("ТН ВЭД"), V::Cells, {11}),
        BareBaseField(t("Гр.ТН ВЭД"), V::Cells, {0}),
    };
    // Column 16 is the card's country, which FurslpCardRow() fills through P::Country.
    r.fields += GtinBaseCountryAndInn(16);
    r.fields += QList<BaseField>{QuotedBaseField(t("Статус"), {30}), QuotedBaseField(t("Тип карточки"), {15})};
    r.emptyTitles = 13;
    r.endSeparator = true;
    r.appendOnly = true;
    return r;
}

// The code table's fill: the fur kind and the dyed flag after the size, the gender and age after them.
CodeFillRules FurslpCodeFill()
{
    // These numbers belong to the main code table and not to the card table, so they can't be
    // copied between the two: the composition is 13 here and 10 in FurslpCardRow().
    CodeFillRules r;
    r.fills = true;
    r.refusalText = FillRefusalText::FixedAndBody;
    // A card's further article goes to the free columns.
    FillAttrColumn article = FillTyped(kFurAttrArticle, 4, 5, QStringLiteral("Тип"));
    article.firstOfCard = true;
    r.attrs = {
        FillValue(kFurAttrKind, 3),          article,
        FillValue(kFurAttrColour, 6),        FillTyped(kFurAttrSize, 7, 8, QStringLiteral("Тип размера")),
        FillValue(kFurAttrFurKind, 9),       FillValue(kFurAttrDyed, 10),
        FillValue(kFurAttrGender, 11),       FillValue(kFurAttrAge, 12),
        FillValue(kFurAttrComposition, 13),  FillValue(kFurAttrTextile, 14),
        FillValue(kFurAttrOwnKind, 15),      FillValue(kFurAttrCountry, 16),
        FillValue(kFurAttrTnved, 17),        FillValue(kFurAttrProducer, 18),
        FillValue(kFurAttrImporter, 19),     FillValue(kFurAttrSupplierCode, 20),
        FillValue(kFurAttrSupplierName, 21),
    };
    // The rows above end at column 21 and the name resumes at 28; the permit documents come from
    // the shared rules, appended between them.
    r.attrs += CodeFillPermitDocuments();
    r.attrs += {FillValue(kFurAttrName, 28), FillValue(kFurAttrRegulation, 29)};
    return r;
}

// The records of the group's cards: the fur's id and its one group.
GtinRecordRules FurslpRecordRules()
{
    GtinRecordRules r;
    // The keys keep the order of the fields in FurslpGtinBase(): kind, model, fur, colour, size,
    // gender, composition, codes, country, INN. A key moved here has to move there as well.
    for (const char *key : {"name", "brand", "productKind", "model", "furType", "color", "size", "gender", "structure",
                            "tnVedCode10", "tnVedCode", "country", "countryAlpha2", "inn"}) {
        // True for four of the fourteen keys. Two of them, the model and the composition, are also
        // the fields that FurslpGtinBase() passes with true. The keys are plain C strings, so
        // qstrcmp compares their text where == would compare addresses.
        const bool own = qstrcmp(key, "name") == 0 || qstrcmp(key, "brand") == 0 || qstrcmp(key, "model") == 0
                         || qstrcmp(key, "structure") == 0;
        r.fields << GtinRecordField{key, own, false};
    }
    r.cardKind = true;
    r.statusText = true;
    r.setKindFirst = true;
    // The same number as kFurslpCatalogueGroup in furslp_feed.cpp, here as text; the two have to
    // stay equal.
    r.productGroupId = QStringLiteral("49");
    // A heading entry "4303: ..." gives "4303".
    for (const QString &heading : furslp::Headings())
        r.tnvedGroups << heading.left(4);
    return r;
}

bool FurslpGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    // The rules are built from the embedded headings on the first call and reused for every later
    // reply, since nothing in them depends on the arguments.
    static const GtinRecordRules rules = FurslpRecordRules();
    return GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

} // namespace

// MakeFurslp() calls this last, when it has already cleared services.analogueCaption. Members of
// d.services are therefore set one by one; assigning a whole new GroupServices would bring the
// default caption back.
void AddFurslpServices(nk::CardDescriptor &d)
{
    for (const QString &heading : furslp::Headings())
        d.ownCards.listHeadings << heading.left(4);
    d.ownCards.editorFill = FurslpEditorFill();
    d.cardRow = FurslpCardRow();
    d.gtinBase = FurslpGtinBase();
    d.codeFill = FurslpCodeFill();
    nk::GroupServices &s = d.services;
    // After the shared head, the thirteen titles follow the order of the FurslpGtinBase() fields
    // from the article on, down to the status and the card kind.
    s.codeTableTitles = nk::BracketCodeTableTitleHead()
                        + QStringList{QStringLiteral("Артикул/Модель [Pr6]"),
                                      QStringLiteral("Вид меха [Pr7]"),
                                      QStringLiteral("Цвет [Pr8]"),
                                      QStringLiteral("Размер [Pr9]"),
                                      QStringLiteral("Целевой пол [Pr10]"),
                                      QStringLiteral("Состав изделия [Pr11]"),
                                      QStringLiteral("ТН ВЭД (12)"),
                                      QStringLiteral("Гр.ТН ВЭД"),
                                      QStringLiteral("Страна [Pr14]"),
                                      QStringLiteral("Country"),
                                      QStringLiteral("ИНН производителя [Pr16]"),
                                      QStringLiteral("Статус"),
                                      QStringLiteral("Тип карточки")};
    s.orderGridTitles =
        QStringList{
            QStringLiteral("№"),           QStringLiteral("GTIN"),          QStringLiteral("Наименование товара"),
            QStringLiteral("Бренд"),       QStringLiteral("Вид товара"),    QStringLiteral("Артикул/Модель"),
            QStringLiteral("Вид меха"),    QStringLiteral("Цвет"),          QStringLiteral("Размер"),
            QStringLiteral("Целевой пол"), QStringLiteral("Состав изделия")}
        + nk::OrderGridTitleTail();
    s.orderGridShownFrom = 3;
    s.orderGridWideFrom = 9;
    // The function itself is stored here, as is TnvedTree below, so neither the rules nor the tree
    // is read until a window asks for them.
    s.gtinRows = FurslpGtinRows;
    s.tnvedTree = furslp::TnvedTree;
    s.analogueRunsShow = true;
}
