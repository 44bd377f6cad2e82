// The medical-device group: answers to the main and national-system windows, the card rows of
// "РЕКВИЗИТЫ", the GTIN base file and a loaded card's attributes in the editor.
#include "catalogue/groups/wheelchairs/core/wheelchairs_services.h"

#include "catalogue/core/common_card_tables.h"
#include "catalogue/core/group_services.h"
#include "catalogue/groups/wheelchairs/core/wheelchairs_parts.h"

namespace {

using namespace nk;

// A card loaded by its GTIN: the code's group first, then each attribute into its control.
QList<AttrField> WheelchairsEditorFill()
{
    using F = AttrFill;
    // Both 15435 and 422 fill acSize, because the feed sends that one control under either id,
    // depending on the category. Where an entry names a second control, the attribute is spread
    // over the two: 25 puts its value into edKolUpak and its unit into cbColUpak, the pair the
    // editor's feed reads back. An attribute missing from this list has no control to go to.
    return {
        {13933, "cbTnved_G", F::Heading, "edTNVED"},
        {2483, "mmSostav"},
        {2504, "ACcbBrand"},
        {2478, "mmNK"},
        {12, "ACcbVid", F::Kind},
        {23828, "ACcbVidMy"},
        {13914, "edArtikul", F::ArticleKind, "cbArtikul"},
        {2630, "ACcbCountry", F::Country},
        {25, "edKolUpak", F::ValueAndType, "cbColUpak"},
        {676, "ckOdnoras", F::Ticked},
        {15435, "acSize"},
        {422, "acSize"},
        {23513, "cbSrokIsp", F::BeginsWith},
        {23555, "edRegMed"},
        {23515, "edSrokSlug", F::ValueAndType, "cbSrokSlug"},
        {23765, "edSGR"},
        {23557, "edDS", F::NumberAndDate, "tDS"},
        {23561, "edSS", F::NumberAndDate, "tSS"},
        {23300, "edOtkP", F::Refusal, "cbNoSert"},
        {2503, "edProduser"},
        {2482, "edImporter"},
        {13797, "edKodProd"},
        {14024, "edRost"},
        {36, "ACcbColor"},
        {14013, "cbPol", F::BeginsWith},
        {557, "cbAge", F::BeginsWith},
    };
}

// Says which table column takes which part of a loaded card. The column numbers are a contract
// with other code: WheelchairsGtinBase reads the same columns back, and AddWheelchairsTools relies
// on the name in 1, the GTIN in 21 and the card's id in 24. Moving a column means changing all of
// them together.
CardRowRules WheelchairsCardRow()
{
    using P = AttrPart;
    CardRowRules r;
    r.headingColumn = 0;
    r.headingAttr = 3959;
    r.codeAttr = 13933;
    r.nameColumn = 1;
    r.brandColumn = 2;
    r.gtinColumn = 21;
    r.kindColumn = 22;
    r.goodIdColumn = 24;
    // Each entry pairs an attribute id with its column. An attribute with a unit appears twice: 25
    // puts the value into column 4 and its type into column 5, and 23515 does the same with 7 and
    // 8. The size ids 15435 and 422 share column 12, as they share one source in the feed.
    r.attrs = {
        {13933, 20},
        {12, 3},
        {25, 4},
        {25, 5, P::ValueType},
        {23513, 6},
        {23515, 7},
        {23515, 8, P::ValueType},
        {23555, 9},
        {676, 10},
        {2483, 11},
        {15435, 12},
        {422, 12},
        {2630, 13, P::Country},
    };
    return r;
}

// Gtin_wheelchairs_<INN>.txt: the order-station grid's eighteen fields.
GtinBaseRecipe WheelchairsGtinBase()
{
    using V = BaseValue;
    auto t = [](const char *title) { return QString::fromUtf8(title); };
    GtinBaseRecipe r;
    // The head is given the GTIN's column, 21, the same as gtinColumn in WheelchairsCardRow.
    r.fields = GtinBaseHead(21, t("Бренд"));
    // The braces hold the table column a field is read from: {20} is the code, {13} the country.
    // Empty braces name no column, for the table has none for the colour or the age; the field
    // still keeps its place, so that the order stays that of the order grid's titles from "Вид
    // товара" to "Статус".
    r.fields += QList<BaseField>{
        QuotedBaseField(t("Вид товара"), {3}),
        BaseField{.title = t("ИНН произв."), .value = V::InnAsTyped},
        QuotedBaseField(t("ТН ВЭД"), {20}),
        QuotedBaseField(t("ID ГИС МТ"), {24}),
        QuotedBaseField(t("Артикул"), {}),
        QuotedBaseField(t("Страна"), {13}),
        QuotedBaseField(t("Цвет"), {}),
        QuotedBaseField(t("Размер одежды"), {12}),
        QuotedBaseField(t("Размер изделия"), {}),
        QuotedBaseField(t("Текстиль"), {}),
        QuotedBaseField(t("Состав (структура)"), {11}, true),
        QuotedBaseField(t("Возраст"), {}),
        QuotedBaseField(t("Пол"), {}),
        QuotedBaseField(t("Статус"), {}),
    };
    r.emptyTitles = 5;
    r.appendOnly = true;
    return r;
}

} // namespace

bool WheelchairsGtinRows(const QString &reply, bool onlyPublished, QStringList &rows, QStringList &gtins)
{
    // Built on the first call and shared by later ones; the rules don't depend on the reply or on
    // onlyPublished.
    static const GtinRecordRules rules = [] {
        GtinRecordRules r;
        // The order is that of the order grid's columns. The sequence number and the GTIN come
        // first, so these sixteen names fill columns 2 to 17: "name" goes under "Наименование
        // товара" and "goodStatus" under "Статус". A name added, removed or moved here needs the
        // same change in orderGridTitles, or values appear under the wrong titles.
        r.fields = {{"name", true},      {"brand", true}, {"productKind"},     {"inn"},
                    {"tnVedCode10"},     {"id"},          {"model", true},     {"country"},
                    {"color"},           {"size"},        {"productAreaSize"}, {"textileType"},
                    {"structure", true}, {"consumerAge"}, {"gender"},          {"goodStatus"}};
        // The order grid shows the card's words as they read: a double quote as "”".
        r.quoteAs = QString(QChar(0x201D));
        return r;
    }();
    return GtinRowsByRules(rules, reply, onlyPublished, rows, gtins);
}

void AddWheelchairsServices(nk::CardDescriptor &d)
{
    // Filled member by member through a reference: AddWheelchairsHeadings keeps its tnvedTree in
    // the same struct, and assigning a whole new GroupServices here could wipe it.
    GroupServices &s = d.services;
    // The first five titles describe the code itself; from "Наименование (Pr3)" on they follow the
    // order of the fields in WheelchairsGtinRows, ending at the gender, without the card's status.
    s.codeTableTitles = {QStringLiteral("№"),
                         QStringLiteral("КИ (код идентификации)"),
                         QStringLiteral("Ключ и код проверки"),
                         QStringLiteral("Статус"),
                         QStringLiteral("Расширинный статус"),
                         QStringLiteral("Наименование (Pr3)"),
                         QStringLiteral("Брэнд (4)"),
                         QStringLiteral("Вид товара"),
                         QStringLiteral("ИНН (6)"),
                         QStringLiteral("ТН ВЭД"),
                         QStringLiteral("ID"),
                         QStringLiteral("Артикул (9)"),
                         QStringLiteral("Страна (10)"),
                         QStringLiteral("Цвет (11)"),
                         QStringLiteral("Размер одежды (12)"),
                         QStringLiteral("Размер изделия (13)"),
                         QStringLiteral("Текстиль (14)"),
                         QStringLiteral("Структура (15)"),
                         QStringLiteral("Возраст (16)"),
                         QStringLiteral("Пол(17)")};
    s.orderGridTitles = {QStringLiteral("№"),
                         QStringLiteral("GTIN"),
                         QStringLiteral("Наименование товара"),
                         QStringLiteral("Бренд"),
                         QStringLiteral("Вид товара"),
                         QStringLiteral("ИНН произв."),
                         QStringLiteral("ТН ВЭД"),
                         QStringLiteral("ID ГИС МТ"),
                         QStringLiteral("Артикул"),
                         QStringLiteral("Страна"),
                         QStringLiteral("Цвет"),
                         QStringLiteral("Размер одежды"),
                         QStringLiteral("Размер изделия"),
                         QStringLiteral("Текстиль"),
                         QStringLiteral("Структура"),
                         QStringLiteral("Возраст"),
                         QStringLiteral("Пол"),
                         QStringLiteral("Статус")};
    // Columns 0 to 2 always titled, 3 to 7 while not hidden, from 8 on while wider than 10 pixels.
    s.orderGridShownFrom = 3;
    // Counted from zero, so the width test starts at "Артикул", and the columns from "Бренд" to
    // "ID ГИС МТ" depend on being hidden or not.
    s.orderGridWideFrom = 8;
    // Only the function is stored here; it runs when a reply is there to be read.
    s.gtinRows = WheelchairsGtinRows;
    d.cardRow = WheelchairsCardRow();
    d.ownCards.editorFill = WheelchairsEditorFill();
    d.gtinBase = WheelchairsGtinBase();
}
