// Own cards, their details as card rows and what the main window asks of the footwear group.
#include "catalogue/core/common_card_tables.h"
#include "catalogue/groups/shoes/core/shoes_lists.h"
#include "catalogue/groups/shoes/core/shoes_parts.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using namespace nk;

// Attribute ids of the catalogue's footwear cards.
enum ShoesAttr {
    // These ids tie a card's attributes to the editor's controls in ShoesEditorFill and to the
    // table's columns in ShoesCardRow, so a changed id takes effect in both. The heading and
    // document ids are used by the card row alone.
    kShoesAttrName = 2478,
    kShoesAttrImporter = 2482,
    kShoesAttrProducer = 2503,
    kShoesAttrBrand = 2504,
    kShoesAttrCountry = 2630,
    kShoesAttrHeading = 3959,
    kShoesAttrSupplierCode = 13797,
    kShoesAttrSize = 13886,
    kShoesAttrUpper = 13898,
    kShoesAttrLining = 13901,
    kShoesAttrSole = 13902,
    kShoesAttrKind = 13905,
    kShoesAttrArticle = 13914,
    kShoesAttrTnved = 13933,
    kShoesAttrRefusal = 23300,
    kShoesAttrDeclaration = 23557,
    kShoesAttrCertificate = 23561,
    kShoesAttrRegistration = 23765,
    kShoesAttrDocumentId = 23811,
    kShoesAttrColour = 36,
};

// Pairs each attribute with the editor control that receives it. A third member picks a special
// conversion and a fourth names a second control: the declaration, for instance, is split between
// edDS and tDS. Entries that stop after the control's name take the defaults of AttrField. The
// controls are named by text, so a renamed one isn't caught by the compiler.
QList<AttrField> ShoesEditorFill()
{
    using F = AttrFill;
    return {
        {kShoesAttrTnved, "cbTnved_G", F::Heading, "edTNVED"},
        {kShoesAttrBrand, "ACcbBrand"},
        {kShoesAttrName, "mmNK"},
        {kShoesAttrUpper, "edVerch"},
        {kShoesAttrLining, "edPodkladka"},
        {kShoesAttrSole, "edPodosva"},
        {kShoesAttrSize, "ACcbSize"},
        {kShoesAttrColour, "ACcbColor"},
        {kShoesAttrKind, "ACcbVid", F::Kind},
        {kShoesAttrRegistration, "edSGR"},
        {kShoesAttrProducer, "edProduser"},
        {kShoesAttrImporter, "edImporter"},
        {kShoesAttrSupplierCode, "edKodProd"},
        {kShoesAttrDeclaration, "edDS", F::NumberAndDate, "tDS"},
        {kShoesAttrCertificate, "edSS", F::NumberAndDate, "tSS"},
        {kShoesAttrRefusal, "edOtkP", F::Refusal, "cbNoSert"},
        {kShoesAttrArticle, "edArtikul", F::ArticleKind, "cbArtikul"},
        {kShoesAttrCountry, "ACcbCountry", F::Country},
    };
}

// The prepared layout's columns filled from a read card.
CardRowRules ShoesCardRow()
{
    using P = AttrPart;
    // Columns count from 0 and run to 27; column 15 is the only one no rule here fills. The
    // numbers must agree with those in ShoesGtinBase, which reads the same layout.
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = kShoesAttrHeading;
    r.lastHeading = true;
    r.codeAttr = kShoesAttrTnved;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 13;
    r.kindColumn = 14;
    r.categoryColumn = 21;
    r.goodIdColumn = 22;
    // One attribute may feed several columns: the article gives its value type to column 3 and its
    // value to column 4, and the declaration its number to 17 and its date to 18.
    r.attrs = {
        {kShoesAttrArticle, 3, P::ValueType},
        {kShoesAttrArticle, 4},
        {kShoesAttrKind, 5},
        {kShoesAttrColour, 6},
        {kShoesAttrSize, 7},
        {kShoesAttrUpper, 8},
        {kShoesAttrLining, 9},
        {kShoesAttrSole, 10},
        {kShoesAttrTnved, 11},
        {kShoesAttrCountry, 12, P::Country},
        {kShoesAttrRegistration, 16},
        {kShoesAttrDeclaration, 17, P::Number},
        {kShoesAttrDeclaration, 18, P::Date},
        {kShoesAttrCertificate, 19, P::Number},
        {kShoesAttrCertificate, 20, P::Date},
        {kShoesAttrRefusal, 23},
        {kShoesAttrDocumentId, 24},
        {kShoesAttrProducer, 25},
        {kShoesAttrImporter, 26},
        {kShoesAttrSupplierCode, 27},
    };
    return r;
}

// Twenty fields of the participant's GTIN base file, the first two bare.
GtinBaseRecipe ShoesGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    // Gives the same columns to both column lists of the field. An empty list still makes a field,
    // so the ones after it keep their places.
    auto cells = [](QString title, QList<int> columns, V value = V::Cells) {
        return BaseField{.title = title, .value = value, .columns = columns, .otherColumns = columns};
    };
    GtinBaseRecipe r;
    // The order here is the order of the fields in the base. Their columns are those of
    // ShoesCardRow: 13 holds the GTIN, 12 the country, 22 the card id and 14 the card kind. The
    // article joins two columns, 3 for its type and 4 for its value.
    r.fields = {
        BareBaseField(t("№"), V::Zero),
        BareBaseField(t("GTIN"), V::Gtin14, {13}),
        cells(t("Наименование товара"), {1}),
        cells(t("Товарный знак"), {2}),
        cells(t("Вид обуви"), {5}),
        cells(t("Артикул"), {3, 4}),
        cells(t("Цвет"), {6}),
        cells(t("Размер"), {7}),
        cells(t("Верх"), {8}),
        cells(t("Подкладка"), {9}),
        cells(t("Подошва"), {10}),
        cells(t("Страна"), {}),
        cells(t("С2"), {12}),
        cells(t("ИНН произв."), {}, V::InnAsTyped),
        cells(t("Гр.ТН ВЭД"), {0}),
        cells(t("ТН ВЭД 10"), {11}),
        cells(t("Статус"), {}),
        cells(t("Id"), {22}),
        cells(t("Признак"), {14}),
        cells(QString(), {}),
    };
    r.emptyTitles = 3;
    r.endSeparator = true;
    return r;
}

} // namespace

// Fills the descriptor's shares for own cards, card rows, the GTIN base and the code tree. It
// appends to the list of headings, so a second call on the same descriptor would double them.
void AddShoesServices(nk::CardDescriptor &d)
{
    // Only the number is kept of a heading line: "6401: ..." gives "6401".
    for (const QString &heading : shoes::Headings())
        d.ownCards.listHeadings << heading.left(4);
    d.ownCards.editorFill = ShoesEditorFill();
    d.cardRow = ShoesCardRow();
    d.gtinBase = ShoesGtinBase();
    // The function itself is stored, not its result, so the tree is read when somebody asks for
    // it.
    d.services.tnvedTree = shoes::TnvedTree;
}
