// The engine's checks of a value's shape and the name and value forms, over a small tyre-like
// card of their own: a load index whose number stands before its first colon and must lie in
// a range unless it is the "not classified" entry, a certificate that must hold ":::" unless
// its category leaves it out, a value cut at its first colon in the table and the feed, a
// construction written as a letter by its entry, and the name in upper case by a flag.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace {

// One text with three uses: the range step's exception, the value the name leaves out for index
// and speed, and a colon-free value that a cut must return whole.
const QString kShapeNotClassified = QStringLiteral("НЕ КЛАССИФИЦИРОВАНО");
// The tests compare this exact text to tell a refusal by the range step from one by the required
// step on the same field.
const QString kShapeIndexRange = QStringLiteral("Индекс нагрузки на шину должен быть числом от 0 до 279");
const QString kShapeCertificate = QStringLiteral("Номер регистрационного удостоверения должен содержать :::");
const QString kShapeProsthesis = QStringLiteral("Части и функциональные узлы протезов");
const QStringList kShapeConstructions{QStringLiteral("ДИАГОНАЛЬНЫЙ (D)"), QStringLiteral("ДИАГОНАЛЬНО ОПОЯСАННЫЙ (B)"),
                                      QStringLiteral("РАДИАЛЬНЫЙ (R)"), kShapeNotClassified};

// Builds a new descriptor by value on each call, so a test can't disturb another through it. The
// control names here must match the keys in ShapeEditor, because the checks, the columns and the
// feed all look values up by them.
CardDescriptor ShapeCard()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ШИНЫ ОБРАЗЕЦ");
    d.cardKinds = {QStringLiteral("Единица товара"), QStringLiteral("Техническая карточка")};
    d.fields = {
        {.control = "cbTovarGtin", .kind = FieldKind::List, .list = d.cardKinds, .role = FieldRole::CardKind},
        {.control = "acGtinBox", .role = FieldRole::Gtin},
        {.control = "mmNK", .kind = FieldKind::Memo, .role = FieldRole::Name},
        {.control = "acbIndex", .kind = FieldKind::Combo},
        {.control = "acbSpeed", .kind = FieldKind::Combo},
        {.control = "cbKategoriya", .kind = FieldKind::List, .role = FieldRole::Category},
        {.control = "edRegMed"},
    };
    // The order fixes the cell numbers that the tests use: 0 is the load index, 1 the speed. A cut
    // cell holds "95" while the list entry reads "95: (690 кг)", so loading can't rely on equal
    // texts alone and also matches an entry's beginning.
    d.columns = {
        {.title = QStringLiteral("Индекс нагрузки"),
         .sourceField = "acbIndex",
         .load = LoadMatch::TextThenBegins,
         .form = {.cutAtColon = true}},
        {.title = QStringLiteral("Категория скорости"),
         .sourceField = "acbSpeed",
         .load = LoadMatch::TextThenBegins,
         .form = {.cutAtColon = true}},
        {.title = QStringLiteral("ГТИН"), .sourceField = "acGtinBox"},
        {.title = QStringLiteral("Признак"), .sourceField = "cbTovarGtin"},
    };
    // Taken from the columns so that a row made with this width has a cell for each of them.
    d.tableWidth = int(d.columns.size());
    // The order matters: a blank index is no number either, and it gets the required step's
    // message only because that step stands before the range step. Both ends of the range belong
    // to it, so 0 and 279 pass while -1 and 280 don't.
    d.editor.check = {
        {.step = CheckStepKind::Required, .field = "acbIndex", .message = QStringLiteral("Необходимо указать индекс")},
        {.step = CheckStepKind::NumberInRange,
         .field = "acbIndex",
         .message = kShapeIndexRange,
         .minValue = 0,
         .maxValue = 279,
         .exceptText = kShapeNotClassified},
        {.step = CheckStepKind::Contains,
         .field = "edRegMed",
         .message = kShapeCertificate,
         .needle = QStringLiteral(":::"),
         .unlessField = "cbKategoriya",
         .unlessValues = {kShapeProsthesis}},
    };
    // A reference, so that the assignments below land in the descriptor that is returned.
    FeedRules &e = d.editorFeed;
    e.kindSource = QStringLiteral("cbTovarGtin");
    e.gtinSource = QStringLiteral("acGtinBox");
    e.heads = {{{}, {FeedMember::Gtin, FeedMember::Moderation}}};
    // The feed has cut forms of its own, apart from those of the columns, so a change to one side
    // has to be repeated on the other. The feed test compares the written text, which pins 14216
    // before 14204.
    e.attrs = {{.attrId = 14216, .source = QStringLiteral("acbIndex"), .form = {.cutAtColon = true}},
               {.attrId = 14204, .source = QStringLiteral("acbSpeed"), .form = {.cutAtColon = true}}};
    return d;
}

// Starts from values that pass every check of ShapeCard, so a refusal in a test comes from the
// value the test put in.
EditorValues ShapeEditor(EditorValues more = {})
{
    EditorValues v{{"cbTovarGtin", "Единица товара"},  {"acGtinBox", "4600000000107"},
                   {"acbIndex", "95: (690 кг)"},       {"acbSpeed", "T: (190 км/ч)"},
                   {"cbKategoriya", "Кресла-коляски"}, {"edRegMed", "РЗН 2015/3359:::Кресло"}};
    // Runs after the defaults are in place: inserting an existing key replaces its value, and a
    // new key is added.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// The tyre name as data: the prefix, the brand, width/ratio, the construction's letter, the
// diameter, the model, the load index and the speed cut at their colons, upper case by a flag.
NameRule ShapeNameRule()
{
    NameRule r;
    // With one of these texts as the brand, the name loses the brand together with the blank
    // before it.
    r.noBrand = {QStringLiteral("без товарного знака"), QStringLiteral("нет")};
    r.upperCaseFlag = "cbVReg";
    // Pieces are written in this order, each prefix just before its value: " " + "195", then "/" +
    // "65". The letters are picked by the number of the chosen entry, so entry 2 writes "R" and
    // entry 3 a blank. The speed has no prefix and joins the index as "95T".
    r.pieces = {
        {.part = NamePart::Text, .field = "edPrefiks", .trimmed = true},
        {.part = NamePart::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.part = NamePart::Text, .field = "edProfil", .prefix = QStringLiteral(" "), .trimmed = true},
        {.part = NamePart::Text, .field = "acbPercent", .prefix = QStringLiteral("/"), .trimmed = true},
        {.part = NamePart::Text,
         .field = "ACcbVid",
         .letters = {QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("R"), QStringLiteral(" ")}},
        {.part = NamePart::Text, .field = "ACcbDiam"},
        {.part = NamePart::Text, .flag = "cbArt", .field = "acbArtikul", .prefix = QStringLiteral(" ")},
        {.part = NamePart::Text,
         .flag = "cbInd",
         .field = "acbIndex",
         .prefix = QStringLiteral(" "),
         .cutAtColon = true,
         .leaveOut = kShapeNotClassified},
        {.part = NamePart::Text,
         .flag = "cbSpeed",
         .field = "acbSpeed",
         .cutAtColon = true,
         .leaveOut = kShapeNotClassified},
    };
    return r;
}

// Inputs with every flag on. The blanks around the prefix and after "195" give the trimmed pieces
// something to remove; left in, the latter would put a blank before the slash.
NameInputs ShapeNameInputs()
{
    NameInputs in;
    in.texts = {{"edPrefiks", " Автошина "}, {"ACcbBrand", "Nokian Tyres"}, {"edProfil", "195 "},
                {"acbPercent", "65"},        {"ACcbVid", "РАДИАЛЬНЫЙ (R)"}, {"ACcbDiam", "15"},
                {"acbArtikul", "Nordman 7"}, {"acbIndex", "95: (690 кг)"},  {"acbSpeed", "T: (190 км/ч)"}};
    // Counted from zero, so 2 is the "R" of the rule's letters. The entry's text, "РАДИАЛЬНЫЙ
    // (R)", doesn't reach the name.
    in.entries = {{"ACcbVid", 2}};
    in.flags = {"cbBrand", "cbArt", "cbInd", "cbSpeed", "cbVReg"};
    return in;
}

} // namespace

// Each case replaces only the index on a card that otherwise passes, so the outcome depends on the
// range step alone.
TEST(CardShapeChecks, ANumberBeforeTheColonWithinItsRange)
{
    // The part before the first colon is judged, with blanks around it dropped: " 95 : (690 кг)"
    // counts as 95. A plus sign is refused although the number is in range, and 99999999999, which
    // doesn't fit 32 bits, must be refused rather than wrap into the range. The exception is
    // compared whole, again before the colon, so its beginning alone fails and the text followed
    // by ": x" passes.
    const struct {
        const char *name;
        QString index;
        bool passes;
    } cases[] = {
        {"a list entry", QStringLiteral("95: (690 кг)"), true},
        {"typed without a colon", QStringLiteral("88"), true},
        {"the least", QStringLiteral("0"), true},
        {"the most", QStringLiteral("279: (11750 кг)"), true},
        {"the entry that passes as it is", kShapeNotClassified, true},
        {"one past the most", QStringLiteral("280"), false},
        {"below the least", QStringLiteral("-1"), false},
        {"letters", QStringLiteral("ABC"), false},
        {"a number after letters", QStringLiteral("A95: (690 кг)"), false},
        {"a sign before it", QStringLiteral("+95"), false},
        {"nothing before the colon", QStringLiteral(": (690 кг)"), false},
        {"the exception's beginning only", QStringLiteral("НЕ КЛАССИФ"), false},
        {"the exception before a colon", kShapeNotClassified + QStringLiteral(": x"), true},
        {"too long for a number", QStringLiteral("99999999999"), false},
        {"blanks around the number", QStringLiteral(" 95 : (690 кг)"), true},
    };
    for (const auto &c : cases) {
        const CardCheck check = CheckCard(ShapeCard(), ShapeEditor({{"acbIndex", c.index}}), true);
        if (c.passes) {
            // The message is printed on failure because it shows which step refused the card.
            EXPECT_EQ(check.ask, CardAsk::None) << c.name << ": " << check.message.toStdString();
        } else {
            EXPECT_EQ(check.ask, CardAsk::Message) << c.name;
            EXPECT_EQ(check.message, kShapeIndexRange) << c.name;
            EXPECT_EQ(check.focus, QStringLiteral("acbIndex")) << c.name;
        }
    }
    // An empty index is the required step's, which comes first.
    EXPECT_EQ(CheckCard(ShapeCard(), ShapeEditor({{"acbIndex", "  "}}), true).message,
              QStringLiteral("Необходимо указать индекс"));
}

// The step looks for ":::" anywhere in the text, so the separator alone passes, while an empty
// certificate fails without any required step for that field.
TEST(CardShapeChecks, ATextThatMustHoldItsSeparatorUnlessItsCategoryLeavesItOut)
{
    // The category is compared whole after its outer blanks are dropped. Blanks around the
    // prosthesis text still skip the step, but the same text with " и" added is another category,
    // and its empty certificate is refused.
    const struct {
        const char *name;
        QString certificate;
        QString category;
        bool passes;
    } cases[] = {
        {"number and model", QStringLiteral("РЗН 2015/3359:::Маска"), QStringLiteral("Маски"), true},
        {"the number only", QStringLiteral("РЗН 2015/3359"), QStringLiteral("Маски"), false},
        {"two colons are not three", QStringLiteral("РЗН 2015/3359::Маска"), QStringLiteral("Маски"), false},
        {"empty", QString(), QStringLiteral("Маски"), false},
        {"the separator alone", QStringLiteral(":::"), QStringLiteral("Маски"), true},
        {"a prosthesis part leaves it out", QStringLiteral("РЗН 2015/3359"), kShapeProsthesis, true},
        {"blanks around the category", QString(), QStringLiteral(" ") + kShapeProsthesis + QStringLiteral(" "), true},
        {"a category that begins so is another", QString(), kShapeProsthesis + QStringLiteral(" и"), false},
    };
    for (const auto &c : cases) {
        // The index keeps its passing default, so the steps before this one let the card through.
        const CardCheck check =
            CheckCard(ShapeCard(), ShapeEditor({{"edRegMed", c.certificate}, {"cbKategoriya", c.category}}), true);
        EXPECT_EQ(check.ask, c.passes ? CardAsk::None : CardAsk::Message) << c.name;
        if (!c.passes) {
            EXPECT_EQ(check.message, kShapeCertificate) << c.name;
            EXPECT_EQ(check.focus, QStringLiteral("edRegMed")) << c.name;
        }
    }
}

// Calls the form directly, without a card, so a failure here points at the cut itself and not at
// the table or the feed.
TEST(CardShapeForms, AValueCutAtItsFirstColon)
{
    const ValueForm cut{.cutAtColon = true};
    // The cut is at the first colon, so "9:1:2" gives "9" and not "9:1", and blanks left before
    // the colon go too. For ": x" the expected QString() fills the optional: an empty text is
    // wanted, not a missing one. In the last case the cut comes first: "95: (690 кг)" becomes
    // "95", and only that equals the fixed text as a whole.
    const struct {
        const char *name;
        ValueForm form;
        QString value;
        std::optional<QString> written;
    } cases[] = {
        {"a load index", cut, QStringLiteral("95: (690 кг)"), QStringLiteral("95")},
        {"a speed", cut, QStringLiteral("ZR: (>300 км/ч)"), QStringLiteral("ZR")},
        {"no colon: whole", cut, kShapeNotClassified, kShapeNotClassified},
        {"typed without a colon", cut, QStringLiteral("88"), QStringLiteral("88")},
        {"the first colon of two", cut, QStringLiteral("9:1:2"), QStringLiteral("9")},
        {"blanks before the colon", cut, QStringLiteral(" 95 : x"), QStringLiteral("95")},
        {"a colon first", cut, QStringLiteral(": x"), QString()},
        {"a fixed text matches the cut value",
         {.fixedTexts = {{QStringLiteral("95"), QStringLiteral("fixed")}}, .wholeMatch = true, .cutAtColon = true},
         QStringLiteral("95: (690 кг)"),
         QStringLiteral("fixed")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InForm(c.form, c.value), c.written) << c.name;
    // The cut alone is enough for a form to count as one that changes the value.
    EXPECT_TRUE(FormsValue(cut));
}

TEST(CardShapeForms, TheTableAndTheFeedTakeTheCutValue)
{
    const CardDescriptor d = ShapeCard();
    const struct {
        const char *name;
        QString index, speed;
        QString cellIndex, cellSpeed;
        std::string attrs;
    } cases[] = {
        {"list entries", QStringLiteral("95: (690 кг)"), QStringLiteral("ZR: (>300 км/ч)"), QStringLiteral("95"),
         QStringLiteral("ZR"), R"([{"attr_id":14216,"attr_value":"95"},{"attr_id":14204,"attr_value":"ZR"}])"},
        {"not classified goes as it is", kShapeNotClassified, kShapeNotClassified, kShapeNotClassified,
         kShapeNotClassified,
         R"([{"attr_id":14216,"attr_value":"НЕ КЛАССИФИЦИРОВАНО"},{"attr_id":14204,"attr_value":"НЕ КЛАССИФИЦИРОВАНО"}])"},
        {"typed without a colon", QStringLiteral("88"), QStringLiteral("T"), QStringLiteral("88"), QStringLiteral("T"),
         R"([{"attr_id":14216,"attr_value":"88"},{"attr_id":14204,"attr_value":"T"}])"},
        {"quotes and a backslash before the colon", QStringLiteral("9\"\\: x"), QStringLiteral("\tT"),
         QStringLiteral("9\"\\"), QStringLiteral("T"),
         R"([{"attr_id":14216,"attr_value":"9\"\\"},{"attr_id":14204,"attr_value":"T"}])"},
    };
    for (const auto &c : cases) {
        // One set of values goes to both the row and the feed, so the two are held to the same
        // cut.
        const EditorValues values = ShapeEditor({{"acbIndex", c.index}, {"acbSpeed", c.speed}});
        const CardRow row = RowFromFields(d, values, RowWrite::Add);
        EXPECT_EQ(row.cells.value(0), c.cellIndex) << c.name;
        EXPECT_EQ(row.cells.value(1), c.cellSpeed) << c.name;
        const EditorFeed feed = BuildEditorFeed(d, values, {}, 1);
        // An assertion, because the lines below take the first card of the feed, which a refused
        // feed need not have.
        ASSERT_TRUE(feed.refusal.isEmpty()) << c.name;
        const std::string attrs = feed.feed.at(0).at("good_attrs").dump();
        EXPECT_EQ(attrs, c.attrs) << c.name;
        // The body reads back to the text that went.
        EXPECT_EQ(QString::fromStdString(feed.feed.at(0).at("good_attrs").at(0).at("attr_value").get<std::string>()),
                  c.cellIndex)
            << c.name;
    }
}

// The way back from table to form: the cell keeps only the cut value, and the full list entry has
// to be found from it.
TEST(CardShapeForms, AStoredCutValueFindsItsListEntry)
{
    // The stored "9" begins all three entries, yet the answer must be entry 0, the one with
    // exactly 9 before its colon.
    const QStringList indexes{QStringLiteral("9: (58 кг)"), QStringLiteral("90: (600 кг)"),
                              QStringLiteral("95: (690 кг)")};
    QStringList row(ShapeCard().tableWidth);
    for (const auto &[stored, entry] : QList<QPair<QString, int>>{{"9", 0}, {"95", 2}, {"96", kEntryUnchanged}}) {
        // Cell 0 is the index column; the other cells stay empty.
        row[0] = stored;
        const QList<FieldLoad> loads = FieldsFromRow(ShapeCard(), row);
        ASSERT_FALSE(loads.isEmpty());
        // The lookup below uses the first load, so it must be the index field's for the result to
        // mean anything.
        ASSERT_EQ(loads[0].control, QStringLiteral("acbIndex"));
        const int found = EntryFor(loads[0], indexes);
        // No entry begins with "96", and either a negative number or kEntryUnchanged is accepted
        // as "nothing found".
        if (entry == kEntryUnchanged)
            EXPECT_TRUE(found < 0 || found == kEntryUnchanged) << stored.toStdString();
        else
            EXPECT_EQ(found, entry) << stored.toStdString();
    }
}

// Compares whole names, blanks included, since a dropped piece must take its prefix with it.
TEST(CardShapeForms, TheNameTakesLettersCutTextsAndUpperCaseByItsFlags)
{
    const struct {
        const char *name;
        std::function<void(NameInputs &)> change;
        QString built;
    } cases[] = {
        {"every piece, upper case", [](NameInputs &) {},
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95T")},
        {"upper case off", [](NameInputs &in) { in.flags.remove("cbVReg"); },
         QStringLiteral("Автошина Nokian Tyres 195/65R15 Nordman 7 95T")},
        {"no brand, empty model",
         [](NameInputs &in) {
             // The two omissions differ: "нет" removes the brand with its blank, while an empty
             // model still writes its prefix, which leaves two blanks before "95T".
             in.texts["ACcbBrand"] = "нет";
             in.texts["acbArtikul"] = "";
         },
         QStringLiteral("АВТОШИНА 195/65R15  95T")},
        {"not classified: construction blank, index and speed left out",
         [](NameInputs &in) {
             // Entry 3 writes a blank, giving "65 15". The index is left out along with its
             // prefix, so the name ends at "7" without a trailing blank.
             in.entries["ACcbVid"] = 3;
             in.texts["acbIndex"] = kShapeNotClassified;
             in.texts["acbSpeed"] = kShapeNotClassified;
         },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/65 15 NORDMAN 7")},
        {"diagonal and belted letters", [](NameInputs &in) { in.entries["ACcbVid"] = 0; },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/65D15 NORDMAN 7 95T")},
        {"no construction chosen writes nothing", [](NameInputs &in) { in.entries["ACcbVid"] = -1; },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/6515 NORDMAN 7 95T")},
        {"an entry past the letters writes nothing", [](NameInputs &in) { in.entries["ACcbVid"] = 7; },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/6515 NORDMAN 7 95T")},
        {"ZR cut at its colon", [](NameInputs &in) { in.texts["acbSpeed"] = "ZR: (>300 км/ч)"; },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 95ZR")},
        {"typed index without a colon", [](NameInputs &in) { in.texts["acbIndex"] = "88"; },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7 88T")},
        {"index and speed switched off",
         [](NameInputs &in) {
             // Without their flags both pieces vanish, and the blank before the index goes with
             // them.
             in.flags -= {"cbInd", "cbSpeed"};
         },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/65R15 NORDMAN 7")},
        {"upper case keeps letters outside the code page", [](NameInputs &in) { in.texts["acbArtikul"] = "ß€ё"; },
         QStringLiteral("АВТОШИНА NOKIAN TYRES 195/65R15 ß€Ё 95T")},
    };
    // Entries -1 and 7 lie outside the four letters and write nothing, so the ratio and diameter
    // meet as "6515". The ß case rules out full Unicode upper-casing, which would turn ß into SS,
    // while ё must still become Ё.
    for (const auto &c : cases) {
        // Fresh inputs for each case, so one case's change doesn't reach the next.
        NameInputs in = ShapeNameInputs();
        c.change(in);
        EXPECT_EQ(BuildName(ShapeNameRule(), in), c.built) << c.name;
    }
    // A rule without an upper-case flag keeps the name's letters whatever the flags say.
    NameRule plain = ShapeNameRule();
    // The inputs still carry the cbVReg flag, so the unchanged letters come from the rule's empty
    // flag name.
    plain.upperCaseFlag = "";
    EXPECT_EQ(BuildName(plain, ShapeNameInputs()), QStringLiteral("Автошина Nokian Tyres 195/65R15 Nordman 7 95T"));
}
