// The perfumery form's feeds: the card table's rows and the editor's card as the catalogue
// receives them, byte for byte.
#include "catalogue/card_controls.h"
#include "catalogue/card_feed_fixture.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/groups/group_sample_rows.h"
#include "catalogue/groups/perfumery/core/perfumery_descriptor.h"
#include "core/string_table.h"
#include "support/program_fixture.h"

#include <QPushButton>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

using namespace CatalogueFake;

namespace {

const QString kPerfumeryFeedCaption = QStringLiteral("ДУХИ И ТУАЛЕТНАЯ ВОДА");

// One prepared card by column number.
using PerfumeryCells = std::vector<std::pair<int, const char *>>;

// Bound by reference to the shared sample row, not copied, so editing that sample changes what the
// table cases here start from, and their expected texts must follow.
const PerfumeryCells &kPerfumeryRow = kSamplePerfumeRow;

// Lays the sample cells down first and the case's own cells over them, so a later write to the
// same column wins: {12, "Набор"} replaces only column 12 and the rest stays as in the sample. An
// own cell of "" therefore blanks a sample value, while leaving the column out keeps it.
QStringList PerfumeryRow(const PerfumeryCells &own)
{
    // Twenty slots give columns 0 to 19, and a column neither list names stays an empty string.
    // Nothing checks the index, so a case with a higher column number needs a longer row first.
    QStringList row(20);
    for (const PerfumeryCells &cells : {kPerfumeryRow, own})
        for (const auto &[col, text] : cells)
            row[col] = QString::fromUtf8(text);
    return row;
}

// These pieces are macros so that the compiler joins them, with any literals between, into one
// string. Each piece brings its own trailing comma, so the order of use matters: the head opens
// the feed and the card, then come the name, the attributes, the kind and the end. The head fixes
// moderation at 1, which is why cases with flag 0, or with another leading key, spell theirs out.
#define PERFUMERY_UNIT_HEAD R"([{"gtin":"4600000000107","moderation":1,"tnved":"3303","brand":"Aqua",)"
#define PERFUMERY_NAME R"("good_name":"Парфюмерная вода Aqua, объем 50 мл",)"
// Opens good_attrs and ends in a comma, so an attribute must follow. Optional attributes go
// between this and the kind, each with its own comma, in the order 2630, 38, 6001, 23557, 23561.
// The backslashes before the inner quotes are part of the raw string: they are the JSON escapes
// expected in the body.
#define PERFUMERY_ATTRS                                                                                                \
    R"("good_attrs":[{"attr_id":2716,"attr_value":"50","attr_value_type":"мл"},)"                                    \
    R"({"attr_id":2710,"attr_value":"ФЛАКОН"},{"attr_id":2713,"attr_value":"СТЕКЛО"},)"                    \
    R"({"attr_id":13933,"attr_value":"3303009000"},)"                                                                  \
    R"({"attr_id":13836,"attr_value":"ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""},)"
// Has no trailing comma, since in a table feed the kind is the last attribute; putting anything
// after it breaks the expected JSON.
#define PERFUMERY_KIND R"({"attr_id":1034,"attr_value":"ПАРФЮМЕРНАЯ ВОДА"})"
#define PERFUMERY_END "]}]"

// Drives the real form against the fake catalogue. A test calls StartPerfumery first, then opens
// the form with WithForm, and inside it SendTable fills the grid, saves, and returns the body that
// arrived, which is compared as text or parsed.
class PerfumeryFeedTest : public CardFeedTest
{
protected:
    void StartPerfumery()
    {
        StartOnFake();
        ChooseGroup(kPerfumeryFeedCaption);
        CurrentToken = QStringLiteral("tok-perfumery-1");
    }
    // Sends a table of these rows and gives the body the catalogue received.
    QByteArray SendTable(CardForm *f, const QList<QStringList> &rows, int flag)
    {
        LoadPreparedCards(f, rows);
        // Widens the grid to the descriptor's width before the rows are written, so that a row's
        // last columns have cells to land in. A grid already wide enough is left alone.
        if (f->sgNK->ColCount() < f->Descriptor().tableWidth)
            f->sgNK->SetColCount(f->Descriptor().tableWidth);
        // Cards begin at grid row 1, so rows[0] goes to row 1 and row 0 is not touched. Writing
        // after the load puts the test's own text, spaces included, into the cells.
        for (int i = 0; i < rows.size(); ++i)
            f->sgNK->SetRows(i + 1, rows[i]);
        // The feeds pile up over the cases that share one form. Without this count, a save that
        // sent nothing would hand back the previous case's body, which could match by chance; with
        // it, the caller gets "<nothing sent>", which equals no expected feed and is not valid
        // JSON. If one save sent several bodies, only the last would be returned.
        const auto before = Feeds().size();
        f->SaveModerationAll(flag);
        return Feeds().size() > before ? Feeds().last() : QByteArray("<nothing sent>");
    }
};

TEST_F(PerfumeryFeedTest, TableFeeds)
{
    // Each case names only the cells that differ from the sample. Column 12 decides the card's
    // leading keys. Columns 15 and 16 make 23557, and 17 and 18 make 23561: the number is trimmed,
    // ":::" is added, and the date is turned round, so "05.06.2023" becomes "2023-06-05". Volume,
    // country, gender and the 6001 value are trimmed too, but brand, name, package and material
    // keep their spaces, as the last case shows.
    const struct {
        const char *name;
        PerfumeryCells own;
        int flag;
        std::string feed;
    } cases[] = {
        {"unit: the perfume kind last",
         {},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS PERFUMERY_KIND PERFUMERY_END},
        {"draft",
         {},
         0,
         R"([{"gtin":"4600000000107","moderation":0,"tnved":"3303","brand":"Aqua",)" PERFUMERY_NAME PERFUMERY_ATTRS
             PERFUMERY_KIND PERFUMERY_END},
        {"technical card: no GTIN",
         {{12, "Техническая карточка"}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"3303","brand":"Aqua",)" PERFUMERY_NAME PERFUMERY_ATTRS
             PERFUMERY_KIND PERFUMERY_END},
        {"set: the set's flag, no composition from the table",
         {{12, "Набор"}},
         1,
         R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"3303","brand":"Aqua",)" PERFUMERY_NAME
             PERFUMERY_ATTRS PERFUMERY_KIND PERFUMERY_END},
        {"the volume trimmed, its unit as stored",
         {{4, " 100 "}, {3, "л"}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME
         R"("good_attrs":[{"attr_id":2716,"attr_value":"100","attr_value_type":"л"},)"
         R"({"attr_id":2710,"attr_value":"ФЛАКОН"},{"attr_id":2713,"attr_value":"СТЕКЛО"},)"
         R"({"attr_id":13933,"attr_value":"3303009000"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""},)" PERFUMERY_KIND
             PERFUMERY_END},
        {"a country of two letters",
         {{10, " FR "}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS
         R"({"attr_id":2630,"attr_value":"FR"},)" PERFUMERY_KIND PERFUMERY_END},
        {"a country of three letters stays out",
         {{10, "FRA"}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS PERFUMERY_KIND PERFUMERY_END},
        {"the gender while filled",
         {{13, " ЖЕНСКИЙ "}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS
         R"({"attr_id":38,"attr_value":"ЖЕНСКИЙ"},)" PERFUMERY_KIND PERFUMERY_END},
        {"6001 with a value",
         {{14, " RU.77.01.34.001.Е.000123.01.21 "}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS
         R"({"attr_id":6001,"attr_value":"RU.77.01.34.001.Е.000123.01.21"},)" PERFUMERY_KIND PERFUMERY_END},
        {"6001 without a value stays out",
         {{14, "   "}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS PERFUMERY_KIND PERFUMERY_END},
        {"23557 and 23561 as number:::yyyy-mm-dd",
         {{15, " ЕАЭС N RU Д-FR.РА01.В.12345/23 "}, {16, "05.06.2023"}, {17, "RU С-FR.АБ12"}, {18, "31.12.2024"}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS
         R"({"attr_id":23557,"attr_value":"ЕАЭС N RU Д-FR.РА01.В.12345/23:::2023-06-05"},)"
         R"({"attr_id":23561,"attr_value":"RU С-FR.АБ12:::2024-12-31"},)" PERFUMERY_KIND PERFUMERY_END},
        {"a date without its number stays out",
         {{16, "05.06.2023"}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS PERFUMERY_KIND PERFUMERY_END},
        {"no gender (the list's first entry) is never sent",
         {{13, " БЕЗ УКАЗАНИЯ ПОЛА "}},
         1,
         PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS PERFUMERY_KIND PERFUMERY_END},
        {"brand, name, package and material as the cells hold them",
         {{1, " Духи  Aqua "}, {2, " Aqua "}, {5, " ФЛАКОН "}, {6, "СТЕКЛО "}},
         1,
         R"([{"gtin":"4600000000107","moderation":1,"tnved":"3303","brand":" Aqua ","good_name":" Духи  Aqua ",)"
         R"("good_attrs":[{"attr_id":2716,"attr_value":"50","attr_value_type":"мл"},)"
         R"({"attr_id":2710,"attr_value":" ФЛАКОН "},{"attr_id":2713,"attr_value":"СТЕКЛО "},)"
         R"({"attr_id":13933,"attr_value":"3303009000"},)"
         R"({"attr_id":13836,"attr_value":"ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""},)" PERFUMERY_KIND
             PERFUMERY_END},
    };
    StartPerfumery();
    WithForm([&](CardForm *f) {
        // Stops at once if another group's form opened, since every comparison below would then
        // fail for the wrong reason. The assertion leaves only the lambda, not the test function
        // around it.
        ASSERT_EQ(f->Descriptor().formClass, "TNC_perfum_frm");
        for (const auto &c : cases)
            EXPECT_EQ(SendTable(f, {PerfumeryRow(c.own)}, c.flag).toStdString(), c.feed) << c.name;
    });
}

// A row of another kind goes without a head of its own, and two rows are one feed.
TEST_F(PerfumeryFeedTest, TableOfTwoRowsIsOneFeedOfTwoItems)
{
    StartPerfumery();
    WithForm([&](CardForm *f) {
        // The "]}," closes the first card's attributes and the card but not the outer array, so
        // the second card continues the same feed. Blanking column 11 changes nothing in the
        // technical card: its expected text equals that of the single-row case, where the sample's
        // column 11 stands.
        const std::string body =
            SendTable(f, {PerfumeryRow({}), PerfumeryRow({{12, "Техническая карточка"}, {11, ""}})}, 1).toStdString();
        EXPECT_EQ(body, PERFUMERY_UNIT_HEAD PERFUMERY_NAME PERFUMERY_ATTRS PERFUMERY_KIND
                  "]},"
                  R"({"is_tech_gtin":1,"moderation":1,"tnved":"3303","brand":"Aqua",)" PERFUMERY_NAME PERFUMERY_ATTRS
                      PERFUMERY_KIND PERFUMERY_END);
    });
}

// --- The editor's card ---

using PerfumeryValues = std::vector<std::pair<const char *, const char *>>;

// Control values of an ordinary unit card, chosen so that the plain case already checks several
// rules. The codes are cut at the colon, so "3303: Духи и туалетная вода" gives "3303"; " 50 " is
// sent trimmed; both dates are filled while their numbers are empty, so neither document may
// appear; and the country is filled, so its absence from the feed means something.
const PerfumeryValues kPerfumeryEditor{
    {"cbTnved_G", "3303: Духи и туалетная вода"},
    {"edTNVED", "3303009000: Туалетная вода"},
    {"cbTovarGtin", "Единица товара"},
    {"acGtinBox", "4600000000107"},
    {"mmNK", "Парфюмерная вода Aqua, объем 50 мл"},
    {"ACcbBrand", "Aqua"},
    {"edVolume", " 50 "},
    {"cbArtikul", "мл"},
    {"ACcbVid", "ФЛАКОН"},
    {"AcCbBox", "СТЕКЛО"},
    {"cbTipTNVed", "ПАРФЮМЕРНАЯ ВОДА"},
    {"ACcbStandart", "ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""},
    {"cbPol", ""},
    {"edSGR", ""},
    {"edDS", ""},
    {"tDS", "05.06.2023"},
    {"edSS", ""},
    {"tSS", "31.12.2024"},
    {"ACcbCountry", "250: ФРАНЦИЯ (FR|FRA)"},
    {"edGoodId", ""},
};

// Builds the feed straight from control values, with no form or fake catalogue. The own values are
// inserted after the defaults and must replace them. A refusal is reported by EXPECT because the
// function returns a value, where ASSERT would not compile. dump() writes no spaces and leaves
// Cyrillic unescaped, so the result compares with the literals directly, provided the feed keeps
// its keys in the order they were added.
std::string PerfumeryEditorFeed(const PerfumeryValues &own, int flag, const QList<nk::SetComponent> &set = {})
{
    nk::EditorValues values;
    for (const PerfumeryValues &list : {kPerfumeryEditor, own})
        for (const auto &[name, text] : list)
            values.insert(QString::fromLatin1(name), QString::fromUtf8(text));
    const nk::EditorFeed built = nk::BuildEditorFeed(PerfumeryDescriptor(), values, set, flag);
    EXPECT_TRUE(built.refusal.isEmpty()) << built.refusal.toStdString();
    return built.feed.dump();
}

#define PERFUMERY_E_HEAD R"([{"gtin":"4600000000107","moderation":1,"tnved":"3303","brand":"Aqua",)"
// The editor puts the kind, 1034, right after the material, whereas the table puts it last, so the
// two sets of macros can't be swapped. Optional attributes go between this piece and the tail,
// each with its own comma.
#define PERFUMERY_E_TO_KIND                                                                                            \
    R"("good_attrs":[{"attr_id":2716,"attr_value":"50","attr_value_type":"мл"},)"                                    \
    R"({"attr_id":2710,"attr_value":"ФЛАКОН"},{"attr_id":2713,"attr_value":"СТЕКЛО"},)"                    \
    R"({"attr_id":1034,"attr_value":"ПАРФЮМЕРНАЯ ВОДА"},)"
// Ends the attribute list without a comma and closes the card and the feed, so it must be the last
// piece.
#define PERFUMERY_E_TAIL                                                                                               \
    R"({"attr_id":13933,"attr_value":"3303009000"},)"                                                                  \
    R"({"attr_id":13836,"attr_value":"ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""}]}])"

// The editor's card never sends the country, whatever it holds.
TEST(PerfumeryEditorFeed, CardsByKindAndDocument)
{
    // With edGoodId filled, the card is named by good_id, written as a number without quotes, and
    // GTIN, code and brand drop out of its head while name and attributes stay. A blank gender and
    // the list's first entry give the same feed.
    const struct {
        const char *name;
        PerfumeryValues own;
        int flag;
        std::string feed;
    } cases[] = {
        {"unit, no country", {}, 1, PERFUMERY_E_HEAD PERFUMERY_NAME PERFUMERY_E_TO_KIND PERFUMERY_E_TAIL},
        {"draft",
         {},
         0,
         R"([{"gtin":"4600000000107","moderation":0,"tnved":"3303","brand":"Aqua",)" PERFUMERY_NAME PERFUMERY_E_TO_KIND
             PERFUMERY_E_TAIL},
        {"technical card",
         {{"cbTovarGtin", "Техническая карточка"}},
         1,
         R"([{"is_tech_gtin":1,"moderation":1,"tnved":"3303","brand":"Aqua",)" PERFUMERY_NAME PERFUMERY_E_TO_KIND
             PERFUMERY_E_TAIL},
        {"existing card by its id",
         {{"edGoodId", "5012345"}},
         1,
         R"([{"good_id":5012345,"moderation":1,)" PERFUMERY_NAME PERFUMERY_E_TO_KIND PERFUMERY_E_TAIL},
        {"a chosen gender",
         {{"cbPol", "МУЖСКОЙ"}},
         1,
         PERFUMERY_E_HEAD PERFUMERY_NAME PERFUMERY_E_TO_KIND
         R"({"attr_id":38,"attr_value":"МУЖСКОЙ"},)" PERFUMERY_E_TAIL},
        {"no gender (the list's first entry) is never sent",
         {{"cbPol", "БЕЗ УКАЗАНИЯ ПОЛА"}},
         1,
         PERFUMERY_E_HEAD PERFUMERY_NAME PERFUMERY_E_TO_KIND PERFUMERY_E_TAIL},
        {"6001 with a value",
         {{"edSGR", " RU.77.01 "}},
         1,
         PERFUMERY_E_HEAD PERFUMERY_NAME PERFUMERY_E_TO_KIND
         R"({"attr_id":6001,"attr_value":"RU.77.01"},)" PERFUMERY_E_TAIL},
        {"6001 without a value",
         {{"edSGR", "  "}},
         1,
         PERFUMERY_E_HEAD PERFUMERY_NAME PERFUMERY_E_TO_KIND PERFUMERY_E_TAIL},
        {"declaration and certificate with their dates",
         {{"edDS", " ДС-1 "}, {"edSS", "СС-2"}},
         1,
         PERFUMERY_E_HEAD PERFUMERY_NAME PERFUMERY_E_TO_KIND
         R"({"attr_id":23557,"attr_value":"ДС-1:::2023-06-05"},{"attr_id":23561,"attr_value":"СС-2:::2024-12-31"},)" PERFUMERY_E_TAIL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PerfumeryEditorFeed(c.own, c.flag), c.feed) << c.name;
}

// A set lists its GTINs and only the group's id, 4.
TEST(PerfumeryEditorFeed, SetListsItsGtinsAndTheGroupOnly)
{
    // Each component is a GTIN and then a quantity, both as text; the feed writes the quantity
    // first and as a number, so "2" becomes 2. The default volume, package and other attributes
    // are still among the values but must not reach a set's feed, unlike a set sent from the
    // table, which keeps them and lists no components.
    const QList<nk::SetComponent> set{{"4600000000114", "2"}, {"4600000000121", "3"}};
    EXPECT_EQ(PerfumeryEditorFeed({{"cbTovarGtin", "Набор"}}, 1, set),
              R"([{"is_set":1,"gtin":"4600000000107","moderation":1,"tnved":"3303","brand":"Aqua",)" PERFUMERY_NAME
              R"("set_gtins":[{"quantity":2,"gtin":"4600000000114"},{"quantity":3,"gtin":"4600000000121"}],)"
              R"("good_attrs":[{"attr_id":23768,"attr_value":4}]}])");
}

// --- Bad input ---

QString PerfumeryAttr(const std::string &body, int id)
{
    const auto feed = nlohmann::json::parse(body);
    for (const auto &attr : feed.at(0).at("good_attrs"))
        if (attr.at("attr_id") == id)
            return QString::fromStdString(attr.at("attr_value").get<std::string>());
    return QStringLiteral("<none>");
}

// Each text breaks a different shortcut in escaping. A final backslash would swallow the closing
// quote, the mixed \n and \r\n must both survive, the emoji takes two UTF-16 units in a QString,
// and the last text, left unescaped, would end its value, attribute, list and card. None begins or
// ends with whitespace, so trimming leaves them all unchanged.
const char *const kPerfumeryBadTexts[] = {
    "Eau \"Noire\"", "C:\\путь\\", "a\tb", "строка 1\nстрока 2\r\nстрока 3", "✓ 😀 ½ ţ", "\"}]},{\"x\":\"",
};

// Quotes, backslashes, tabs, line breaks and characters outside cp1251 in the name, the brand,
// the regulation and the registration go as typed and read back.
TEST(PerfumeryEditorFeed, BadInputParsesBackToTheText)
{
    // The flag records which controls are trimmed before sending: only edSGR is. It makes no
    // difference with the present texts, but would with one that had outer spaces.
    const struct {
        const char *control;
        int attrId;
        bool trimmed;
    } fields[] = {{"ACcbVid", 2710, false}, {"ACcbStandart", 13836, false}, {"edSGR", 6001, true}};
    for (const auto &f : fields)
        for (const char *text : kPerfumeryBadTexts) {
            const std::string body = PerfumeryEditorFeed({{f.control, text}}, 1);
            const QString typed = QString::fromUtf8(text);
            EXPECT_EQ(PerfumeryAttr(body, f.attrId), f.trimmed ? typed.trimmed() : typed) << f.control << " " << text;
        }
    // Name and brand are keys of the card itself, not attributes, so they are read from it
    // directly. Both take the same text in one build.
    for (const char *text : kPerfumeryBadTexts) {
        const auto feed = nlohmann::json::parse(PerfumeryEditorFeed({{"mmNK", text}, {"ACcbBrand", text}}, 1));
        EXPECT_EQ(QString::fromStdString(feed[0]["good_name"].get<std::string>()), QString::fromUtf8(text)) << text;
        EXPECT_EQ(QString::fromStdString(feed[0]["brand"].get<std::string>()), QString::fromUtf8(text)) << text;
    }
}

TEST_F(PerfumeryFeedTest, BadTableCellsParseBackToTheText)
{
    // A key means the text is read from the card itself; nullptr means it is looked up among the
    // attributes by attrId, and the 0 beside a key is never read.
    const struct {
        int col;
        const char *key;
        int attrId;
    } cells[] = {{1, "good_name", 0}, {2, "brand", 0}, {9, nullptr, 13836}, {14, nullptr, 6001}};
    StartPerfumery();
    WithForm([&](CardForm *f) {
        for (const auto &c : cells)
            for (const char *text : kPerfumeryBadTexts) {
                const std::string body = SendTable(f, {PerfumeryRow({{c.col, text}})}, 1).toStdString();
                // Checked before parsing because parse would throw without showing the body. It
                // also catches "<nothing sent>". A failure here leaves the lambda, so the
                // remaining cells and texts are not tried.
                ASSERT_TRUE(nlohmann::json::accept(body)) << body;
                const auto feed = nlohmann::json::parse(body);
                const QString sent =
                    c.key ? QString::fromStdString(feed[0][c.key].get<std::string>()) : PerfumeryAttr(body, c.attrId);
                // One expectation serves trimmed and untrimmed columns alike, because trimming
                // does not alter these texts. A new text with outer spaces would need a flag per
                // column, as name and brand go out with their spaces kept.
                EXPECT_EQ(sent, QString::fromUtf8(text).trimmed()) << c.col << " " << text;
            }
    });
}

} // namespace
