// The engine's value features over descriptors of their own, as the fluids and first-layer
// clothing forms will have them: a value written as a fixed text by its entry, a code cut only
// when it is long enough, a grade whose subscript digits a workbook turned into "?", a decimal
// comma read as a point, GTINs of 13 or 14 digits, the gender ending of the kind's first word
// and the table check's own kinds. Plain rules first, then the editor as the user works it.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "core/string_table.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <memory>
#include <stdexcept>

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace {

using ValueJson = nlohmann::ordered_json;

// Follows the same descriptor options through the stages a card value passes: the bare form, the
// editor and table feeds, the grid row written and loaded back, the check before adding, the built
// name and the table check. Most tests call the rule functions on plain data with no window, over
// small descriptors built here or altered copies of the clothing one. The CardValueEditor tests
// then build a real CardForm over an altered descriptor and click or type in it. Numeric columns
// in the plain table tests are positions in ValueFormsCard's column list, so reordering that list
// shifts them.
const QString kValueExcise640 = QStringLiteral("640: МОТОРНЫЕ МАСЛА ДЛЯ ДВИГАТЕЛЕЙ");
const QString kValueNotExcise = QStringLiteral("НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ");

// The grades as the list holds them (subscript digits) and as a cp1251 table wrote them.
const QStringList kValueGrades{QStringLiteral("М-8-В1\u2081"), QStringLiteral("М-6з/10-В"),
                               QStringLiteral("М-4з/8-В\u2082Г\u2081"), QStringLiteral("УСс-А ГРАФИТНАЯ")};

// The excise box read as the catalogue takes it: "640" for its first entry, the refusal text
// for anything else (the other entry, nothing chosen).
ValueForm ExciseForm()
{
    // With wholeMatch a bare "640" isn't the entry and becomes the refusal text. otherwiseFixed
    // applies that text to an empty value as well, so this form writes something for whatever it
    // is given.
    return {.fixedTexts = {{kValueExcise640, QStringLiteral("640")}},
            .wholeMatch = true,
            .otherwiseFixed = true,
            .otherwise = kValueNotExcise};
}

// A small fluids card: kind, GTIN, group, OKPD2, excise, grade, volume, composition.
CardDescriptor ValueFormsCard()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ЖИДКОСТИ");
    // Filled before the fields, because the cbTovarGtin field copies this list when the field
    // table is built.
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Набор")};
    // The name box mmNK is left out here although the editor values carry it; ValueCheckCard adds
    // it for the check that needs it.
    d.fields = {
        {.control = "cbTovarGtin", .kind = FieldKind::List, .list = d.cardKinds, .role = FieldRole::CardKind},
        {.control = "acGtinBox", .role = FieldRole::Gtin},
        {.control = "edTNVED", .role = FieldRole::Tnved10},
        {.control = "acOKPD", .kind = FieldKind::List},
        {.control = "acbAkciz", .kind = FieldKind::List, .list = {kValueExcise640, kValueNotExcise}},
        {.control = "accbSyrie", .kind = FieldKind::Combo, .list = kValueGrades},
        {.control = "edVolume"},
        {.control = "mSostav", .kind = FieldKind::Memo},
    };
    // Positions used by the tests: 0 group code, 1 OKPD2, 2 excise, 3 grade, 7 registration, 8
    // declaration, 9 attach. The first column keeps 4 characters, "2710198200: ..." giving "2710",
    // and isn't loaded back, as four digits can't restore the ten-digit code.
    d.columns = {
        {.title = QStringLiteral("Код ТНВЭД"), .sourceField = "edTNVED", .onLoad = ColumnUse::Keep, .firstChars = 4},
        // Only a code longer than 11 characters, cut to 12; a shorter text writes nothing.
        {.title = QStringLiteral("ОКПД2"),
         .sourceField = "acOKPD",
         .firstChars = 12,
         .load = LoadMatch::BeginsWith,
         .form = {.longerThan = 11}},
        // "640" for whatever begins so; any other text as it stands.
        {.title = QStringLiteral("Код подакцизного товара"),
         .sourceField = "acbAkciz",
         .load = LoadMatch::FixedTexts,
         .form = {.fixedTexts = {{QStringLiteral("640"), QStringLiteral("640")}}}},
        {.title = QStringLiteral("Марка продукции"), .sourceField = "accbSyrie", .load = LoadMatch::CodePageForm},
        {.title = QStringLiteral("Объём / вес"), .sourceField = "edVolume"},
        {.title = QStringLiteral("ГТИН"), .sourceField = "acGtinBox"},
        {.title = QStringLiteral("Признак"), .sourceField = "cbTovarGtin"},
        {.title = QStringLiteral("Свидетельство о гос. регистрации"),
         .onAdd = ColumnUse::Keep,
         .onCorrect = ColumnUse::Keep,
         .onLoad = ColumnUse::Keep},
        {.title = QStringLiteral("Декларация о соответствии"),
         .onAdd = ColumnUse::Keep,
         .onCorrect = ColumnUse::Keep,
         .onLoad = ColumnUse::Keep},
        {.title = QStringLiteral("Прикреплять РД к кодам"),
         .onAdd = ColumnUse::Keep,
         .onCorrect = ColumnUse::Keep,
         .onLoad = ColumnUse::Keep},
    };
    // Taken from the list so that the rows the tests make with tableWidth cells always cover each
    // column.
    d.tableWidth = int(d.columns.size());
    // In the editor feed the sources are control names; in the table feed below they are column
    // titles. The two rule sets can't share their attribute rules for that reason.
    FeedRules &e = d.editorFeed;
    e.kindSource = QStringLiteral("cbTovarGtin");
    e.gtinSource = QStringLiteral("acGtinBox");
    e.heads = {{{}, {FeedMember::Gtin, FeedMember::Moderation}}};
    // The order here is the order in the feed, and the expected JSON texts rely on it: 15837,
    // 13796, 3961.
    e.attrs = {
        {.attrId = 15837, .source = QStringLiteral("accbSyrie")},
        {.attrId = 13796, .source = QStringLiteral("acbAkciz"), .form = ExciseForm()},
        {.attrId = 3961, .source = QStringLiteral("acOKPD"), .firstChars = 12, .form = {.longerThan = 11}},
    };
    FeedRules &t = d.tableFeed;
    t.groupSource = QStringLiteral("Код ТНВЭД");
    t.kindSource = QStringLiteral("Признак");
    t.gtinSource = QStringLiteral("ГТИН");
    t.heads = {{{}, {FeedMember::Gtin, FeedMember::Moderation}}};
    // A grade the table kept with "?" for its subscripts goes as the list's grade.
    FeedAttrRule grade{.attrId = 15837, .source = QStringLiteral("Марка продукции")};
    // Only a cell equal to the whole old form is replaced. No other text is set for the rest, so
    // "МОЯ?" goes out as typed.
    grade.form = {
        .fixedTexts = {{QStringLiteral("М-8-В1?"), kValueGrades[0]}, {QStringLiteral("М-4з/8-В?Г?"), kValueGrades[2]}},
        .wholeMatch = true};
    // Attaching the permit documents only with a document to attach.
    FeedAttrRule attach{
        .attrId = 23811, .source = QStringLiteral("Прикреплять РД к кодам"), .when = FeedWhen::NotEmpty};
    // The source and the further sources form one condition that any of them can meet. The rule's
    // own NotEmpty still applies beside it, so a document without a text in the attach column
    // sends nothing.
    attach.conditions = {{.test = FeedTest::AnyNotEmpty,
                          .source = QStringLiteral("Свидетельство о гос. регистрации"),
                          .sources = {QStringLiteral("Декларация о соответствии")}}};
    // The grade comes first and the excise second; the table test reads them at positions 0 and 1.
    t.attrs = {grade, {.attrId = 13796, .source = QStringLiteral("Код подакцизного товара")}, attach};
    return d;
}

// Gives a complete, valid card, so that a test case names only the values it is about.
EditorValues ValueFormsEditor(EditorValues more = {})
{
    EditorValues v{{"mmNK", "Масло моторное"},
                   {"cbTovarGtin", "Единица товара"},
                   {"acGtinBox", "4600000000107"},
                   {"edTNVED", "2710198200: Моторные масла"},
                   {"acOKPD", "19.20.29.111 Масла универсальные"},
                   {"acbAkciz", kValueExcise640},
                   {"accbSyrie", kValueGrades[0]},
                   {"edVolume", "4"},
                   {"mSostav", "Масло"}};
    // insert replaces the value of a key already there, so the case's value wins over the default.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// The attributes of the editor's one item, compact.
std::string ValueFormsAttrs(const EditorValues &values)
{
    const EditorFeed feed = BuildEditorFeed(ValueFormsCard(), values, {}, 1);
    // A refusal is reported without stopping, as this function returns a value; at(0) then throws
    // if there is no item, so a missing feed can't pass for an empty one.
    EXPECT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
    // Comparing the dumped text checks the order of attributes and members as well as their
    // values.
    return feed.feed.at(0).at("good_attrs").dump();
}

TEST(CardValueForms, AFormWritesItsFixedTextOrTheValue)
{
    // Without wholeMatch a fixed text matches by beginning, so "640 ЛЮБОЕ" gives "640" while "64"
    // is too short to match and stays as it is.
    const ValueForm byBeginning{.fixedTexts = {{QStringLiteral("640"), QStringLiteral("640")}}};
    // The longer beginning must stand first: "123" begins with both "12" and "1", and the first
    // match wins. In the reverse order it would give "second".
    const ValueForm prefixes{.fixedTexts = {{QStringLiteral("12"), QStringLiteral("first")},
                                            {QStringLiteral("1"), QStringLiteral("second")}}};
    // A missing optional means that nothing is written, which is not the same as writing an empty
    // text; the case of an empty value under byBeginning expects the latter.
    const struct {
        const char *name;
        ValueForm form;
        QString value;
        std::optional<QString> written;
    } cases[] = {
        {"no form: as it stands", {}, QStringLiteral(" a "), QStringLiteral(" a ")},
        {"the whole entry", ExciseForm(), kValueExcise640, QStringLiteral("640")},
        {"the other entry", ExciseForm(), kValueNotExcise, kValueNotExcise},
        {"no entry chosen", ExciseForm(), QString(), kValueNotExcise},
        {"the entry's beginning only is no match", ExciseForm(), QStringLiteral("640"), kValueNotExcise},
        {"begins so", byBeginning, QStringLiteral("640 ЛЮБОЕ"), QStringLiteral("640")},
        {"doesn't begin so: as it stands", byBeginning, QStringLiteral("64"), QStringLiteral("64")},
        {"an empty value begins with no match", byBeginning, QString(), QString()},
        {"the first fixed text that matches", prefixes, QStringLiteral("123"), QStringLiteral("first")},
        {"a value that is a prefix of a match", prefixes, QStringLiteral("1"), QStringLiteral("second")},
        {"longer than the least", {.longerThan = 11}, QStringLiteral("19.20.29.111"), QStringLiteral("19.20.29.111")},
        {"as long as the least: not written", {.longerThan = 11}, QStringLiteral("19.20.29.11"), std::nullopt},
        {"empty: not written", {.longerThan = 0}, QString(), std::nullopt},
    };
    // InForm doesn't trim: " a " comes back with its blanks. Whoever calls it has to trim first,
    // as the feed test below shows for OKPD2.
    for (const auto &c : cases)
        EXPECT_EQ(InForm(c.form, c.value), c.written) << c.name;
    // A default form changes nothing and reports so. A limit of 0 is a real rule, as it drops
    // empty values, so "no limit" can't be stored as 0.
    EXPECT_FALSE(FormsValue({}));
    EXPECT_TRUE(FormsValue({.longerThan = 0}));
    EXPECT_TRUE(FormsValue(ExciseForm()));
}

// One case per rule: the excise by entry, the OKPD2 only when long enough and cut, the grade
// sent with its subscripts.
TEST(CardValueForms, EditorFeedWritesEachAttributeInItsForm)
{
    // Also the expected result for the 14-character code, which must come out as if only its first
    // 12 characters had been entered.
    const std::string unit = R"([{"attr_id":15837,"attr_value":"М-8-В1₁"},{"attr_id":13796,"attr_value":"640"},)"
                             R"({"attr_id":3961,"attr_value":"19.20.29.111"}])";
    const struct {
        const char *name;
        EditorValues values;
        std::string attrs;
    } cases[] = {
        {"excise entry and a long OKPD2", ValueFormsEditor(), unit},
        {"not excise", ValueFormsEditor({{"acbAkciz", kValueNotExcise}}),
         R"([{"attr_id":15837,"attr_value":"М-8-В1₁"},{"attr_id":13796,"attr_value":"НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"},)"
         R"({"attr_id":3961,"attr_value":"19.20.29.111"}])"},
        {"no excise entry chosen", ValueFormsEditor({{"acbAkciz", ""}, {"acOKPD", "20.59.41.000"}}),
         R"([{"attr_id":15837,"attr_value":"М-8-В1₁"},{"attr_id":13796,"attr_value":"НЕ ЯВЛЯЕТСЯ ПОДАКЦИЗНЫМ ТОВАРОМ"},)"
         R"({"attr_id":3961,"attr_value":"20.59.41.000"}])"},
        {"an OKPD2 of 11 characters is left out", ValueFormsEditor({{"acOKPD", "19.20.29.11"}}),
         R"([{"attr_id":15837,"attr_value":"М-8-В1₁"},{"attr_id":13796,"attr_value":"640"}])"},
        {"an OKPD2 with blanks around is trimmed first", ValueFormsEditor({{"acOKPD", "  19.20.29.1  "}}),
         R"([{"attr_id":15837,"attr_value":"М-8-В1₁"},{"attr_id":13796,"attr_value":"640"}])"},
        {"an OKPD2 of 14 characters is cut to 12", ValueFormsEditor({{"acOKPD", "19.20.29.11190"}}), unit},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueFormsAttrs(c.values), c.attrs) << c.name;
}

// A workbook written by an older program holds "?" for a grade's subscript digits; the table
// feed sends the list's grade, and a grade kept as typed goes as it is.
TEST(CardValueForms, TableFeedSendsTheGradeWithItsSubscripts)
{
    const CardDescriptor d = ValueFormsCard();
    // The last case matters most: a question mark alone is no sign of a lost subscript, so a grade
    // that isn't among the fixed texts must not be changed.
    const struct {
        const char *name;
        QString cell;
        QString sent;
    } cases[] = {
        {"the older form of the first grade", QStringLiteral("М-8-В1?"), kValueGrades[0]},
        {"two subscripts", QStringLiteral("М-4з/8-В?Г?"), kValueGrades[2]},
        {"kept as typed", kValueGrades[2], kValueGrades[2]},
        {"a grade without subscripts", QStringLiteral("М-6з/10-В"), QStringLiteral("М-6з/10-В")},
        {"an own grade with a question mark", QStringLiteral("МОЯ?"), QStringLiteral("МОЯ?")},
    };
    for (const auto &c : cases) {
        // Two rows: the titles and one card.
        StringTable table(int(d.columns.size()), 2);
        for (int col = 0; col < d.columns.size(); ++col)
            table.SetCells(col, 0, d.columns[col].title);
        // Only the group code, the grade and the excise are filled. Kind and GTIN stay blank, and
        // the feed is still expected without a refusal.
        table.SetCells(0, 1, QStringLiteral("2710"));
        table.SetCells(3, 1, c.cell);
        table.SetCells(2, 1, QStringLiteral("640"));
        const TableFeed feed = BuildTableFeed(d, table, 0);
        ASSERT_TRUE(feed.refusal.isEmpty()) << c.name;
        const ValueJson &attrs = feed.feed.at(0).at("good_attrs");
        // fromStdString reads UTF-8, so the subscript digits are compared as characters and not as
        // bytes.
        EXPECT_EQ(QString::fromStdString(attrs.at(0).at("attr_value").get<std::string>()), c.sent) << c.name;
        // The body parses back to the same text.
        EXPECT_EQ(ValueJson::parse(feed.feed.dump()), feed.feed) << c.name;
        EXPECT_EQ(attrs.at(1).at("attr_value"), "640") << c.name;
        // The table keeps what it held.
        EXPECT_EQ(table.Cells(3, 1), c.cell) << c.name;
    }
}

// A condition on several cells: one of them filled is enough.
TEST(CardValueForms, AnAttributeOnAnyOfSeveralCells)
{
    const CardDescriptor d = ValueFormsCard();
    // In "no document" the declaration is a single blank, which counts as empty. In "a
    // declaration" the attach cell says "НЕТ" and is still sent: the rule asks for some text
    // there, not for a yes.
    const struct {
        const char *name;
        QString attach, registration, declaration;
        bool sent;
    } cases[] = {
        {"no document", "ДА", "", " ", false},
        {"a registration", "ДА", "RU.77", "", true},
        {"a declaration", "НЕТ", "", "ЕАЭС N RU Д-1", true},
        {"both", "ДА", "RU.77", "ЕАЭС N RU Д-1", true},
        {"documents, nothing to say", "", "RU.77", "ЕАЭС N RU Д-1", false},
    };
    for (const auto &c : cases) {
        StringTable table(int(d.columns.size()), 2);
        for (int col = 0; col < d.columns.size(); ++col)
            table.SetCells(col, 0, d.columns[col].title);
        table.SetCells(0, 1, QStringLiteral("2710"));
        // Columns 7 and 8 are the two documents, column 9 the answer whether to attach them.
        table.SetCells(7, 1, c.registration);
        table.SetCells(8, 1, c.declaration);
        table.SetCells(9, 1, c.attach);
        const TableFeed feed = BuildTableFeed(d, table, 1);
        ASSERT_TRUE(feed.refusal.isEmpty()) << c.name;
        const ValueJson &attrs = feed.feed.at(0).at("good_attrs");
        // Looked up by its id, as the grade and excise cells are blank here and the attribute's
        // position isn't what this test is about.
        const bool sent =
            std::any_of(attrs.begin(), attrs.end(), [](const ValueJson &a) { return a.at("attr_id") == 23811; });
        EXPECT_EQ(sent, c.sent) << c.name;
    }
}

// Adding and correcting write the forms; loading reads them back into the lists.
TEST(CardValueForms, ColumnsWriteTheirFormsAndLoadThemBack)
{
    const CardDescriptor d = ValueFormsCard();
    // The excise column has no text for "otherwise", unlike the editor's attribute: the refusal
    // text lands in the cell because it doesn't begin with 640 and so is written as it stands. "
    // 640 ДРУГОЕ " is trimmed before its beginning is compared.
    const struct {
        const char *name;
        EditorValues more;
        QString okpd, excise;
    } cases[] = {
        {"the excise entry, a long code", {}, QStringLiteral("19.20.29.111"), QStringLiteral("640")},
        {"not excise", {{"acbAkciz", kValueNotExcise}}, QStringLiteral("19.20.29.111"), kValueNotExcise},
        {"a typed text beginning with 640", {{"acbAkciz", " 640 ДРУГОЕ "}}, QStringLiteral("19.20.29.111"), "640"},
        {"an 11-character code writes nothing", {{"acOKPD", "19.20.29.11"}}, QString(), QStringLiteral("640")},
        {"a code of 14 cut to 12", {{"acOKPD", "19.20.29.11190"}}, QStringLiteral("19.20.29.111"), "640"},
    };
    for (const auto &c : cases)
        for (RowWrite how : {RowWrite::Add, RowWrite::Correct}) {
            // The row starts full of "old", so an empty OKPD2 cell proves that a code too short
            // clears what stood there rather than leaving it.
            const CardRow row = RowFromFields(d, ValueFormsEditor(c.more), how, QStringList(d.tableWidth, "old"));
            EXPECT_EQ(row.cells.value(1), c.okpd) << c.name;
            EXPECT_EQ(row.cells.value(2), c.excise) << c.name;
            EXPECT_EQ(row.cells.value(3), kValueGrades[0]) << c.name; // the grade as typed
        }

    // The expected entries below are positions in this list: 0 for 640, 1 for the refusal text,
    // and -1 where nothing may be chosen.
    const QStringList exciseEntries{kValueExcise640, kValueNotExcise};
    // A cell finds its entry through the fixed text that entry is written as, not by being its
    // beginning. That is why "640" selects entry 0 while "6", with which the same entry also
    // begins, selects none.
    const struct {
        const char *name;
        QString cell;
        int entry;
    } excise[] = {
        {"640 selects the first entry", QStringLiteral("640"), 0},
        {"with blanks around", QStringLiteral(" 640 "), 0},
        {"the refusal text", kValueNotExcise, 1},
        {"the refusal text in lower case", QStringLiteral("не является подакцизным товаром"), 1},
        {"the whole first entry", kValueExcise640, 0},
        {"641: none", QStringLiteral("641"), -1},
        {"6: none, though an entry begins so", QStringLiteral("6"), -1},
        {"empty: none", QString(), -1},
    };
    for (const auto &c : excise) {
        QStringList row(d.tableWidth);
        row[2] = c.cell;
        const QList<FieldLoad> loads = FieldsFromRow(d, row);
        // Searched by column number, because the list holds loads and not columns: a column kept
        // on loading needs none, so positions in the two lists may differ.
        const auto load = std::find_if(loads.cbegin(), loads.cend(), [](const FieldLoad &f) { return f.column == 2; });
        ASSERT_NE(load, loads.cend());
        EXPECT_EQ(EntryFor(*load, exciseEntries), c.entry) << c.name;
    }
    // Without fixed texts: the entry of the text whatever its case, none for another text.
    const QStringList units{QStringLiteral("мл"), QStringLiteral("л"), QStringLiteral("г"), QStringLiteral("кг")};
    FieldLoad unit{.control = QStringLiteral("cbEi"), .text = QStringLiteral("Л"), .match = LoadMatch::FixedTexts};
    EXPECT_EQ(EntryFor(unit, units), 1);
    // "литр" begins with the entry "л" but isn't equal to it, so nothing is chosen.
    unit.text = QStringLiteral("литр");
    EXPECT_EQ(EntryFor(unit, units), -1);
}

// A box written "ДА" / "НЕТ" loads from the cell exactly, or in any case where the column says so.
TEST(CardValueForms, AYesNoBoxLoadsInAnyCaseWhereTheColumnSaysSo)
{
    // A copy that can be changed, since the shared card leaves the attach column without a control
    // and untouched on loading.
    CardDescriptor d = ValueFormsCard();
    d.fields << EditorField{.control = "cbAutoRD", .kind = FieldKind::Check};
    // A reference into the descriptor's own list; the loop switches the case rule through it. It
    // stays valid as long as no column is added or removed.
    CardColumn &attach = d.columns[9];
    attach.sourceField = "cbAutoRD";
    // The shared card marks this column Keep on loading, so the use has to change for the box to
    // be loaded from its cell.
    attach.onLoad = ColumnUse::Field;
    attach.yesNo = true;
    // A ticked box is loaded as "1" and an unticked one as an empty text. Blanks are trimmed even
    // for the exact reading, and a "да" that doesn't match exactly leaves the box unticked without
    // a complaint.
    const struct {
        const char *name;
        QString cell;
        bool anyCase;
        QString loaded;
    } cases[] = {
        {"ДА", QStringLiteral(" ДА "), false, "1"},
        {"да exactly", QStringLiteral("да"), false, ""},
        {"да in any case", QStringLiteral("Да"), true, "1"},
        {"НЕТ", QStringLiteral("нет"), true, ""},
        {"empty", QString(), true, ""},
    };
    for (const auto &c : cases) {
        // Set before FieldsFromRow, which reads the column's rule while it makes the loads.
        attach.yesNoAnyCase = c.anyCase;
        QStringList row(d.tableWidth);
        row[9] = c.cell;
        const QList<FieldLoad> loads = FieldsFromRow(d, row);
        const auto load = std::find_if(loads.cbegin(), loads.cend(), [](const FieldLoad &f) { return f.column == 9; });
        ASSERT_NE(load, loads.cend()) << c.name;
        EXPECT_EQ(load->text, c.loaded) << c.name;
    }
}

TEST(CardValueForms, AGradeLoadsByItsCodePageForm)
{
    const CardDescriptor d = ValueFormsCard();
    // cp1251 has no subscript digits, so "М-4з/8-В₂Г₁" became "М-4з/8-В?Г?" and is found by
    // comparing the cell with that form of the entries. "М-6з/10-В?" finds none: the entry has no
    // subscript, so its own form has no question mark.
    const struct {
        const char *name;
        QString cell;
        int entry;
    } cases[] = {
        {"the grade as the list holds it", kValueGrades[2], 2},
        {"its cp1251 form", QStringLiteral("М-4з/8-В?Г?"), 2},
        {"one subscript", QStringLiteral("М-8-В1?"), 0},
        {"a grade without subscripts", QStringLiteral("УСс-А ГРАФИТНАЯ"), 3},
        {"a question mark where the list has none", QStringLiteral("М-6з/10-В?"), -1},
        {"an own grade", QStringLiteral("МОЯ МАРКА"), -1},
        {"empty", QString(), -1},
    };
    for (const auto &c : cases) {
        QStringList row(d.tableWidth);
        row[3] = c.cell;
        const QList<FieldLoad> loads = FieldsFromRow(d, row);
        const auto load = std::find_if(loads.cbegin(), loads.cend(), [](const FieldLoad &f) { return f.column == 3; });
        ASSERT_NE(load, loads.cend());
        EXPECT_EQ(load->text, c.cell.trimmed()) << c.name; // the box's own text when no entry is
        EXPECT_EQ(EntryFor(*load, kValueGrades), c.entry) << c.name;
    }
}

// The fluids check: name, then, for anything but a set, the volume with its comma and the
// composition, then the GTIN of 13 or 14 digits by the card kind.
CardDescriptor ValueCheckCard()
{
    CardDescriptor d = ValueFormsCard();
    // The first check step works on mmNK, which the shared card has no field for.
    d.fields << EditorField{.control = "mmNK", .kind = FieldKind::Memo, .role = FieldRole::Name};
    // The steps run in this order and stop at the first one that asks or refuses. The volume
    // stands before the composition, so a missing composition is reported with the volume already
    // corrected.
    d.editor.check = {
        {.step = CheckStepKind::Cleaned, .field = "mmNK", .message = QStringLiteral("Нет наименования")},
        {.step = CheckStepKind::DecimalPoint,
         .field = "edVolume",
         .message = QStringLiteral("Необходимо указать объем/вес единицы"),
         .exceptKind = QStringLiteral("Набор")},
        {.step = CheckStepKind::Cleaned,
         .field = "mSostav",
         .message = QStringLiteral("Необходимо заполнить состав продукта"),
         .exceptKind = QStringLiteral("Набор")},
        {.step = CheckStepKind::Gtin, .field = "acGtinBox", .gtinLengths = {13, 14}},
    };
    // In the order of the card kinds: the first question is for a single item, the second for a
    // set.
    d.editor.gtinQuestions = {QStringLiteral("ГТИН товара?"), QStringLiteral("ГТИН набора?")};
    return d;
}

TEST(CardValueChecks, VolumeCommaAndGtinOf13Or14)
{
    const CardDescriptor d = ValueCheckCard();
    // %1 takes the GTIN as entered; the text offers 14 digits as well, because the step lists both
    // lengths.
    const QString wrongGtin = QStringLiteral("ГТИН должен состоять из 13 цифр (или из 14, первая из которых 0), "
                                             "последняя - контрольная цифра GS1. Неверный ГТИН: \"%1\"");
    // A length outside the list asks to generate a GTIN, while a fitting length with wrong digits
    // is refused with a message. For 4600000000107 the weighted sum is 4 + 3*6 + 1 = 23, so the
    // check digit is 7 and a final 8 is refused. A zero in front changes neither the sum nor the
    // digit. 14600000000104 has a correct check digit and fails for its leading 1 alone.
    const struct {
        const char *name;
        EditorValues more;
        CardAsk ask;
        QString message;
        QString focus;
        QString volume; // written back; empty: nothing written
    } cases[] = {
        {"a comma becomes a point", {{"edVolume", "1,5"}}, CardAsk::None, {}, {}, "1.5"},
        {"every comma, blanks kept", {{"edVolume", " 1,5,0 "}}, CardAsk::None, {}, {}, " 1.5.0 "},
        {"a point stays", {{"edVolume", "1.5"}}, CardAsk::None, {}, {}, "1.5"},
        {"an empty volume",
         {{"edVolume", "  "}},
         CardAsk::Message,
         "Необходимо указать объем/вес единицы",
         "edVolume",
         "  "},
        {"a set needs no volume nor composition",
         {{"cbTovarGtin", "Набор"}, {"edVolume", ""}, {"mSostav", ""}, {"acGtinBox", "46000000001"}},
         CardAsk::GenerateGtin,
         "ГТИН набора?",
         "acGtinBox",
         {}},
        {"a composition after the volume",
         {{"edVolume", "2,0"}, {"mSostav", " "}},
         CardAsk::Message,
         "Необходимо заполнить состав продукта",
         "mSostav",
         "2.0"},
        {"12 digits ask to generate",
         {{"acGtinBox", "460000000010"}},
         CardAsk::GenerateGtin,
         "ГТИН товара?",
         "acGtinBox",
         "4"},
        {"13 digits pass", {{"acGtinBox", "4600000000107"}}, CardAsk::None, {}, {}, "4"},
        {"14 digits with a leading zero pass", {{"acGtinBox", "04600000000107"}}, CardAsk::None, {}, {}, "4"},
        {"15 digits ask", {{"acGtinBox", "046000000001070"}}, CardAsk::GenerateGtin, "ГТИН товара?", "acGtinBox", "4"},
        {"13 digits with a wrong check digit",
         {{"acGtinBox", "4600000000108"}},
         CardAsk::Message,
         wrongGtin.arg("4600000000108"),
         "acGtinBox",
         "4"},
        {"14 digits not beginning with 0",
         {{"acGtinBox", "14600000000104"}},
         CardAsk::Message,
         wrongGtin.arg("14600000000104"),
         "acGtinBox",
         "4"},
    };
    for (const auto &c : cases) {
        const CardCheck check = CheckCard(d, ValueFormsEditor(c.more), true);
        EXPECT_EQ(check.ask, c.ask) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
        EXPECT_EQ(check.focus, c.focus) << c.name;
        // value() gives an empty text both for a field not written and for one written empty; the
        // set case expects that, as its volume step is skipped.
        EXPECT_EQ(check.written.value("edVolume"), c.volume) << c.name;
    }
    // Without lengths of its own the step keeps the editor's one length and its text; the 14 digits
    // the catalogue gives a card's GTIN (0 in front) are that GTIN, any other 14 digits ask.
    CardDescriptor one = d;
    // Works because the GTIN step is the last one in ValueCheckCard; a step added after it would
    // have its lengths cleared instead.
    one.editor.check.last().gtinLengths.clear();
    EXPECT_EQ(CheckCard(one, ValueFormsEditor({{"acGtinBox", "04600000000107"}}), true).ask, CardAsk::None);
    // The same number as above was refused with a message; without a length list, 14 digits
    // beginning with 1 are simply a wrong length, so the question comes instead.
    EXPECT_EQ(CheckCard(one, ValueFormsEditor({{"acGtinBox", "14600000000104"}}), true).ask, CardAsk::GenerateGtin);
    EXPECT_EQ(CheckCard(one, ValueFormsEditor({{"acGtinBox", "046000000001070"}}), true).ask, CardAsk::GenerateGtin);
    EXPECT_EQ(CheckCard(one, ValueFormsEditor({{"acGtinBox", "4600000000108"}}), true).message,
              QStringLiteral("ГТИН должен состоять из 13 цифр, последняя - контрольная цифра GS1. Неверный ГТИН: "
                             "\"4600000000108\""));
}

// The clothing name with its gender ending by the kind's first word.
NameRule FirstWordGenderRule()
{
    NameRule r = LpDescriptor().name;
    // The groups pick the feminine, neuter and plural endings in that order. A last letter in none
    // of them takes the masculine one: "ПЛАЩ" gives "мужской", "КУРТКА" gives "женская".
    r.lastLetters = {QStringLiteral("аяьх"), QStringLiteral("оеё"), QStringLiteral("иы")};
    r.genderOfFirstWord = true;
    return r;
}

// Builds a name from the kind and the gender alone. The gender is a position in its list: 0
// women's, 1 men's, 2 none, 3 unisex, -1 nothing chosen.
QString FirstWordGenderName(const NameRule &rule, const QString &kind, int gender, const QString &own = {})
{
    NameInputs in;
    // The brand "нет" keeps a brand piece out of the name, so the results show nothing but the
    // kind and its ending.
    in.texts = {{"ACcbVid", kind}, {"ACcbVidMy", own}, {"ACcbBrand", "нет"}};
    in.entries = {{"cbPol", gender}};
    // Without this flag the gender box counts as unticked.
    in.flags = {QStringLiteral("cbZPol")};
    return BuildName(rule, in);
}

TEST(CardValueNames, TheGenderEndsByTheKindsFirstWord)
{
    const NameRule rule = FirstWordGenderRule();
    // "туника-платье длинное" shows that a blank ends the first word and a hyphen doesn't: the
    // deciding letter is the "е" of "платье", giving "мужское" and not "мужская". The subscript in
    // "ПАЛЬТО₂" is in none of the letter groups, so the masculine form follows although an "о"
    // stands before it.
    const struct {
        const char *name;
        QString kind;
        int gender;
        QString own;
        QString built;
    } cases[] = {
        {"trousers, women's", "БРЮКИ", 0, {}, "Брюки женские"},
        {"trousers, men's", "БРЮКИ", 1, {}, "Брюки мужские"},
        {"jacket", "КУРТКА", 0, {}, "Куртка женская"},
        {"raincoat", "ПЛАЩ", 1, {}, "Плащ мужской"},
        {"the first word, not the last", "БРЮКИ ДОМАШНИЕ", 1, {}, "Брюки домашние мужские"},
        {"a kind of one letter", "Я", 1, {}, "Я мужская"},
        {"ё", "ТЕРМОБЕЛЬЁ", 0, {}, "Термобельё женское"},
        {"unisex whatever the letter", "КОСТЮМ", 3, {}, "Костюм унисекс"},
        {"no gender", "ШАЛЬ", 2, {}, "Шаль"},
        {"no entry chosen", "ШАЛЬ", -1, {}, "Шаль"},
        {"the own kind's first word", "НЕТ В СПРАВОЧНИКЕ", 1, "туника-платье длинное", "Туника-платье длинное мужское"},
        {"a letter outside the code page", "ПАЛЬТО\u2082 ЛЕТНЕЕ", 0, {}, "Пальто\u2082 летнее женский"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstWordGenderName(rule, c.kind, c.gender, c.own), c.built) << c.name;
    // The model form keeps the base's last letter.
    NameRule whole = rule;
    // With the switch off, the last letter of the whole kind decides: "ДОМАШНИЕ" ends in "е", so
    // the neuter "мужское" comes out where the first word gave the plural.
    whole.genderOfFirstWord = false;
    EXPECT_EQ(FirstWordGenderName(whole, "БРЮКИ ДОМАШНИЕ", 1), "Брюки домашние мужское");
    // The unaltered clothing rule gives the same result, so turning the switch on is a real change
    // for that form.
    EXPECT_EQ(FirstWordGenderName(LpDescriptor().name, "БРЮКИ ДОМАШНИЕ", 1), "Брюки домашние мужское");
}

// An order row without a kind: no name, or, where the rule says so, the gender's last form and
// the other pieces, so rows of different colours keep different names.
TEST(CardValueNames, AnEmptyBaseNamesWhereTheRuleSaysSo)
{
    NameRule rule = FirstWordGenderRule();
    NameInputs in;
    // The kind is a single blank, which has to count as empty just as a missing text would.
    in.texts = {{"ACcbVid", " "}, {"ACcbBrand", "Север"}, {"ACcbColor", "БЕЛЫЙ"}};
    in.entries = {{"cbPol", 1}};
    in.flags = {QStringLiteral("cbZPol"), QStringLiteral("cbBrand"), QStringLiteral("cbColor")};
    EXPECT_EQ(BuildName(rule, in), QString());
    rule.emptyBaseNames = true;
    // The pieces are joined as usual to an empty base, hence the leading blank. With no last
    // letter to go by, the masculine ending is taken.
    EXPECT_EQ(BuildName(rule, in), QStringLiteral(" мужской Север, цвет белый"));
    in.entries = {{"cbPol", 2}};
    // Gender entry 2 adds no word, so the brand follows the empty base directly.
    EXPECT_EQ(BuildName(rule, in), QStringLiteral(" Север, цвет белый"));
    // The own-kind entry with no own kind is an empty base too.
    in.texts.insert("ACcbVid", "НЕТ В СПРАВОЧНИКЕ");
    in.entries = {{"cbPol", 0}};
    // ACcbVidMy isn't among the texts, so the entry that refers to it yields nothing, and the
    // entry's own wording must not get into the name.
    EXPECT_EQ(BuildName(rule, in), QStringLiteral(" женский Север, цвет белый"));
}

// The clothing table with a check block: kind, colour and gender upper-cased, own kinds.
CardDescriptor OwnKindsClothing()
{
    CardDescriptor d = LpDescriptor();
    TableCheck &b = d.tableCheck;
    b.used = true;
    b.kinds = {QStringLiteral("Единица товара"), QStringLiteral("Техническая карточка")};
    // Columns are found by their role in the finished clothing descriptor, so the check doesn't
    // depend on where the clothing table puts them.
    b.upperCase = {ColumnOfRole(d, FieldRole::Kind), ColumnOfRole(d, FieldRole::Colour)};
    b.ownKinds = true;
    // The tables made for these tests carry no GTINs.
    b.checkGtins = false;
    return d;
}

// Makes one card row for each pair of kind and own kind, and fills the card kind, the code and the
// colour alike in all of them.
StringTable OwnKindsTable(const CardDescriptor &d, const QList<QPair<QString, QString>> &kinds)
{
    // One row more than the pairs, for the titles; pair r therefore goes into row r + 1.
    StringTable t(int(d.columns.size()), int(kinds.size()) + 1);
    for (int c = 0; c < d.columns.size(); ++c)
        t.SetCells(c, 0, d.columns[c].title);
    for (int r = 0; r < kinds.size(); ++r) {
        t.SetCells(ColumnOfRole(d, FieldRole::Kind), r + 1, kinds[r].first);
        t.SetCells(ColumnOfRole(d, FieldRole::OwnKind), r + 1, kinds[r].second);
        t.SetCells(ColumnOfRole(d, FieldRole::CardKind), r + 1, QStringLiteral("Единица товара"));
        t.SetCells(ColumnOfRole(d, FieldRole::Tnved10), r + 1, QStringLiteral("6109100000"));
        // The blank in front and the backslash at the end show how far the check got: upper-casing
        // also trims, and the later cleaning turns the backslash into a slash.
        t.SetCells(ColumnOfRole(d, FieldRole::Colour), r + 1, QStringLiteral(" белый\\"));
    }
    return t;
}

TEST(CardValueTableCheck, OwnKindsAfterTheUpperCase)
{
    const CardDescriptor d = OwnKindsClothing();
    const QString refusal = QStringLiteral("В таблице не указан собственный вид товара для значения НЕТ В СПРАВОЧНИКЕ"
                                           "\r\nИсправьте таблицу и загрузите заново");
    // " нет в справочнике " can be recognised only after trimming and upper-casing, so this case
    // fails if the own-kind step moves ahead of them. Its own kind is one blank, which counts as
    // not given.
    const struct {
        const char *name;
        QList<QPair<QString, QString>> rows;
        bool ownKinds;
        QString problem;
    } cases[] = {
        {"listed kinds", {{"майка", ""}}, true, {}},
        {"not listed with its own kind", {{"НЕТ В СПРАВОЧНИКЕ", "туника"}}, true, {}},
        {"not listed, typed in lower case with blanks", {{"майка", ""}, {" нет в справочнике ", " "}}, true, refusal},
        {"without the step", {{"НЕТ В СПРАВОЧНИКЕ", ""}}, false, {}},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, as the switch for the own-kind step differs between them.
        CardDescriptor own = d;
        own.tableCheck.ownKinds = c.ownKinds;
        StringTable table = OwnKindsTable(own, c.rows);
        const SendCheck check = CheckTableRows(own, table);
        // An empty result means that the rows passed, and is compared as an empty message.
        EXPECT_EQ(check ? check->message : QString(), c.problem) << c.name;
        // Where there is no problem the fallback equals the expected kind, so this line tests the
        // refused case alone.
        EXPECT_EQ(check ? check->kind : SendProblem::Kind::Error, SendProblem::Kind::Error) << c.name;
        // The upper case is done before the step stops; the cells are cleaned after it.
        EXPECT_EQ(table.Cells(ColumnOfRole(own, FieldRole::Kind), 1), c.rows[0].first.trimmed().toUpper()) << c.name;
        EXPECT_EQ(table.Cells(ColumnOfRole(own, FieldRole::Colour), 1),
                  check ? QStringLiteral("БЕЛЫЙ\\") : QStringLiteral("БЕЛЫЙ/"))
            << c.name;
    }
}

// A row without a colour is asked about by the model form, let pass where the block asks only
// about the colours its box completes.
TEST(CardValueTableCheck, BlankColoursPassWhereTheBlockLetsThem)
{
    CardDescriptor d = OwnKindsClothing();
    // Three rows that differ only in the colours set below: one not listed, one blank and one
    // listed.
    StringTable table = OwnKindsTable(d, {{"МАЙКА", ""}, {"МАЙКА", ""}, {"МАЙКА", ""}});
    const int colour = ColumnOfRole(d, FieldRole::Colour);
    table.SetCells(colour, 1, QStringLiteral("АКВА"));
    table.SetCells(colour, 2, QStringLiteral(" "));
    table.SetCells(colour, 3, QStringLiteral("БЕЛЫЙ"));
    const QString ask =
        QStringLiteral("Цвета отсутствуют в списке допустимых \r\n%1Вы уверены, что хотите их оставить?");
    // The blank colour is printed as an empty name with its two blanks and line break, ahead of
    // "АКВА" although its row comes later.
    EXPECT_EQ(TableQuestions(d, table), QStringList{ask.arg(QStringLiteral("  \r\nАКВА  \r\n"))});
    d.tableCheck.coloursOfCompletion = true;
    // The completion list is set equal to the full colour list, so "АКВА" remains the one unlisted
    // colour and the blank is the only difference from the question above.
    d.headings.colourCompletion = d.headings.colours;
    EXPECT_EQ(TableQuestions(d, table), QStringList{ask.arg(QStringLiteral("АКВА  \r\n"))});
    // Now no row has a colour that could be asked about: two are blank and the third is listed, so
    // no question may come at all.
    table.SetCells(colour, 1, QString());
    EXPECT_TRUE(TableQuestions(d, table).isEmpty());
}

// The editor as the user works it, over a perfumery form with the fluids' rules: the volume's
// comma, GTINs of 13 or 14 digits, a package box holding grades, a unit written as a code.
class CardValueEditor : public CardFeedTest
{
protected:
    // Builds the form over a copy of the descriptor that the fixture owns, so the caller may pass
    // a temporary.
    CardForm *Make(const CardDescriptor &d)
    {
        // The old form goes first, because it still refers to the descriptor that the next line
        // replaces.
        m_form.reset();
        m_descriptor = std::make_unique<CardDescriptor>(d);
        m_form = std::make_unique<CardForm>(*m_descriptor);
        m_form->show();
        // Lets the show events run, so the controls are laid out before a test clicks on them.
        QCoreApplication::processEvents();
        return m_form.get();
    }
    void TearDown() override
    {
        // The same order as in Make, and both before the base class takes down what the form was
        // working with.
        m_form.reset();
        m_descriptor.reset();
        CardFeedTest::TearDown();
    }
    QWidget *Field(const char *name) const { return m_form->FieldByName(QString::fromLatin1(name)); }
    QComboBox *Box(const char *name) const { return qobject_cast<QComboBox *>(Field(name)); }
    int Col(const QString &title) const
    {
        const auto &columns = m_descriptor->columns;
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].title == title)
                return c;
        // A mistyped title stops the test here instead of turning into a cell outside the table.
        throw std::logic_error(title.toStdString());
    }
    // Selects a row as the user does, with a click on its cell in column 1, so that whatever the
    // form does on a click happens too.
    void ClickRow(int row)
    {
        StringGrid *grid = m_form->sgNK;
        const QModelIndex index = grid->model()->index(row, 1);
        // Scrolled to first: visualRect has to lie inside the viewport for the click to land on
        // the cell.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        ASSERT_EQ(grid->Row(), row);
    }
    std::unique_ptr<CardDescriptor> m_descriptor; // outlives the form built over it
    // Declared after the descriptor, so it is destroyed before it even if TearDown hasn't reset
    // the two.
    std::unique_ptr<CardForm> m_form;
};

// Returns a reference into the descriptor, so the caller changes the column in place; a title that
// isn't there throws.
CardColumn &ValueEditorColumn(CardDescriptor &d, const char *title)
{
    for (CardColumn &c : d.columns)
        if (c.title == QString::fromUtf8(title))
            return c;
    throw std::logic_error(title);
}

// Turns the perfumery form into one with the fluids' rules by changing steps, fields and columns
// it already has, so the rest of the form works as usual.
CardDescriptor FluidsLikePerfumery()
{
    CardDescriptor d = PerfumeryDescriptor();
    for (CheckStep &step : d.editor.check) {
        if (step.step == CheckStepKind::Gtin)
            step.gtinLengths = {13, 14};
        // qstrcmp accepts a null pointer, so a step that names no field is simply passed over.
        if (qstrcmp(step.field, "edVolume") == 0) {
            // The step keeps its place in the check and changes only what it does with the volume
            // and what it says when that is empty.
            step.step = CheckStepKind::DecimalPoint;
            step.message = QStringLiteral("Необходимо указать объем/вес единицы");
        }
    }
    for (EditorField &f : d.fields) {
        if (qstrcmp(f.control, "acGtinBox") == 0)
            f.maxLength = 14;
        if (qstrcmp(f.control, "ACcbVid") == 0) {
            f.list = kValueGrades;
            f.initial = kValueGrades[0];
            // The grades contain small letters, as in "М-4з/8-В₂Г₁", and forced upper case would
            // keep them from matching the list.
            f.upperCase = false;
        }
    }
    CardColumn &grade = ValueEditorColumn(d, "Упаковка");
    grade.load = LoadMatch::CodePageForm;
    CardColumn &unit = ValueEditorColumn(d, "ЕИ");
    // "мл" is stored as "MLT"; a unit without a fixed text, such as "л", is stored as it is.
    // wholeMatch keeps a longer text that begins with "мл" from being coded.
    unit.form = {.fixedTexts = {{QStringLiteral("мл"), QStringLiteral("MLT")}}, .wholeMatch = true};
    unit.load = LoadMatch::FixedTexts;
    return d;
}

TEST_F(CardValueEditor, AVolumeWithACommaAndAGtinOf14AreAdded)
{
    StartOnFake();
    CardForm *f = Make(FluidsLikePerfumery());
    auto *gtin = Box("acGtinBox");
    ASSERT_TRUE(gtin);
    SetControlText(Field("mmNK"), QStringLiteral("Масло моторное, объем 1,5 мл"));
    // Pasted: the key filter lets no comma be typed.
    SetControlText(Field("edVolume"), QStringLiteral("1,5"));
    // An exact match, so that no other unit containing the same letters can be picked.
    ASSERT_TRUE(ChooseEntry(Box("cbArtikul"), QStringLiteral("мл"), Qt::MatchExactly));

    // 12 digits ask to generate; Cancel adds nothing.
    gtin->setEditText(QStringLiteral("460000000010"));
    // Queued before the click, because the question comes up and is answered while the click is
    // being handled.
    dialogs->QueueAnswer(mrCancel);
    QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    EXPECT_EQ(dialogs->Texts("ask").size(), 1);
    EXPECT_TRUE(
        dialogs->Texts("ask").value(0).startsWith(QStringLiteral("Для создания товара необходимо указать ГТИН")))
        << dialogs->Texts().join(QLatin1Char('|')).toStdString();
    // Just the title row: cancelling the question must leave the table without a new card.
    EXPECT_EQ(f->sgNK->RowCount(), 1);

    // Cleared so that the question already seen isn't counted against the next click.
    dialogs->Clear();
    gtin->setEditText(QStringLiteral("04600000000107"));
    QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    // Fourteen digits must pass without the offer to generate a GTIN.
    EXPECT_TRUE(dialogs->Texts("ask").isEmpty()) << dialogs->Texts().join('|').toStdString();
    ASSERT_EQ(f->sgNK->RowCount(), 2);
    EXPECT_EQ(ControlText(Field("edVolume")), QStringLiteral("1.5")); // written back by the check
    EXPECT_EQ(f->sgNK->Cells(Col("Объем"), 1), QStringLiteral("1.5"));
    EXPECT_EQ(f->sgNK->Cells(Col("ГТИН"), 1), QStringLiteral("04600000000107"));
    // The cell holds the code although the box shows "мл", while the grade beside it is stored
    // with its subscript untouched.
    EXPECT_EQ(f->sgNK->Cells(Col("ЕИ"), 1), QStringLiteral("MLT"));
    EXPECT_EQ(f->sgNK->Cells(Col("Упаковка"), 1), kValueGrades[0]);

    // 13 digits with a wrong check digit are refused with the rule.
    dialogs->Clear();
    gtin->setEditText(QStringLiteral("4600000000108"));
    QTest::mouseClick(f->sbSaveGtin, Qt::LeftButton);
    // Still the title row and the one card added before; a refused GTIN changes nothing in the
    // table.
    EXPECT_EQ(f->sgNK->RowCount(), 2);
    EXPECT_EQ(dialogs->Texts("message"),
              QStringList{QStringLiteral("ГТИН должен состоять из 13 цифр (или из 14, первая из которых 0), "
                                         "последняя - контрольная цифра GS1. Неверный ГТИН: \"4600000000108\"")});
}

TEST_F(CardValueEditor, ARowLoadsItsGradeAndItsCodedUnit)
{
    StartOnFake();
    CardForm *f = Make(FluidsLikePerfumery());
    // One row as an older workbook holds it, with a lost subscript and a coded unit, and one with
    // a grade of the user's own and a unit that has no code.
    QStringList older(31), own(31);
    // Both rows get the same group, name and card kind, so any difference after loading comes from
    // the grade and the unit.
    for (QStringList *row : {&older, &own}) {
        (*row)[Col("Группа ТНВЭД")] = QStringLiteral("3303");
        (*row)[Col("Наименование")] = QStringLiteral("Масло");
        (*row)[Col("Признак")] = QStringLiteral("Единица товара");
    }
    older[Col("Упаковка")] = QStringLiteral("М-4з/8-В?Г?");
    older[Col("ЕИ")] = QStringLiteral("MLT");
    own[Col("Упаковка")] = QStringLiteral("МОЯ МАРКА");
    own[Col("ЕИ")] = QStringLiteral("л");
    LoadPreparedCards(f, {older, own});
    // The titles and the two prepared cards; the clicks below rely on these row numbers.
    ASSERT_EQ(f->sgNK->RowCount(), 3);
    auto *grade = Box("ACcbVid");
    auto *unit = Box("cbArtikul");

    ClickRow(1);
    // The entry itself is selected, not merely its text shown, so the box holds the proper
    // subscripts again.
    EXPECT_EQ(grade->currentIndex(), 2);
    EXPECT_EQ(grade->currentText(), kValueGrades[2]);
    EXPECT_EQ(unit->currentText(), QStringLiteral("мл"));

    ClickRow(2);
    // The selection left by the first row must be dropped, while the typed grade stays as the
    // box's own text.
    EXPECT_EQ(grade->currentIndex(), -1);
    EXPECT_EQ(grade->currentText(), QStringLiteral("МОЯ МАРКА"));
    EXPECT_EQ(unit->currentText(), QStringLiteral("л"));
}

// Unlike the plain test above, this one goes through the controls: the name has to be rebuilt
// while the kind is being typed, with no button pressed in between.
TEST_F(CardValueEditor, TheNameEndsByTheKindsFirstWordAsTheKindIsTyped)
{
    StartOnFake();
    CardDescriptor d = LpDescriptor();
    // Only the switch is changed; the letter groups stay those of the clothing descriptor, which
    // must therefore sort "и", "а" and "щ" correctly by themselves.
    d.name.genderOfFirstWord = true;
    CardForm *f = Make(d);
    auto *gender = qobject_cast<QCheckBox *>(f->findChild<QCheckBox *>(QStringLiteral("cbZPol")));
    ASSERT_TRUE(gender);
    // The gender goes into the name only while this box is ticked.
    gender->setChecked(true);
    ASSERT_TRUE(ChooseEntry(Box("cbPol"), QStringLiteral("МУЖСКОЙ"), Qt::MatchExactly));
    // Three endings in a row on one form: plural, feminine and masculine. An ending left over from
    // the kind typed before would show up in the next case.
    const struct {
        const char *kind;
        const char *begins;
    } cases[] = {
        {"БРЮКИ ДОМАШНИЕ", "Брюки домашние мужские"},
        {"КУРТКА", "Куртка мужская"},
        {"ПЛАЩ", "Плащ мужской"},
    };
    for (const auto &c : cases) {
        TypeOver(Field("ACcbVid"), QString::fromUtf8(c.kind));
        const QString name = ControlText(Field("mmNK"));
        // Only the beginning is compared, so pieces that the form adds after the gender don't
        // matter.
        EXPECT_TRUE(name.startsWith(QString::fromUtf8(c.begins))) << c.kind << ": " << name.toStdString();
    }
}

} // namespace
