// The engine's rules by the card's code, without a window, over a small razor-like form: a
// column written from one field or another (or emptied) by the code, a title by the first
// row's card, fields shown for some codes, feed attributes on a code set or from another
// source by code, the kinds of a category, and the table's check block.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

// The structs name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

namespace {

using Json = nlohmann::ordered_json;
using nk::ColumnByCode;

// Group, quantity, unit, for children, blades, composition, code, card kind, usage, life, life unit.
enum CodeRuleColumn {
    // These values double as indexes into the descriptor's columns and into the row cells the
    // tests read, so their order must match the order in which CodeRuleDescriptor lists its
    // columns. Inserting a column in one place only would shift every later cell.
    kCrGroup,
    kCrQuantity,
    kCrUnit,
    kCrChildren,
    kCrBlades,
    kCrComposition,
    kCrCode,
    kCrKind,
    kCrUsage,
    kCrLife,
    kCrLifeUnit,
    // Stands one past the last column, so it serves as the table's width, the size of a blank row
    // and an index that names no column.
    kCrColumns
};

// Builds the form most tests here start from. Columns name their fields by control name, so a
// renamed control has to be renamed in the byCode entries too, and in the editor values and
// expectations further down.
nk::CardDescriptor CodeRuleDescriptor()
{
    using nk::FieldRole;
    nk::CardDescriptor d;
    // Set before the fields because the card kind field takes its list from here while the fields
    // are being built; set afterwards, that list would be empty.
    d.cardKinds = {"Единица товара", "Техническая карточка", "Набор"};
    d.fields = {
        {.control = "cbTnved_G", .kind = nk::FieldKind::List, .role = FieldRole::TnvedGroup},
        {.control = "edTNVED", .kind = nk::FieldKind::Combo, .role = FieldRole::Tnved10},
        {.control = "cbTovarGtin", .kind = nk::FieldKind::List, .list = d.cardKinds, .role = FieldRole::CardKind},
        {.control = "edVolume"},
        {.control = "cbEi", .kind = nk::FieldKind::List},
        {.control = "edKolUpak"},
        {.control = "cbColUpak", .kind = nk::FieldKind::List},
        {.control = "cbKinder", .kind = nk::FieldKind::Check},
        {.control = "edShape"},
        {.control = "mmSostav", .kind = nk::FieldKind::Memo},
        {.control = "mmKomplekt", .kind = nk::FieldKind::Memo},
        {.control = "cbCharakter", .kind = nk::FieldKind::List},
        {.control = "edSrokSlug"},
        {.control = "cbSrokSlug", .kind = nk::FieldKind::List},
    };
    // Four digits stand for the whole group, while ten digits in the entries below name a single
    // code inside it.
    const QStringList razor{"8212"};
    // Each byCode entry gives codes, whether to turn the match round, the field to use instead
    // and, optionally, a title. An empty field name leaves the column empty. The blades column
    // uses both forms: emptied for 8212900000, and by the turned entry for every code outside
    // 8212, so only the remaining razors keep edShape. In the composition column 8212109000 fits
    // both entries, and the kit's own one, listed first, is expected to win over the wider 8212.
    d.columns = {
        {.title = "Код ТНВЭД", .sourceField = "cbTnved_G", .firstChars = 4},
        {.title = "Количество", .sourceField = "edVolume", .byCode = {ColumnByCode{razor, false, "edKolUpak"}}},
        {.title = "ЕИ", .sourceField = "cbEi", .byCode = {ColumnByCode{razor, false, "cbColUpak"}}},
        {.title = "Для детей", .sourceField = "cbKinder", .yesNo = true, .byCode = {ColumnByCode{razor, false, ""}}},
        {.title = "Количество лезвий",
         .sourceField = "edShape",
         .byCode = {ColumnByCode{{"8212900000"}, false, ""}, ColumnByCode{razor, true, ""}}},
        {.title = "Состав",
         .sourceField = "mmSostav",
         .byCode = {ColumnByCode{{"8212109000"}, false, "mmKomplekt", "Комплектация"},
                    ColumnByCode{razor, false, "", "Комплектация"}}},
        {.title = "ТН ВЭД 10", .sourceField = "edTNVED", .firstChars = 10},
        {.title = "Признак", .sourceField = "cbTovarGtin"},
        {.title = "Использование", .sourceField = "cbCharakter"},
        {.title = "Срок службы", .sourceField = "edSrokSlug"},
        {.title = "ЕИ", .sourceField = "cbSrokSlug"},
    };
    d.tableWidth = kCrColumns;
    return d;
}

// Fills the fields of both layouts at once, so that the group and code alone decide which of them
// reach the row. The blanks around 250 and 10 check that the cells come out trimmed. The usage and
// life fields are left out, as the tests using these values don't look at their columns.
nk::EditorValues RazorEditor(const QString &group, const QString &code)
{
    return {{"cbTnved_G", group},
            {"edTNVED", code},
            {"cbTovarGtin", "Единица товара"},
            {"edVolume", " 250 "},
            {"cbEi", "мл"},
            {"edKolUpak", " 10 "},
            {"cbColUpak", "шт."},
            {"cbKinder", "1"},
            {"edShape", "3"},
            {"mmSostav", "Вода"},
            {"mmKomplekt", "Станок, 2 кассеты"}};
}

// Runs the same editor values through different codes. For 8212109000 the quantity comes from
// edKolUpak as 10, the unit from cbColUpak, the children's mark is emptied although the box is
// ticked, the blades stay 3 and the composition is the kit's text.
TEST(CardCodeRules, ACardWritesTheColumnsOfItsCode)
{
    const nk::CardDescriptor d = CodeRuleDescriptor();
    const struct {
        const char *name;
        QString group, code;
        QStringList cells; // quantity, unit, for children, blades, composition
    } cases[] = {
        {"shampoo", "3305: Средства для волос", "3305100000: Шампуни", {"250", "мл", "ДА", "", "Вода"}},
        {"disposable razor", "8212: Бритвы", "8212101000: Бритвы", {"10", "шт.", "", "3", ""}},
        {"razor with a kit", "8212: Бритвы", "8212109000: Прочие", {"10", "шт.", "", "3", "Станок, 2 кассеты"}},
        {"razor part", "8212: Бритвы", "8212900000: Прочие части", {"10", "шт.", "", "", ""}},
        // The group decides the layout: a razor code under another group is not a razor.
        {"razor code, other group", "3305: Средства для волос", "8212109000", {"250", "мл", "ДА", "", "Вода"}},
        // A code that only holds the razor's digits further on is not a razor's.
        {"digits further on", "3307: Прочие", "3307821210", {"250", "мл", "ДА", "", "Вода"}},
        // A code one digit short of the kit's is not the kit's.
        {"short code", "8212: Бритвы", "821210900", {"10", "шт.", "", "3", ""}},
    };
    for (const auto &c : cases) {
        const nk::CardRow row = nk::RowFromFields(d, RazorEditor(c.group, c.code), nk::RowWrite::Add);
        // Takes the five cells from quantity to composition, which are the ones with rules by
        // code; it relies on these columns standing next to each other.
        EXPECT_EQ(row.cells.mid(kCrQuantity, 5), c.cells) << c.name;
        // Correcting writes the same cells over what the row held.
        const nk::CardRow corrected = nk::RowFromFields(d, RazorEditor(c.group, c.code), nk::RowWrite::Correct,
                                                        QStringList(kCrColumns, QStringLiteral("старое")));
        // Every old cell held a text, so a column the code empties has to be written as empty, not
        // skipped: skipping it would leave the old text in a razor's children cell.
        EXPECT_EQ(corrected.cells.mid(kCrQuantity, 5), c.cells) << c.name;
    }
}

// The way back from row to fields: the row's own group and code pick the fields, by the same
// column entries that wrote them.
TEST(CardCodeRules, ARowLoadsIntoTheFieldsOfItsCode)
{
    const nk::CardDescriptor d = CodeRuleDescriptor();
    // Collects the loads by control name, which keeps a field that was never loaded apart from one
    // loaded with an empty text.
    auto loaded = [&](const QStringList &row) {
        QHash<QString, QString> fields;
        for (const nk::FieldLoad &f : nk::FieldsFromRow(d, row))
            fields.insert(f.control, f.text);
        return fields;
    };
    QStringList razor(kCrColumns);
    razor[kCrGroup] = "8212";
    razor[kCrQuantity] = "10";
    razor[kCrUnit] = "шт.";
    razor[kCrBlades] = "3";
    razor[kCrComposition] = "Станок";
    // The full code matters here: with another razor code the composition column has no field, and
    // the text would not reach mmKomplekt.
    razor[kCrCode] = "8212109000";
    const QHash<QString, QString> r = loaded(razor);
    EXPECT_EQ(r.value("edKolUpak"), "10");
    EXPECT_EQ(r.value("cbColUpak"), "шт.");
    EXPECT_EQ(r.value("edShape"), "3");
    EXPECT_EQ(r.value("mmKomplekt"), "Станок");
    // Asks contains and not value, since value gives an empty string both for a missing field and
    // for one that was cleared. The razor's row must leave the other layout's fields alone
    // altogether.
    for (const char *untouched : {"edVolume", "cbEi", "cbKinder", "mmSostav"})
        EXPECT_FALSE(r.contains(untouched)) << untouched;

    QStringList shampoo(kCrColumns);
    shampoo[kCrGroup] = "3305";
    shampoo[kCrQuantity] = "250";
    shampoo[kCrUnit] = "мл";
    // A yes/no column holds the word in the row but goes back to its check box as 1.
    shampoo[kCrChildren] = "ДА";
    shampoo[kCrComposition] = "Вода";
    shampoo[kCrCode] = "3305100000";
    const QHash<QString, QString> s = loaded(shampoo);
    EXPECT_EQ(s.value("edVolume"), "250");
    EXPECT_EQ(s.value("cbEi"), "мл");
    EXPECT_EQ(s.value("cbKinder"), "1");
    EXPECT_EQ(s.value("mmSostav"), "Вода");
    for (const char *untouched : {"edKolUpak", "cbColUpak", "edShape", "mmKomplekt"})
        EXPECT_FALSE(s.contains(untouched)) << untouched;
}

TEST(CardCodeRules, AColumnIsTitledByTheFirstRowsCard)
{
    const nk::CardDescriptor d = CodeRuleDescriptor();
    auto row = [](const QString &group, const QString &code) {
        QStringList r(kCrColumns);
        r[kCrGroup] = group;
        r[kCrCode] = code;
        return r;
    };
    // With no first row there is no code to go by, so the column falls back to its plain title.
    EXPECT_EQ(nk::ColumnTitleFor(d, kCrComposition, {}), "Состав");
    EXPECT_EQ(nk::ColumnTitleFor(d, kCrComposition, row("3305", "3305100000")), "Состав");
    EXPECT_EQ(nk::ColumnTitleFor(d, kCrComposition, row("8212", "8212109000")), "Комплектация");
    // The blanks around the group must not hide the match. This code has no entry of its own in
    // the composition column, so the title comes from the entry for all of 8212.
    EXPECT_EQ(nk::ColumnTitleFor(d, kCrComposition, row(" 8212 ", "8212900000")), "Комплектация");
    // A column without a title of its own by code keeps its title.
    EXPECT_EQ(nk::ColumnTitleFor(d, kCrQuantity, row("8212", "8212109000")), "Количество");
    // One past the last column: the answer is an empty title and not a read beyond the list.
    EXPECT_EQ(nk::ColumnTitleFor(d, kCrColumns, row("8212", "")), "");
}

TEST(CardCodeRules, AFieldShowsForItsCodesOnly)
{
    // A hidden code wins over a shown one: 8212900000 lies within 8212 and still hides the blades,
    // while 8212 with no code yet shows them.
    nk::EditorField blades{.control = "edShape", .shown = nk::ShowWhen::ByCode};
    blades.showCodes = {"8212"};
    blades.hideCodes = {"8212900000"};
    // With no codes to show for, the field shows everywhere except for the hidden ones, so an
    // empty group and code still show the quantity.
    nk::EditorField quantity{.control = "pNomKol", .shown = nk::ShowWhen::ByCode};
    quantity.hideCodes = {"8212"};
    nk::EditorField kit{.control = "mmKomplekt", .shown = nk::ShowWhen::ByCode};
    // Needs the whole ten digits: both an empty code and the nine digits 821210900 keep the kit
    // hidden.
    kit.showCodes = {"8212109000"};
    const struct {
        nk::CardCode code;
        bool blades, quantity, kit;
    } cases[] = {
        {{"8212", "8212101000"}, true, false, false},
        {{"8212", "8212109000"}, true, false, true},
        {{"8212", "8212900000"}, false, false, false},
        {{"8212", ""}, true, false, false},
        {{"3305", "3305100000"}, false, true, false},
        {{"3307", "3307821210"}, false, true, false},
        {{"", ""}, false, true, false},
        {{"8212", "821210900"}, true, false, false},
    };
    for (const auto &c : cases) {
        const std::string at = (c.code.group + "/" + c.code.code).toStdString();
        EXPECT_EQ(nk::ShownForCode(blades, c.code), c.blades) << at;
        EXPECT_EQ(nk::ShownForCode(quantity, c.code), c.quantity) << at;
        EXPECT_EQ(nk::ShownForCode(kit, c.code), c.kit) << at;
    }
    // Any other field isn't the rule's.
    EXPECT_TRUE(nk::ShownForCode(nk::EditorField{.control = "edArt"}, {"8212", "8212900000"}));
}

TEST(CardCodeRules, TheEditorsCodeIsItsGroupAndItsTenDigits)
{
    const nk::CardDescriptor d = CodeRuleDescriptor();
    const nk::CardCode code =
        nk::EditorCode(d, {{"cbTnved_G", " 8212: Бритвы"}, {"edTNVED", "8212109000: Прочие бритвы"}});
    // The group's text starts with a blank, so it has to be trimmed before it is cut to four
    // characters; cut first, it would give a blank and 821.
    EXPECT_EQ(code.group, "8212");
    EXPECT_EQ(code.code, "8212109000");
}

// Feeds: a razor sends its count, blades only but for parts, the kit only for its code; an
// attribute may take its value from another column by code.
nk::CardDescriptor CodeFeedDescriptor()
{
    nk::CardDescriptor d = CodeRuleDescriptor();
    nk::FeedRules &r = d.tableFeed;
    // The table's feed names its sources by column title, unlike the editor's feed further down,
    // which names controls. Retitling a column therefore means changing these rules as well.
    r.groupSource = "Код ТНВЭД";
    r.kindSource = "Признак";
    r.tnved10Source = "ТН ВЭД 10";
    r.everyGroupTenDigits = true;
    r.heads = {{{}, {nk::FeedMember::Tnved}}};
    const QStringList razor{"8212"};
    // The cards' attributes are expected in the order of this list. The first two share a source
    // and split the groups between them: otherGroups turns the first one's match round, so a card
    // sends 23820 or 25 and never both. The last one reads its usage column unless the code begins
    // with one of byCodes; then it reads the life column, as 3305100000 does through 3305.
    r.attrs = {
        {.attrId = 23820, .source = "Количество", .typeSource = "ЕИ", .groups = razor, .otherGroups = true},
        {.attrId = 25, .source = "Количество", .typeSource = "ЕИ", .groups = razor},
        {.attrId = 2644,
         .source = "Количество лезвий",
         .groups = razor,
         .conditions = {{nk::FeedTest::CodeNotIn, "ТН ВЭД 10", {}, {"8212900000"}}}},
        {.attrId = 28,
         .source = "Состав",
         .groups = razor,
         .conditions = {{nk::FeedTest::CodeIn, "ТН ВЭД 10", {}, {"8212109000"}}}},
        // The term of a card of service: its life, any other's usage text.
        {.attrId = 23515,
         .source = "Использование",
         .codeSource = "ТН ВЭД 10",
         .byCodes = {"8212101000", "3305"},
         .byCodeSource = "Срок службы"},
    };
    return d;
}

// A razor without a code shows how the two conditions treat an empty cell: it is not among the
// excluded codes, so the blades go out, and it is not the kit's code, so the composition stays
// back.
TEST(CardCodeRules, AttributesOnACodeSet)
{
    const nk::CardDescriptor d = CodeFeedDescriptor();
    const struct {
        const char *name;
        QString group, code;
        QList<int> ids;
        QString term;
    } cases[] = {
        {"shampoo", "3305", "3305100000", {23820, 23515}, "2 г"},
        {"disposable razor", "8212", "8212101000", {25, 2644, 23515}, "2 г"},
        {"razor with a kit", "8212", "8212109000", {25, 2644, 28, 23515}, "СРОК СЛУЖБЫ"},
        {"razor part", "8212", "8212900000", {25, 23515}, "СРОК СЛУЖБЫ"},
        {"razor without a code", "8212", "", {25, 2644, 23515}, "СРОК СЛУЖБЫ"},
        {"a code with the kit's digits further on", "3307", "3307821210", {23820, 23515}, "СРОК СЛУЖБЫ"},
    };
    for (const auto &c : cases) {
        // Two rows: the titles in row 0 and the one card in row 1.
        StringTable t(kCrColumns, 2);
        for (int col = 0; col < d.columns.size(); ++col)
            t.SetCells(col, 0, d.columns[col].title);
        QStringList row(kCrColumns);
        row[kCrGroup] = c.group;
        row[kCrQuantity] = "10";
        row[kCrUnit] = "шт.";
        // Blades and composition are filled for every card, the shampoo too, so an attribute
        // missing from the feed is missing because of its rule and not because its cell was empty.
        row[kCrBlades] = "3";
        row[kCrComposition] = "Станок";
        row[kCrCode] = c.code;
        row[kCrKind] = "Единица товара";
        // Usage and life hold different texts, so the term that comes out tells which of the two
        // columns was read.
        row[kCrUsage] = "СРОК СЛУЖБЫ";
        row[kCrLife] = "2 г";
        t.SetRows(1, row);
        const nk::TableFeed feed = nk::BuildTableFeed(d, t, 1);
        // Ends the test on a refusal, because the lines below index the first card of the feed and
        // need it to be there.
        ASSERT_TRUE(feed.refusal.isEmpty()) << c.name << feed.refusal.toStdString();
        QList<int> ids;
        QString term;
        for (const Json &a : feed.feed[0]["good_attrs"]) {
            ids << a["attr_id"].get<int>();
            if (a["attr_id"] == 23515)
                term = QString::fromStdString(a["attr_value"].get<std::string>());
        }
        // Compares the lists in order, so an attribute moved within the rules fails here just as a
        // missing one does.
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(term, c.term) << c.name;
    }
}

TEST(CardCodeRules, TheEditorsAttributeTakesItsOtherSourceAndType)
{
    nk::CardDescriptor d = CodeRuleDescriptor();
    nk::FeedRules &r = d.editorFeed;
    // The group is taken from the first four characters of the code field, which is why the values
    // below can leave the group field empty.
    r.groupSource = "edTNVED";
    r.groupChars = 4;
    r.kindSource = "cbTovarGtin";
    r.heads = {{{}, {nk::FeedMember::Moderation}}};
    // For a razor both the value's field and the type's field change together. Changing only one
    // would send the count 10 with millilitres, or 250 with pieces.
    r.attrs = {{.attrId = 23820,
                .source = "edVolume",
                .typeSource = "cbEi",
                .codeSource = "edTNVED",
                .byCodes = {"8212"},
                .byCodeSource = "edKolUpak",
                .byCodeTypeSource = "cbColUpak"}};
    const QList<nk::SetComponent> noSet;
    auto attr = [&](const QString &code) {
        nk::EditorValues v = RazorEditor("", code);
        // Returns a copy of the attribute, since the feed it is read from is a temporary that ends
        // with this statement.
        return nk::BuildEditorFeed(d, v, noSet, 1).feed[0]["good_attrs"][0];
    };
    EXPECT_EQ(attr("8212101000: Бритвы"), (Json{{"attr_id", 23820}, {"attr_value", "10"}, {"attr_value_type", "шт."}}));
    EXPECT_EQ(attr("3305100000: Шампуни"),
              (Json{{"attr_id", 23820}, {"attr_value", "250"}, {"attr_value_type", "мл"}}));
    // An empty code begins with none of byCodes, so the attribute keeps its usual source and type.
    EXPECT_EQ(attr(""), (Json{{"attr_id", 23820}, {"attr_value", "250"}, {"attr_value_type", "мл"}}));
}

TEST(CardCodeRules, ACategoryOffersItsKindsOrTheOneToType)
{
    nk::CardDescriptor d = CodeRuleDescriptor();
    // Each entry pairs a list of categories with the kinds they share, so either of the first two
    // categories offers both kinds, in the order written.
    d.headings.categoryKinds = {{{"Шампуни", "Лаки для волос"}, {"ШАМПУНЬ", "ЛАК"}},
                                {{"Бритвы одноразовые"}, {"БРИТВА"}}};
    EXPECT_EQ(nk::KindsForCategory(d, "Лаки для волос"), (QStringList{"ШАМПУНЬ", "ЛАК"}));
    EXPECT_EQ(nk::KindsForCategory(d, "Бритвы одноразовые"), QStringList{"БРИТВА"});
    // Without the form's entry for other categories, another category offers nothing.
    EXPECT_EQ(nk::KindsForCategory(d, "Шампунь"), QStringList());
    // From here on an unknown category answers with this one entry instead of an empty list, and
    // the empty category name counts as unknown too.
    d.otherCategoryKind = "Добавьте вид товара самостоятельно";
    // Names are compared whole: case, blanks and a prefix count.
    for (const char *other : {"Шампунь", "шампуни", " Шампуни", "Шампуни ", "Бритвы", ""})
        EXPECT_EQ(nk::KindsForCategory(d, other), QStringList{"Добавьте вид товара самостоятельно"}) << other;
}

// The check block: a table of cards of the razor-like form.
nk::CardDescriptor CheckBlockDescriptor()
{
    nk::CardDescriptor d = CodeRuleDescriptor();
    nk::TableCheck &b = d.tableCheck;
    b.used = true;
    // Kept small so that four rows are enough to pass the limit; the number also appears in the
    // expected message.
    b.maxCards = 3;
    b.kinds = {"Единица товара", "Техническая карточка"};
    b.kindRefusal = "Не для всех товаров в таблице заполнен признак карточек";
    // The usage has to be upper-cased before the required cells are looked at, because the third
    // rule below compares it with a text in capitals.
    b.upperCase = {kCrChildren, kCrUsage};
    // Each rule holds the columns to fill, the column and text that switch it on, and the message,
    // where %1 becomes the row number. A column of -1 means the rule applies to every row. One
    // blank cell among the named columns is enough: a life of 2 without its unit is reported.
    b.required = {{{kCrQuantity, kCrUnit}, -1, {}, "Не во всех строках таблицы заполнено количество. Первая строка %1"},
                  {{kCrUsage}, -1, {}, "Не заполнена характеристика. Первая строка %1"},
                  {{kCrLife, kCrLifeUnit}, kCrUsage, "СРОК СЛУЖБЫ", "Срок службы не указан. Строка %1"}};
    return d;
}

// Gives a row that passes the check as it stands, so a case names only the cells it spoils. Life
// and its unit stay empty, which is allowed because this usage doesn't ask for them.
QStringList CheckRow(std::initializer_list<std::pair<int, QString>> cells = {})
{
    QStringList row(kCrColumns);
    row[kCrGroup] = "3305";
    row[kCrQuantity] = "250";
    row[kCrUnit] = "мл";
    row[kCrChildren] = "да";
    row[kCrCode] = "3305100000";
    row[kCrKind] = "Единица товара";
    // Lower case with blanks around it, so that the check has something to trim and to upper-case.
    row[kCrUsage] = " срок годности ";
    for (const auto &[col, text] : cells)
        row[col] = text;
    return row;
}

// Puts the cards from row 1 on and leaves row 0 for the titles, so the row numbers in the messages
// count cards from one: the second card is row 2.
StringTable CheckTable(const QList<QStringList> &rows)
{
    StringTable t(kCrColumns, int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        t.SetRows(r + 1, rows[r]);
    return t;
}

// The kinds are looked at over the whole table before the codes: a nine-digit code in row 1 gives
// way to the set in row 2. The required cells go row by row instead, and within a row in the order
// of their rules.
TEST(CardCodeRules, TheCheckBlockStopsAtTheFirstProblemInItsOrder)
{
    const nk::CardDescriptor d = CheckBlockDescriptor();
    using Kind = nk::SendProblem::Kind;
    // This message and the one about codes are the check's own wording, while the refusal of a
    // kind and the required cells' messages come from the descriptor.
    const QString tooMany =
        "Количество карточек в одном пакете не может превышать 3\r\nРазделите таблицу на части и попробуйте снова";
    const QString codes = "Не все коды ТН ВЭД содержат 10 знаков\r\nИсправьте таблицу и загрузите заново";
    const struct {
        const char *name;
        QList<QStringList> rows;
        QString message; // empty: passes
        Kind kind = Kind::Message;
    } cases[] = {
        {"three cards", {CheckRow(), CheckRow(), CheckRow()}, ""},
        {"four cards", {CheckRow(), CheckRow(), CheckRow(), CheckRow()}, tooMany, Kind::Message},
        {"a set", {CheckRow(), CheckRow({{kCrKind, "Набор"}})}, d.tableCheck.kindRefusal, Kind::Error},
        {"a kind with a blank", {CheckRow({{kCrKind, " Единица товара "}})}, ""},
        // Codes are counted as they stand: a blank makes eleven.
        {"a code with a blank", {CheckRow({{kCrCode, "3305100000 "}})}, codes, Kind::Error},
        {"a short code before a set",
         {CheckRow({{kCrCode, "330510000"}}), CheckRow({{kCrKind, "Набор"}})},
         d.tableCheck.kindRefusal,
         Kind::Error},
        {"no unit in row 2",
         {CheckRow(), CheckRow({{kCrUnit, "  "}})},
         "Не во всех строках таблицы заполнено количество. Первая строка 2",
         Kind::Warning},
        // Row by row: the first row's later problem comes before the second row's earlier one.
        {"row 1 lacks its usage, row 2 its quantity",
         {CheckRow({{kCrUsage, ""}}), CheckRow({{kCrQuantity, ""}})},
         "Не заполнена характеристика. Первая строка 1",
         Kind::Warning},
        {"service life without its term",
         {CheckRow(), CheckRow({{kCrUsage, "срок службы"}, {kCrLife, "2"}})},
         "Срок службы не указан. Строка 2",
         Kind::Warning},
        {"service life with its term", {CheckRow({{kCrUsage, "срок службы"}, {kCrLife, "2"}, {kCrLifeUnit, "г"}})}, ""},
    };
    for (const auto &c : cases) {
        // Not const, and built anew for each case, because the check writes its corrections into
        // the table.
        StringTable table = CheckTable(c.rows);
        const nk::SendCheck check = nk::CheckTableRows(d, table);
        if (c.message.isEmpty()) {
            // The message is read only when the expectation fails, which is when there is a
            // problem to read it from.
            EXPECT_FALSE(check) << c.name << ": " << check->message.toStdString();
            continue;
        }
        // Has to stop the test, since the next lines read through the result and an empty one
        // holds no problem.
        ASSERT_TRUE(check) << c.name;
        EXPECT_EQ(check->message, c.message) << c.name;
        EXPECT_EQ(check->kind, c.kind) << c.name;
    }
}

TEST(CardCodeRules, TheCheckBlockUpperCasesAndCleansInPlaceBeforeTheRequiredCells)
{
    const nk::CardDescriptor d = CheckBlockDescriptor();
    // The empty quantity makes the check stop with a problem. The corrected cells can then show
    // that the cleaning was done before the stop and stays in the table even when the check fails.
    StringTable table = CheckTable({CheckRow({{kCrComposition, "Вода\r\nглицерин\\масло"}, {kCrQuantity, ""}})});
    const nk::SendCheck check = nk::CheckTableRows(d, table);
    ASSERT_TRUE(check);
    EXPECT_EQ(table.Cells(kCrChildren, 1), "ДА");
    EXPECT_EQ(table.Cells(kCrUsage, 1), "СРОК ГОДНОСТИ");
    // The carriage return and the line feed each become a blank, hence the two in a row, and the
    // backslash becomes a slash.
    EXPECT_EQ(table.Cells(kCrComposition, 1), "Вода  глицерин/масло");
    // Columns not named stay as typed.
    EXPECT_EQ(table.Cells(kCrUnit, 1), "мл");
}

TEST(CardCodeRules, TheNameTakesTheQuantityOrTheRazorsCount)
{
    nk::NameRule rule;
    // The second and third pieces hang on the same flag and test the same beginning of the group,
    // but unlessBegins turns the second one round. So one of them adds its text and never both,
    // and an empty group falls to the quantity.
    rule.pieces = {
        {.part = nk::NamePart::Base, .field = "ACcbVid"},
        {.flag = "cbKolvo",
         .field = "edVolume",
         .prefix = ", ",
         .skipEmpty = true,
         .trimmed = true,
         .field2 = "cbEi",
         .between = " ",
         .whenField = "cbTnved_G",
         .whenBegins = "8212",
         .unlessBegins = true},
        {.flag = "cbKolvo",
         .field = "edKolUpak",
         .prefix = ", ",
         .skipEmpty = true,
         .trimmed = true,
         .field2 = "cbColUpak",
         .between = " ",
         .whenField = "cbTnved_G",
         .whenBegins = "8212"},
    };
    const struct {
        QString group;
        QString name;
    } cases[] = {
        {"3305: Средства для волос", "Станок, 250 мл"},
        {"8212: Бритвы", "Станок, 10 шт."},
        // The group's digits further on don't make a razor.
        {"3307: Прочие 8212", "Станок, 250 мл"},
        {"", "Станок, 250 мл"},
    };
    for (const auto &c : cases) {
        nk::NameInputs in;
        // Both amounts are given each time, so the group alone decides which is used. For 8212 the
        // name is built as the base, then the prefix, the trimmed 10, a blank and the unit; the
        // base's capitals are expected to come out as Станок.
        in.texts = {{"ACcbVid", "СТАНОК"}, {"edVolume", " 250 "}, {"cbEi", "мл"},
                    {"edKolUpak", " 10 "}, {"cbColUpak", "шт."},  {"cbTnved_G", c.group}};
        in.flags = {"cbKolvo"};
        EXPECT_EQ(nk::BuildName(rule, in), c.name) << c.group.toStdString();
    }
}

} // namespace
