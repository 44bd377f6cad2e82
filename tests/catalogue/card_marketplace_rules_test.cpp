// The engine's plain rules for the marketplace card kinds over a small radio-like card of their
// own: the heads of "Карточка ИМ" and "Набор ИМ" beside the unit, the kit and the sets, the kind a
// card read from the catalogue takes, attributes sent only while a panel is open or two boxes are
// ticked, the OKPD2 and code-length checks, and the settings' read paths.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_settings_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/common_card_kinds.h"
#include "catalogue/core/common_card_settings.h"
#include "catalogue/core/own_card_rules.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "support/program_test.h"

#include <QDate>

#include <gtest/gtest.h>

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace {

// The list entry that stands for no characteristic. MarketCard compares cbVidPX with it to hold
// back attribute 24004.
const QString kMarketNoCharacteristic = QStringLiteral("ПЕРЕМЕННАЯ ХАРАКТЕРИСТИКА ОТСУТСТВУЕТ");
const QString kMarketLamps = QStringLiteral("Лампы светодиодные (LED)");

// Knows an id for one category alone. Another name gives an empty string, and the feed is then
// expected to leave out "categories" altogether instead of sending an empty list.
QString MarketCategoryId(const QString &name)
{
    return name == kMarketLamps ? QStringLiteral("30545") : QString();
}

// The editor of a radio-like card: kinds, the code, brand, name, category, the variable
// characteristic in its box and the permit boxes.
CardDescriptor MarketCard()
{
    CardDescriptor d;
    d.caption = QStringLiteral("РАДИО ОБРАЗЕЦ");
    d.cardKinds = {UnitCardKind(), SetCardKind(), SimCardKind(), SimSetCardKind()};
    // Seen again in the expected items of the sets, whose attribute 23768 carries the value 28.
    d.catalogueGroupId = 28;
    d.categoryId = &MarketCategoryId;
    d.fields = {
        {.control = "cbTovarGtin", .kind = FieldKind::List, .list = d.cardKinds, .role = FieldRole::CardKind},
        {.control = "acGtinBox", .role = FieldRole::Gtin},
        {.control = "edTNVED", .kind = FieldKind::Combo, .role = FieldRole::Tnved10},
        {.control = "cbKategoriya", .kind = FieldKind::List, .role = FieldRole::Category},
        {.control = "acOKPD", .kind = FieldKind::Combo},
        {.control = "gbPeremen", .kind = FieldKind::GroupBox, .shown = ShowWhen::ByKindAndCategory},
        {.control = "cbVidPX", .kind = FieldKind::List, .group = "gbPeremen"},
        {.control = "edMinPX", .group = "gbPeremen"},
        {.control = "cbMinPX", .kind = FieldKind::List, .group = "gbPeremen"},
        {.control = "cbNotMandat", .kind = FieldKind::Check, .role = FieldRole::OptionalBox},
        {.control = "cbNoSert", .kind = FieldKind::Check, .role = FieldRole::NoPermits},
        {.control = "edOtkP"},
        {.control = "edSGR"},
    };
    FeedRules &e = d.editorFeed;
    // Assigns the whole structure, so it has to come before the single members are set; placed
    // later it would wipe them out. e refers into d, so the changes land in the returned card.
    e = EditorFeedSources();
    e.brandSource = QStringLiteral("ACcbBrand");
    e.heads = MarketplaceCardKindHeads();
    // Makes the industrial set go as a set too: its case below expects set_gtins and the single
    // attribute 23768 in place of the card's own attributes.
    e.moreSetKinds = {SimSetCardKind()};
    // Shared by both attributes of the panel, 24003 and 24004, so that collapsing gbPeremen stops
    // the two together.
    const FeedCondition open{.test = FeedTest::PanelOpen, .source = QStringLiteral("gbPeremen")};
    const FeedCondition withValue{
        .test = FeedTest::Differs, .source = QStringLiteral("cbVidPX"), .text = kMarketNoCharacteristic};
    e.attrs = {
        {.attrId = 3961, .source = QStringLiteral("acOKPD"), .firstChars = 12},
        {.attrId = 24003, .source = QStringLiteral("cbVidPX"), .conditions = {open}},
        {.attrId = 24004,
         .source = QStringLiteral("edMinPX"),
         .typeSource = QStringLiteral("cbMinPX"),
         .when = FeedWhen::NotEmpty,
         .conditions = {open, withValue, {.test = FeedTest::NotEmpty, .source = QStringLiteral("cbMinPX")}}},
        {.attrId = 23300,
         .source = QStringLiteral("edOtkP"),
         .valueType = FeedYes(),
         .when = FeedWhen::Ticked,
         .whenSource = QStringLiteral("cbNotMandat"),
         .suppresses = {23765},
         .conditions = {{.test = FeedTest::Ticked, .source = QStringLiteral("cbNoSert")}}},
        {.attrId = 23765,
         .source = QStringLiteral("edSGR"),
         .when = FeedWhen::Ticked,
         .whenSource = QStringLiteral("cbNotMandat")},
    };
    return d;
}

// Gives a complete, valid unit card and lays the changes over it, so a case names only what it
// alters.
EditorValues MarketEditor(const QHash<QString, QString> &changes = {})
{
    EditorValues v{
        {"cbTovarGtin", UnitCardKind()},
        {"acGtinBox", "4601234567893"},
        {"edTNVED", "8539520009: Лампы светодиодные"},
        {"ACcbBrand", "Свет"},
        {"mmNK", "Лампа"},
        {"cbKategoriya", kMarketLamps},
        {"acOKPD", "27.40.15.110 Лампы"},
        {"gbPeremen", QString::fromLatin1(kPanelOpen)},
        {"cbVidPX", "КОЛИЧЕСТВО"},
        {"edMinPX", "2"},
        {"cbMinPX", "шт"},
    };
    // insert replaces the value of a control already there and adds one that is not, such as edSGR
    // or edGoodId. An emptied control stays in the map with an empty text.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// Builds the feed and returns its first item as compact JSON text. A refusal fails the test with
// its own wording, and an empty feed gives an empty string, so the comparison fails plainly
// instead of at(0) throwing.
std::string MarketItem(const CardDescriptor &d, const EditorValues &v, const QList<SetComponent> &set = {})
{
    const EditorFeed feed = BuildEditorFeed(d, v, set, 1);
    EXPECT_TRUE(feed.refusal.isEmpty()) << feed.refusal.toStdString();
    return feed.feed.empty() ? std::string() : feed.feed.at(0).dump();
}

// Compares the items as text, so the order of the members and the type of each value count as much
// as the content: "tnved" is a quoted string, while "categories" holds a number.
TEST(MarketplaceCardKinds, EachKindGoesWithItsOwnHead)
{
    const CardDescriptor d = MarketCard();
    // The tail of an item, closing both the list and the object; a case puts the head with its
    // opening brace in front.
    const std::string attrs =
        R"("good_attrs":[{"attr_id":3961,"attr_value":"27.40.15.110"},{"attr_id":24003,"attr_value":"КОЛИЧЕСТВО"},)"
        R"({"attr_id":24004,"attr_value":"2","attr_value_type":"шт"}]})";
    // The quantity is expected as the number 2, although the component below gives it as the text
    // "2".
    const std::string set = R"("set_gtins":[{"quantity":2,"gtin":"4601234567800"}],)"
                            R"("good_attrs":[{"attr_id":23768,"attr_value":28}]})";
    struct Case {
        const char *name;
        QHash<QString, QString> changes;
        std::string item;
    };
    // An industrial card opens with is_sim and has no gtin member. Both sorts of set go without
    // categories, even though the editor still holds one that has an id. With edGoodId filled,
    // good_id replaces the mark, the GTIN, the code, the brand and the category, and only the name
    // and the attributes follow "moderation".
    const QList<Case> cases{
        {"unit with its category",
         {},
         R"({"gtin":"4601234567893","moderation":1,"tnved":"8539520009","brand":"Свет","categories":[30545],)"
         R"("good_name":"Лампа",)"
             + attrs},
        {"unit of a category without an id",
         {{"cbKategoriya", "Печатные схемы"}},
         R"({"gtin":"4601234567893","moderation":1,"tnved":"8539520009","brand":"Свет","good_name":"Лампа",)" + attrs},
        {"industrial card: no GTIN, its category",
         {{"cbTovarGtin", SimCardKind()}, {"acGtinBox", ""}},
         R"({"is_sim":1,"moderation":1,"tnved":"8539520009","brand":"Свет","categories":[30545],)"
         R"("good_name":"Лампа",)"
             + attrs},
        {"industrial card without a category",
         {{"cbTovarGtin", SimCardKind()}, {"acGtinBox", ""}, {"cbKategoriya", ""}},
         R"({"is_sim":1,"moderation":1,"tnved":"8539520009","brand":"Свет","good_name":"Лампа",)" + attrs},
        {"set: never a category",
         {{"cbTovarGtin", SetCardKind()}},
         R"({"is_set":1,"gtin":"4601234567893","moderation":1,"tnved":"8539520009","brand":"Свет",)"
         R"("good_name":"Лампа",)"
             + set},
        {"industrial set: both marks, its GTIN and components",
         {{"cbTovarGtin", SimSetCardKind()}},
         R"({"is_sim":1,"is_set":1,"gtin":"4601234567893","moderation":1,"tnved":"8539520009","brand":"Свет",)"
         R"("good_name":"Лампа",)"
             + set},
        {"a kit read from the catalogue keeps its category",
         {{"cbTovarGtin", KitCardKind()}},
         R"({"is_kit":1,"gtin":"4601234567893","moderation":1,"tnved":"8539520009","brand":"Свет",)"
         R"("categories":[30545],"good_name":"Лампа",)"
             + attrs},
        {"an existing card goes by its id whatever its kind",
         {{"cbTovarGtin", SimCardKind()}, {"edGoodId", "777"}},
         R"({"good_id":777,"moderation":1,"good_name":"Лампа",)" + attrs},
    };
    // Handed to every case, so the cases of single cards also show that components are not sent
    // for a kind that is no set.
    const QList<SetComponent> components{{QStringLiteral("4601234567800"), QStringLiteral("2")}};
    for (const Case &c : cases)
        EXPECT_EQ(MarketItem(d, MarketEditor(c.changes), components), c.item) << c.name;
}

// A catalogue card can carry several marks at once, and the order of reading decides which one
// names the kind. readOrder governs CardKindOf and editorKindOrder governs EditorCardKindOf, so
// the two functions can answer differently for the same marketplace card.
TEST(MarketplaceCardKinds, ACardReadFromTheCatalogueTakesItsKindInTheReadersOrder)
{
    CardDescriptor marketplace = MarketCard();
    marketplace.cardKindRules.readOrder = KindOrder::KitTechSimSet;
    marketplace.editorKindOrder = KindOrder::TechSimSet;
    const CardDescriptor engine; // the order every other group reads in
    struct Case {
        bool kit, set, tech, sim;
        const char *marketplaceKind;
        const char *engineKind;
    };
    // With all four marks the marketplace order answers with the kit, the default one with the
    // technical card. The default order passes over the industrial and kit marks: a card with
    // is_sim alone is a plain unit, and one marked kit and set is a set. Only the marketplace
    // order turns is_sim with is_set into "Набор ИМ".
    const Case cases[] = {
        {false, false, false, false, "Единица товара", "Единица товара"},
        {false, false, false, true, "Карточка ИМ", "Единица товара"},
        {false, true, false, true, "Набор ИМ", "Набор"},
        {false, true, false, false, "Набор", "Набор"},
        {false, true, true, true, "Техническая карточка", "Техническая карточка"},
        {true, true, true, true, "Комплект", "Техническая карточка"},
        {true, true, false, false, "Комплект", "Набор"},
    };
    for (const Case &c : cases) {
        NkCardObject card;
        card.isKit = c.kit;
        card.isSet = c.set;
        card.isTechGtin = c.tech;
        card.isSim = c.sim;
        EXPECT_EQ(CardKindOf(marketplace, card), QString::fromUtf8(c.marketplaceKind)) << c.marketplaceKind;
        EXPECT_EQ(CardKindOf(engine, card), QString::fromUtf8(c.engineKind)) << c.engineKind;
        // With the default descriptor the editor must name the same kind as the catalogue reading
        // does.
        EXPECT_EQ(EditorCardKindOf(engine, card), QString::fromUtf8(c.engineKind)) << c.engineKind;
    }
    // Loaded into the editor: a technical card selects no entry, the kit mark is not read.
    struct EditorCase {
        bool kit, set, tech, sim;
        const char *kind;
    };
    // A kit mark alone leaves a unit, and beside the set and industrial marks "Набор ИМ" still
    // comes out. The technical mark wins over the industrial one and gives an empty kind.
    const EditorCase editorCases[] = {
        {false, false, true, true, ""},        {true, false, false, false, "Единица товара"},
        {true, true, false, true, "Набор ИМ"}, {true, false, false, true, "Карточка ИМ"},
        {false, true, false, false, "Набор"},
    };
    for (const EditorCase &c : editorCases) {
        NkCardObject card;
        card.isKit = c.kit;
        card.isSet = c.set;
        card.isTechGtin = c.tech;
        card.isSim = c.sim;
        EXPECT_EQ(EditorCardKindOf(marketplace, card), QString::fromUtf8(c.kind)) << c.kind;
    }
}

TEST(MarketplaceCardKinds, TheReaderTakesTheIndustrialMark)
{
    // Marks come both as true and as the number 1, and both must read as set; is_sim given as
    // false must read as not set.
    const NkCards read = NkReadCards(QStringLiteral(R"({"result":[{"good_id":5,"is_sim":true,"is_set":1},)"
                                                    R"({"good_id":6,"is_sim":false}]})"));
    // Ends the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(read.cards.size(), 2);
    EXPECT_TRUE(read.cards[0].isSim);
    EXPECT_TRUE(read.cards[0].isSet);
    EXPECT_FALSE(read.cards[1].isSim);
}

TEST(MarketplaceFeedConditions, APanelAndTwoBoxesDecideWhatIsSent)
{
    const CardDescriptor d = MarketCard();
    // Returns the attribute ids of the first item in the order sent, so a case checks the order as
    // well as the choice. acOKPD stays filled in each case, which is why 3961 always leads the
    // list.
    const auto ids = [&](const QHash<QString, QString> &changes) {
        QList<int> found;
        const EditorFeed feed = BuildEditorFeed(d, MarketEditor(changes), {}, 0);
        for (const auto &attr : feed.feed.at(0).at("good_attrs"))
            found << attr.at("attr_id").get<int>();
        return found;
    };
    struct Case {
        const char *name;
        QHash<QString, QString> changes;
        QList<int> ids;
    };
    // A blank counts as empty: a unit of one space holds back 24004, and a letter of one space
    // holds back 23300. In that last case 23300 does not go, so it does not suppress 23765 either,
    // and the registration is sent. The refusal box alone sends neither, as both attributes wait
    // for cbNotMandat.
    const QList<Case> cases{
        {"panel open: type and minimum", {}, {3961, 24003, 24004}},
        {"panel collapsed: neither", {{"gbPeremen", ""}}, {3961}},
        {"no characteristic: the type alone", {{"cbVidPX", kMarketNoCharacteristic}}, {3961, 24003}},
        {"a minimum without its unit", {{"cbMinPX", " "}}, {3961, 24003}},
        {"a unit without its minimum", {{"edMinPX", ""}}, {3961, 24003}},
        {"the optional box alone: the registration goes",
         {{"cbNotMandat", "1"}, {"edOtkP", "Письмо 1"}, {"edSGR", "RU.77"}},
         {3961, 24003, 24004, 23765}},
        {"the refusal box alone: nothing of the permits",
         {{"cbNoSert", "1"}, {"edOtkP", "Письмо 1"}, {"edSGR", "RU.77"}},
         {3961, 24003, 24004}},
        {"both boxes: the refusal letter in place of the registration",
         {{"cbNotMandat", "1"}, {"cbNoSert", "1"}, {"edOtkP", "Письмо 1"}, {"edSGR", "RU.77"}},
         {3961, 24003, 24004, 23300}},
        {"both boxes, no letter: the registration goes",
         {{"cbNotMandat", "1"}, {"cbNoSert", "1"}, {"edOtkP", " "}, {"edSGR", "RU.77"}},
         {3961, 24003, 24004, 23765}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(c.changes), c.ids) << c.name;
}

// Sends the same awkward text through the brand, the name, a list value and the letter, then
// parses the dumped body. Escaping and UTF-8 are thus checked by a round trip, not by comparing
// escape sequences.
TEST(MarketplaceFeedConditions, TextsOfEveryKindReadBackFromTheBody)
{
    const CardDescriptor d = MarketCard();
    // Holds quotes, a backslash, a tab, a line break and characters of two, three and four UTF-8
    // bytes; the last one takes a surrogate pair in a QString. It begins with a quote and ends
    // with that character, so trimming leaves it whole.
    const QString odd = QStringLiteral("\"Свет\"\\ 1\t2\r\n3 €ñ😀");
    const EditorFeed feed = BuildEditorFeed(d,
                                            MarketEditor({{"ACcbBrand", odd},
                                                          {"mmNK", odd},
                                                          {"cbVidPX", odd},
                                                          {"cbNotMandat", "1"},
                                                          {"cbNoSert", "1"},
                                                          {"edOtkP", odd}}),
                                            {}, 1);
    const auto parsed = nlohmann::ordered_json::parse(feed.feed.dump());
    const auto text = [](const nlohmann::ordered_json &j) { return QString::fromStdString(j.get<std::string>()); };
    EXPECT_EQ(text(parsed[0]["brand"]), odd.trimmed());
    EXPECT_EQ(text(parsed[0]["good_name"]), odd.trimmed());
    // Index 1 is 24003 and index 3, used below, is 23300. 3961 comes first, and 24004 keeps index
    // 2 because the odd text differs from the no-characteristic entry while the minimum and its
    // unit are filled.
    EXPECT_EQ(text(parsed[0]["good_attrs"][1]["attr_value"]), odd.trimmed());
    EXPECT_EQ(text(parsed[0]["good_attrs"][3]["attr_value"]), odd.trimmed());
    EXPECT_EQ(parsed[0]["good_attrs"][3]["attr_id"], 23300);
}

const QString kMarketOkpdFormat = QStringLiteral("ОКПД должен быть в формате XX.XX.XX.XXX");

// Adds the check steps to the plain card; a missing category is announced before a missing code
// because its step stands first. okpdLength becomes the minLength of the format step: 0 asks for
// the format alone, 12 also for the full length of XX.XX.XX.XXX.
CardDescriptor MarketChecked(int okpdLength)
{
    CardDescriptor d = MarketCard();
    d.editor.check = {
        {.step = CheckStepKind::Required,
         .field = "cbKategoriya",
         .message = QStringLiteral("Вы не выбрали категорию создаваемой карточки"),
         .dropsDown = true},
        {.step = CheckStepKind::Required,
         .field = "edTNVED",
         .message = QStringLiteral("Вы не указали ТН ВЭД создаваемой карточки")},
        {.step = CheckStepKind::MinLength,
         .field = "edTNVED",
         .message = QStringLiteral("ТН ВЭД должен быть 10-и значным"),
         .minLength = 10},
        {.step = CheckStepKind::Required,
         .field = "acOKPD",
         .message = QStringLiteral("Необходимо выбрать/заполнить ОКПД"),
         .exceptKinds = {SetCardKind(), SimSetCardKind()}},
        {.step = CheckStepKind::Okpd2Format,
         .field = "acOKPD",
         .message = kMarketOkpdFormat,
         .minLength = okpdLength,
         .exceptKinds = {SetCardKind(), SimSetCardKind()}},
    };
    return d;
}

TEST(MarketplaceChecks, OkpdFormatAndLengthByForm)
{
    const CardDescriptor byDots = MarketChecked(0);
    const CardDescriptor byLength = MarketChecked(12);
    struct Case {
        const char *okpd;
        bool dotsPass;
        bool lengthPasses;
    };
    const Case cases[] = {
        {"27.40.39.113", true, true},   {" 27.40.39.113 Лампы ", true, true}, {"27.40.39.11", true, false},
        {"27.40.39", false, false},     {"27.40.39.", true, false},           {"2740.39.1130", false, false},
        {"27,40,39,113", false, false}, {"27.40-39.113", false, false},
    };
    for (const Case &c : cases) {
        // Category and code keep their valid defaults, so the earlier steps pass and the outcome
        // rests on acOKPD.
        const EditorValues v = MarketEditor({{"acOKPD", QString::fromUtf8(c.okpd)}});
        const CardCheck dots = CheckCard(byDots, v, true);
        const CardCheck length = CheckCard(byLength, v, true);
        EXPECT_EQ(dots.ask == CardAsk::None, c.dotsPass) << c.okpd;
        EXPECT_EQ(length.ask == CardAsk::None, c.lengthPasses) << c.okpd;
        // One message serves both ways of failing, format and length, and the focus goes to the
        // same box.
        if (length.ask != CardAsk::None) {
            EXPECT_EQ(length.message, kMarketOkpdFormat) << c.okpd;
            EXPECT_EQ(length.focus, QStringLiteral("acOKPD")) << c.okpd;
        }
    }
}

TEST(MarketplaceChecks, StopsAtTheFirstMissingCategoryOrCodeAndSetsSkipTheOkpd)
{
    const CardDescriptor d = MarketChecked(12);
    struct Case {
        const char *name;
        QHash<QString, QString> changes;
        const char *message; // empty: passes
        const char *focus;
    };
    // A code of two spaces counts as missing and stops at the Required step. The nine digits stand
    // between spaces, 11 characters in all, so the length must be counted after trimming. Both
    // sets are in exceptKinds of the two OKPD2 steps, so even "27" passes for them; the industrial
    // card is not, and is stopped.
    const QList<Case> cases{
        {"no category, no code: the category first",
         {{"cbKategoriya", " "}, {"edTNVED", ""}},
         "Вы не выбрали категорию создаваемой карточки",
         "cbKategoriya"},
        {"no code", {{"edTNVED", "  "}}, "Вы не указали ТН ВЭД создаваемой карточки", "edTNVED"},
        {"a code of nine digits", {{"edTNVED", " 853952000 "}}, "ТН ВЭД должен быть 10-и значным", "edTNVED"},
        {"a code of ten digits", {{"edTNVED", "8539520009"}}, "", ""},
        {"a set without OKPD2", {{"cbTovarGtin", SetCardKind()}, {"acOKPD", ""}}, "", ""},
        {"an industrial set with a short one", {{"cbTovarGtin", SimSetCardKind()}, {"acOKPD", "27"}}, "", ""},
        {"an industrial card without one",
         {{"cbTovarGtin", SimCardKind()}, {"acOKPD", ""}},
         "Необходимо выбрать/заполнить ОКПД",
         "acOKPD"},
    };
    for (const Case &c : cases) {
        const CardCheck check = CheckCard(d, MarketEditor(c.changes), true);
        // A case that passes expects both the message and the focus to be empty.
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(check.focus, QString::fromUtf8(c.focus)) << c.name;
    }
    // Without the steps a card with neither passes.
    CardDescriptor lenient = MarketCard();
    EXPECT_EQ(CheckCard(lenient, MarketEditor({{"cbKategoriya", ""}, {"edTNVED", ""}}), true).ask, CardAsk::None);
}

// Adds nothing to ProgramTest; it gives the settings test a suite name of its own.
class MarketplaceSettingsPaths : public ProgramTest
{
};

TEST_F(MarketplaceSettingsPaths, EachPathHasItsOwnDefaultAndTheStopDateIsReadNotWritten)
{
    // The default stop dates below are this day written as 15.03.2026. On another day they would
    // fail for a reason that has nothing to do with the settings, so the test ends here instead.
    ASSERT_EQ(Today(), QDate(2026, 3, 15)); // the pinned clock's
    // Three different defaults, so a result shows where it came from: 2026 for activation, 2020
    // for the settings tab and 2024 for SettingStandard.
    CardSettingKey start{.key = "dateStartGS",
                         .control = "dtpStartGS",
                         .type = SettingType::Date,
                         .defaultValue = QStringLiteral("01.01.2026"),
                         .standardValue = QStringLiteral("01.09.2024"),
                         .tabDefault = QStringLiteral("01.01.2020")};
    const CardSettingKey stop = TabReadStopDateKey();
    // The first member is the INN, which is also the name of the ini section the values are stored
    // under.
    const SettingPlace place{QStringLiteral("7707083893"), QStringLiteral("radio")};
    const SettingPlace noInn{QString(), QStringLiteral("radio")};
    // section is the text placed under the INN's heading. The other members are the dates expected
    // back: the start by activation, the start by the tab and the stop by the tab.
    struct Case {
        const char *name;
        const char *section;
        const char *activationStart;
        const char *tabStart;
        const char *tabStop;
    };
    // A stored date counts only if it reads as day.month.year: 31 February is no date and
    // 2021-05-01 is another notation, so both give way to the path's default, as an empty value
    // does. Spaces around a good date are dropped, and then both paths agree on the start.
    const Case cases[] = {
        {"nothing stored", "", "01.01.2026", "01.01.2020", "15.03.2026"},
        {"empty dates", "dateStartGS= \ndateStopGS=\n", "01.01.2026", "01.01.2020", "15.03.2026"},
        {"dates that do not read", "dateStartGS=31.02.2021\ndateStopGS=2021-05-01\n", "01.01.2026", "01.01.2020",
         "15.03.2026"},
        {"stored dates", "dateStartGS= 15.03.2021 \ndateStopGS=20.04.2022\n", "15.03.2021", "15.03.2021", "20.04.2022"},
    };
    for (const Case &c : cases) {
        // Has to come before TIniFile is created, so that the object reads the text of this case.
        WriteSettings(QStringLiteral("[7707083893]\n") + QString::fromUtf8(c.section));
        TIniFile ini(SettingsFileName());
        EXPECT_EQ(ReadCardSetting(ini, start, place), QString::fromUtf8(c.activationStart)) << c.name;
        EXPECT_EQ(ReadCardSetting(ini, start, place, SettingPath::SettingsTab), QString::fromUtf8(c.tabStart))
            << c.name;
        EXPECT_EQ(ReadCardSetting(ini, stop, place, SettingPath::SettingsTab), QString::fromUtf8(c.tabStop)) << c.name;
        // Activation leaves the stop date as the control shows it; without an INN it is today.
        EXPECT_FALSE(ReadCardSetting(ini, stop, place).has_value()) << c.name;
        EXPECT_EQ(ReadCardSetting(ini, stop, noInn), QStringLiteral("15.03.2026")) << c.name;
        // Without an INN the stored section is not consulted, so the tab's default comes back even
        // in the case that stores a start date.
        EXPECT_EQ(ReadCardSetting(ini, start, noInn, SettingPath::SettingsTab), QStringLiteral("01.01.2020")) << c.name;
    }
    EXPECT_EQ(SettingStandard(start), QStringLiteral("01.09.2024"));
    // The stop date is never written, whatever the tab shows.
    WriteSettings(QStringLiteral("[7707083893]\ndateStopGS=20.04.2022\n"));
    {
        // Lives in a block of its own, so it is gone before the file is opened again and the
        // checks below go through a new object.
        TIniFile ini(SettingsFileName());
        WriteCardSetting(ini, stop, place, QStringLiteral("01.01.2030"));
        // The start date goes through the same call and is written, which shows that the stop date
        // is held back by its key and not by a failing write.
        WriteCardSetting(ini, start, place, QStringLiteral("02.02.2022"));
    }
    TIniFile ini(SettingsFileName());
    // Read straight from the section, past ReadCardSetting, so that no setting's default can stand
    // in for a missing value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("7707083893"), QStringLiteral("dateStopGS"), QString()),
              QStringLiteral("20.04.2022"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("7707083893"), QStringLiteral("dateStartGS"), QString()),
              QStringLiteral("02.02.2022"));
}

TEST(MarketplaceColumns, CorrectingWritesACategorysColumnsOnlyForItsCategories)
{
    CardDescriptor d = MarketCard();
    const QStringList withProperties{QStringLiteral("Ноутбуки"), QStringLiteral("Смартфоны")};
    // The second column is tied to the category: when a row is corrected, its cell takes the
    // editor's text only if cbKategoriya holds one of the two listed names. Adding a row does not
    // look at that condition.
    d.columns = {
        {.title = QStringLiteral("Категория"), .sourceField = "cbKategoriya"},
        {.title = QStringLiteral("Размер экрана, дюйм"),
         .sourceField = "edDisplay",
         .correctWhenField = "cbKategoriya",
         .correctWhenOneOf = withProperties},
    };
    d.tableWidth = 2;
    // The row as it stood before. Its 15.6 differs from each expected cell, so an old value left
    // in place would be noticed.
    const QStringList before{QStringLiteral("Ноутбуки"), QStringLiteral("15.6")};
    struct Case {
        const char *name;
        const char *category;
        const char *display;
        RowWrite how;
        const char *written;
    };
    // The padded " Смартфоны " must still match its list entry. "2.4" is given twice for a
    // category outside the list: added, it is written; corrected, the cell becomes empty and does
    // not fall back to 15.6. An empty text for a listed category also replaces the old value.
    const Case cases[] = {
        {"added for any category", "Мобильные телефоны", "2.4", RowWrite::Add, "2.4"},
        {"corrected for its category", " Смартфоны ", "6.1", RowWrite::Correct, "6.1"},
        {"corrected empty for its category", "Ноутбуки", "", RowWrite::Correct, ""},
        {"emptied for another category", "Мобильные телефоны", "2.4", RowWrite::Correct, ""},
    };
    for (const Case &c : cases) {
        const EditorValues values{{"cbKategoriya", QString::fromUtf8(c.category)},
                                  {"edDisplay", QString::fromUtf8(c.display)}};
        const CardRow row = RowFromFields(d, values, c.how, before);
        // Cell 1 is the screen size, the second of the two columns.
        EXPECT_EQ(row.cells.value(1), QString::fromUtf8(c.written)) << c.name;
    }
}

} // namespace
