// The engine's rules that follow the card's code, over descriptors of their own as the
// protective-clothing and fur forms have them: headings that are texts and the codes that
// find them, the tnved cut to its group for some codes, attributes of a fixed value sent for
// some codes or unless the code is one of a set, the presets a code writes, the sets table's
// one grouping rule and the editor's set item, the listed drafts matched by "contains" and
// the garment names.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_table_rules.h"
#include "catalogue/core/set_rules.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

// The rules name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace {

using CodedJson = nlohmann::ordered_json;

const QString kCodedGloves =
    QStringLiteral("Рукавицы, перчатки производственные и профессиональные в том числе огнестойкие");
const QString kCodedBelts = QStringLiteral(
    "Пояса, ремни, портупеи и патронташи, и прочие принадлежности к одежде из натуральной или композиционной кожи");

// The protective-clothing heading list: seven numbered groups, then the two texts.
QStringList CodedHeadingEntries()
{
    return {QStringLiteral("6103: Мужская (трикотаж) одежда производственная и профессиональная"),
            QStringLiteral("6104: Женская (трикотаж) одежда производственная и профессиональная"),
            QStringLiteral("6203: Мужская одежда производственная и профессиональная"),
            QStringLiteral("6204: Женская одежда производственная и профессиональная"),
            QStringLiteral("6211: Прочая одежда производственная и профессиональная"),
            QStringLiteral("6307: Жилеты и пояса спасательные новые"),
            QStringLiteral("6506: Защитные головные уборы"),
            kCodedGloves,
            kCodedBelts};
}

HeadingRules CodedHeadingRules(bool glovesTakeTheRest)
{
    HeadingRules r;
    r.textHeadings = {
        {.entry = kCodedGloves,
         .heading = 7,
         .codes = {QStringLiteral("6116"), QStringLiteral("6216"), QStringLiteral("3926200000"),
                   QStringLiteral("4015120001"), QStringLiteral("4015120009"), QStringLiteral("4015190000"),
                   QStringLiteral("4203210000"), QStringLiteral("4203291000"), QStringLiteral("4203299000")},
         .otherCodes = glovesTakeTheRest},
        {.entry = kCodedBelts, .heading = 8, .codes = {QStringLiteral("4203300000"), QStringLiteral("4203400000")}},
    };
    return r;
}

} // namespace

// A text heading has the number the rules give it; a numbered one its four digits; an entry
// that begins like a text heading but isn't it whole is no heading.
TEST(CardCodedHeadings, EntriesReadAsTheirHeadings)
{
    const HeadingRules r = CodedHeadingRules(false);
    const QStringList entries = CodedHeadingEntries();
    EXPECT_EQ(HeadingOf(r, entries[0]), 6103);
    EXPECT_EQ(HeadingOf(r, entries[6]), 6506);
    EXPECT_EQ(HeadingOf(r, kCodedGloves), 7);
    EXPECT_EQ(HeadingOf(r, kCodedBelts), 8);
    EXPECT_EQ(HeadingOf(r, kCodedGloves.left(20)), 0);
    EXPECT_EQ(HeadingOf(r, QString()), 0);
    // Without text headings an entry reads as before.
    EXPECT_EQ(HeadingOf(HeadingRules(), kCodedGloves), 0);
    EXPECT_EQ(HeadingOf(HeadingRules(), entries[2]), 6203);
}

// The heading entry of a code: the text heading whose codes hold it (a group's four digits or
// a whole code), else the entry of its four digits, else the heading of the other codes.
TEST(CardCodedHeadings, ACodeFindsItsEntry)
{
    const QStringList entries = CodedHeadingEntries();
    const struct {
        const char *code;
        int restless; // the entry without a heading of the other codes
        int rest;     // with the gloves taking the other codes
    } cases[] = {
        {"6103101000", 0, 0},
        {"6204110000: Костюмы женские", 3, 3},
        {"6307200000", 5, 5},
        {"6506108000", 6, 6},
        {"6116102000", 7, 7},
        {"6216000000", 7, 7},
        {"4015120001", 7, 7},
        {"3926200000", 7, 7},
        {"4203210000", 7, 7},
        {"4203300000", 8, 8},
        {"4203400000: Пояса", 8, 8},
        // A code of no entry's group: none, or the gloves when they take the rest.
        {"4203100000", -1, 7},
        {"9999999999", -1, 7},
        {"6101", -1, 7},
        {"", -1, -1},
        {"   ", -1, -1},
    };
    for (const auto &c : cases) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(EntryOfCode(CodedHeadingRules(false), entries, code), c.restless) << c.code;
        EXPECT_EQ(EntryOfCode(CodedHeadingRules(true), entries, code), c.rest) << c.code;
    }
    // "4015" alone, the glove row's group cell, is a group of the gloves too.
    EXPECT_EQ(HeadingOfCode(CodedHeadingRules(false), entries, QStringLiteral("4015")), 0);
    EXPECT_EQ(HeadingOfCode(CodedHeadingRules(false), entries, QStringLiteral("6216")), 7);
}

namespace {

// The table's columns and its feed as the protective-clothing form reads them, and the
// editor's feed over its controls: tnved cut to four for four groups, 3961 fixed for them, 24346
// "ДА" unless the code is one of seven.
const QStringList kCodedNoSignCodes{QStringLiteral("6307200000"), QStringLiteral("4203300000"),
                                    QStringLiteral("4203400000"), QStringLiteral("4015120001"),
                                    QStringLiteral("4015120009"), QStringLiteral("6506101000"),
                                    QStringLiteral("6506108000")};
const QStringList kCodedCutGroups{QStringLiteral("6103"), QStringLiteral("6104"), QStringLiteral("6203"),
                                  QStringLiteral("6204")};

QList<FeedAttrRule> CodedAttrs(const QString &code)
{
    return {
        {.attrId = 13933, .source = code, .firstChars = 10},
        {.attrId = 24346,
         .conditions = {{.test = FeedTest::CodeNotIn, .source = code, .codes = kCodedNoSignCodes}},
         .fixedValue = QStringLiteral("ДА")},
        {.attrId = 3961,
         .conditions = {{.test = FeedTest::CodeIn, .source = code, .codes = kCodedCutGroups}},
         .fixedValue = QStringLiteral("14.12.30.190")},
    };
}

CardDescriptor CodedFeedCard()
{
    CardDescriptor d;
    d.caption = QStringLiteral("ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ");
    d.columns = {
        {.title = QStringLiteral("Код ТНВЭД")},
        {.title = QStringLiteral("Наименование товара")},
        {.title = QStringLiteral("ТН ВЭД 10")},
        {.title = QStringLiteral("ГТИН")},
    };
    const QList<FeedMember> head{FeedMember::Gtin, FeedMember::Moderation, FeedMember::Tnved, FeedMember::GoodName};

    FeedRules &t = d.tableFeed;
    t.groupSource = QStringLiteral("Код ТНВЭД");
    t.groupChars = 4;
    t.everyGroupTenDigits = true;
    t.tnved10Source = QStringLiteral("ТН ВЭД 10");
    t.gtinSource = QStringLiteral("ГТИН");
    t.nameSource = QStringLiteral("Наименование товара");
    t.cutTnvedCodes = kCodedCutGroups;
    t.heads = {{.members = head}};
    t.attrs = CodedAttrs(t.tnved10Source);

    FeedRules &e = d.editorFeed;
    e.groupSource = QStringLiteral("edTNVED");
    e.groupChars = 4;
    e.everyGroupTenDigits = true;
    e.tnved10Source = QStringLiteral("edTNVED");
    e.gtinSource = QStringLiteral("acGtinBox");
    e.nameSource = QStringLiteral("mmNK");
    e.cutTnvedCodes = kCodedCutGroups;
    e.heads = {{.members = head}};
    e.attrs = CodedAttrs(e.tnved10Source);
    return d;
}

CodedJson CodedItem(const char *tnved, const char *code, QList<CodedJson> attrs)
{
    CodedJson item{{"gtin", "4600000000107"}, {"moderation", 1}, {"tnved", tnved}, {"good_name", "Костюм"}};
    CodedJson list = CodedJson::array({CodedJson{{"attr_id", 13933}, {"attr_value", code}}});
    for (CodedJson &a : attrs)
        list.push_back(std::move(a));
    item["good_attrs"] = std::move(list);
    return item;
}

const CodedJson kCodedSign{{"attr_id", 24346}, {"attr_value", "ДА"}};
const CodedJson kCodedOkpd{{"attr_id", 3961}, {"attr_value", "14.12.30.190"}};

} // namespace

// One card per rule, the table's row and the editor's card alike.
TEST(CardCodedFeeds, TnvedCutAndFixedValuesFollowTheCode)
{
    const CardDescriptor d = CodedFeedCard();
    const struct {
        const char *code;
        CodedJson item;
    } cases[] = {
        // Cut to its group, with the fixed code of the group and the sign.
        {"6203110000", CodedItem("6203", "6203110000", {kCodedSign, kCodedOkpd})},
        {"6104130000", CodedItem("6104", "6104130000", {kCodedSign, kCodedOkpd})},
        // Whole, neither fixed value: a code of the seven.
        {"6506101000", CodedItem("6506101000", "6506101000", {})},
        {"4015120001", CodedItem("4015120001", "4015120001", {})},
        // Whole, the sign only.
        {"6211321000", CodedItem("6211321000", "6211321000", {kCodedSign})},
        {"6116102000", CodedItem("6116102000", "6116102000", {kCodedSign})},
        // Whole and without the sign.
        {"6307200000", CodedItem("6307200000", "6307200000", {})},
        // A prefix of a listed code is not that code: it gets the sign.
        {"4203300001", CodedItem("4203300001", "4203300001", {kCodedSign})},
    };
    for (const auto &c : cases) {
        const QString code = QString::fromUtf8(c.code);
        StringTable table(4, 2);
        table.SetRows(0, {QStringLiteral("Код ТНВЭД"), QStringLiteral("Наименование товара"),
                          QStringLiteral("ТН ВЭД 10"), QStringLiteral("ГТИН")});
        table.SetRows(1, {code.left(4), QStringLiteral("Костюм"), code, QStringLiteral("4600000000107")});
        const TableFeed rows = BuildTableFeed(d, table, 1);
        EXPECT_TRUE(rows.refusal.isEmpty()) << c.code;
        EXPECT_EQ(rows.feed, CodedJson::array({c.item})) << c.code << "\n" << rows.feed.dump();

        const QHash<QString, QString> editor{{QStringLiteral("edTNVED"), code + QStringLiteral(": Описание кода")},
                                             {QStringLiteral("mmNK"), QStringLiteral("Костюм")},
                                             {QStringLiteral("acGtinBox"), QStringLiteral("4600000000107")}};
        const EditorFeed one = BuildEditorFeed(d, editor, {}, 1);
        EXPECT_TRUE(one.refusal.isEmpty()) << c.code;
        EXPECT_EQ(one.feed, CodedJson::array({c.item})) << c.code << "\n" << one.feed.dump();
    }
}

// Without the cut codes the group rules decide as before; a fixed value needs no source and
// ignores the one it has.
TEST(CardCodedFeeds, DefaultsKeepTheTenDigitsAndTheSourcesValue)
{
    CardDescriptor d = CodedFeedCard();
    d.editorFeed.cutTnvedCodes.clear();
    d.editorFeed.attrs = {{.attrId = 36, .source = QStringLiteral("ACcbColor")},
                          {.attrId = 24346, .source = QStringLiteral("ACcbColor"), .fixedValue = QStringLiteral("ДА")}};
    const QHash<QString, QString> editor{{QStringLiteral("edTNVED"), QStringLiteral("6203110000")},
                                         {QStringLiteral("ACcbColor"), QStringLiteral("СИНИЙ")}};
    const EditorFeed one = BuildEditorFeed(d, editor, {}, 0);
    ASSERT_EQ(one.feed.size(), 1u);
    EXPECT_EQ(one.feed[0]["tnved"], "6203110000");
    EXPECT_EQ(one.feed[0]["good_attrs"],
              CodedJson::parse(R"([{"attr_id":36,"attr_value":"СИНИЙ"},{"attr_id":24346,"attr_value":"ДА"}])"));
    // Four characters when the cut asks for them, any other number as it asks.
    d.editorFeed.cutTnvedCodes = {QStringLiteral("62")};
    d.editorFeed.cutTnvedChars = 6;
    EXPECT_EQ(BuildEditorFeed(d, editor, {}, 0).feed[0]["tnved"], "620311");
}

// The presets of a code: those whose codes hold it, those of every code, and the rest's only
// when no preset names it; an empty code presets nothing.
TEST(CardCodedPresets, ACodeWritesItsPresets)
{
    const QList<CodePreset> presets{
        {.codes = {QStringLiteral("4303109010")}, .values = {{.control = "ACcbVid", .text = QStringLiteral("НОРКА")}}},
        {.codes = {QStringLiteral("4303109060")},
         .values = {{.control = "ACcbVid", .text = QStringLiteral("ОВЧИНА (ЛЮБЫХ ПОРОД)")}}},
        {.otherCodes = true, .values = {{.control = "ACcbVid", .text = QStringLiteral("АНТИЛОПА")}}},
        {.values = {{.control = "cbVidTovar", .text = QStringLiteral("ШУБА")}}},
    };
    auto texts = [&](const QString &code) {
        QStringList out;
        for (const FieldValue &v : CodePresetValues(presets, code))
            out << QString::fromLatin1(v.control) + QLatin1Char('=') + v.text;
        return out;
    };
    EXPECT_EQ(texts(QStringLiteral("4303109010: Предметы одежды из норки")),
              (QStringList{QStringLiteral("ACcbVid=НОРКА"), QStringLiteral("cbVidTovar=ШУБА")}));
    EXPECT_EQ(texts(QStringLiteral("4303109060")),
              (QStringList{QStringLiteral("ACcbVid=ОВЧИНА (ЛЮБЫХ ПОРОД)"), QStringLiteral("cbVidTovar=ШУБА")}));
    EXPECT_EQ(texts(QStringLiteral("4303109080")),
              (QStringList{QStringLiteral("ACcbVid=АНТИЛОПА"), QStringLiteral("cbVidTovar=ШУБА")}));
    // A code being typed is any other code.
    EXPECT_EQ(texts(QStringLiteral("430")),
              (QStringList{QStringLiteral("ACcbVid=АНТИЛОПА"), QStringLiteral("cbVidTovar=ШУБА")}));
    EXPECT_TRUE(texts(QString()).isEmpty());
    EXPECT_TRUE(texts(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(CodePresetValues({}, QStringLiteral("4303109010")).isEmpty());
}

namespace {

// The sets table of the protective-clothing and fur forms.
CardDescriptor CodedSetsCard(int groupId)
{
    CardDescriptor d;
    d.setColumns = {QStringLiteral("ГТИН набора"),        QStringLiteral("Название набора"),
                    QStringLiteral("Товарный знак"),      QStringLiteral("ТН ВЭД"),
                    QStringLiteral("Состав набора"),      QStringLiteral("ГТИН в составе набора"),
                    QStringLiteral("Количество в наборе")};
    d.catalogueGroupId = groupId;
    d.sets.tnvedChars = 10;
    d.sets.dropLeadingZero = true;
    d.sets.gtinNeedsName = true;
    return d;
}

StringTable CodedSets(const QList<QStringList> &rows)
{
    StringTable table(7, int(rows.size()) + 1);
    table.SetRows(0, CodedSetsCard(1).setColumns);
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r + 1, rows[r]);
    return table;
}

const QString kCodedSetA = QStringLiteral("4600000000107");
const QString kCodedSetB = QStringLiteral("4600000000206");
const QString kCodedPartA = QStringLiteral("4600000000305");
const QString kCodedPartB = QStringLiteral("4600000000404");

} // namespace

// The check and the feed group the rows alike: a set GTIN without a name is refused with its
// row, whatever stands around it; a named set without a GTIN is still asked for.
TEST(CardCodedSets, ASetGtinWithoutANameIsRefusedWithItsRow)
{
    const CardDescriptor d = CodedSetsCard(49);
    const struct {
        const char *name;
        QList<QStringList> rows;
        int row; // the refused row; 0 none
    } cases[] = {
        {"a second set without its name",
         {{kCodedSetA, "Набор", "Знак", "6203110000", "", kCodedPartA, "2"},
          {kCodedSetB, "", "", "", "", kCodedPartB, "3"}},
         2},
        {"blanks are no name", {{kCodedSetA, "  ", "Знак", "6203110000", "", kCodedPartA, "2"}}, 1},
        {"the first of two sets",
         {{kCodedSetA, "", "Знак", "6203110000", "", kCodedPartA, "2"},
          {kCodedSetB, "Набор", "Знак", "6203110000", "", kCodedPartB, "1"}},
         1},
        {"two sets over three rows",
         {{kCodedSetA, "Набор", "Знак", "6203110000", "", kCodedPartA, "2"},
          {"", "", "", "", "", kCodedPartB, "3"},
          {kCodedSetB, "Другой", "Знак", "6204110000", "", kCodedPartA, "1"}},
         0},
    };
    for (const auto &c : cases) {
        StringTable table = CodedSets(c.rows);
        const SetCheck problem = CheckSetRows(d, table);
        if (c.row == 0) {
            EXPECT_FALSE(problem) << c.name << ": " << problem->message.toStdString();
            continue;
        }
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(problem->message, QStringLiteral("В строке %1 указан ГТИН набора, но не указано название набора\r\n"
                                                   "Укажите его в колонке \"Название набора\"")
                                        .arg(c.row))
            << c.name;
        EXPECT_EQ(problem->row, c.row) << c.name;
        EXPECT_EQ(problem->col, 1) << c.name;
        EXPECT_EQ(problem->kind, SetProblem::Kind::Error) << c.name;
    }
    // Without the rule the check passes such a row on to the components, as it always did.
    CardDescriptor loose = d;
    loose.sets.gtinNeedsName = false;
    StringTable table = CodedSets({{kCodedSetA, "Набор", "Знак", "6203110000", "", kCodedPartA, "2"},
                                   {kCodedSetB, "", "", "", "", kCodedPartB, "3"}});
    EXPECT_FALSE(CheckSetRows(loose, table));
}

// The sets feed of a checked table: two sets over three rows, the counts summed, the group's
// id, the composition only when filled.
TEST(CardCodedSets, TwoSetsOverThreeRowsGoAsTwoItems)
{
    for (int group : {1, 49}) {
        const CardDescriptor d = CodedSetsCard(group);
        StringTable table =
            CodedSets({{kCodedSetA, "Набор \"Зима\"", "Знак", "6203110000", "Куртка; брюки", kCodedPartA, "2"},
                       {"", "", "", "", "", QStringLiteral("0") + kCodedPartB, "3"},
                       {kCodedSetB, "Другой", "Знак", "6204110000", "", kCodedPartA, "1"}});
        ASSERT_FALSE(CheckSetRows(d, table));
        ASSERT_FALSE(CheckSetGtins(d, table));
        const CodedJson feed = BuildSetsFeed(d, table, 1);
        const CodedJson groupAttr{{"attr_id", 23768}, {"attr_value", group}};
        const CodedJson expected = CodedJson::array({
            CodedJson{
                {"is_set", 1},
                {"gtin", kCodedSetA.toStdString()},
                {"moderation", 1},
                {"tnved", "6203110000"},
                {"brand", "Знак"},
                {"good_name", "Набор \"Зима\""},
                {"set_gtins", CodedJson::array({CodedJson{{"quantity", 2}, {"gtin", kCodedPartA.toStdString()}},
                                                CodedJson{{"quantity", 3}, {"gtin", kCodedPartB.toStdString()}}})},
                {"good_attrs", CodedJson::array({CodedJson{{"attr_id", 16271}, {"attr_value", "Куртка; брюки"}},
                                                 groupAttr, CodedJson{{"attr_id", 23821}, {"attr_value", "5"}}})}},
            CodedJson{
                {"is_set", 1},
                {"gtin", kCodedSetB.toStdString()},
                {"moderation", 1},
                {"tnved", "6204110000"},
                {"brand", "Знак"},
                {"good_name", "Другой"},
                {"set_gtins", CodedJson::array({CodedJson{{"quantity", 1}, {"gtin", kCodedPartA.toStdString()}}})},
                {"good_attrs", CodedJson::array({groupAttr, CodedJson{{"attr_id", 23821}, {"attr_value", "1"}}})}},
        });
        EXPECT_EQ(feed, expected) << group << "\n" << feed.dump();
    }
}

namespace {

CardDescriptor CodedSetEditorCard()
{
    CardDescriptor d = CodedSetsCard(49);
    d.sets.bareSetAttrs = true;
    FeedRules &e = d.editorFeed;
    e.kindSource = QStringLiteral("cbTovarGtin");
    e.gtinSource = QStringLiteral("acGtinBox");
    e.nameSource = QStringLiteral("mmNK");
    e.groupSource = QStringLiteral("edTNVED");
    e.groupChars = 4;
    e.everyGroupTenDigits = true;
    e.tnved10Source = QStringLiteral("edTNVED");
    e.setKind = QStringLiteral("Набор");
    e.heads = {{.kind = QStringLiteral("Набор"),
                .members = {FeedMember::IsSet, FeedMember::Gtin, FeedMember::Moderation, FeedMember::Tnved,
                            FeedMember::GoodName}}};
    return d;
}

} // namespace

// The editor's set: its components when some row has both a GTIN and a count, else its
// composition and unit count after the group's id (each only when filled).
TEST(CardCodedSets, TheEditorsSetIsComponentsOrItsComposition)
{
    const CardDescriptor d = CodedSetEditorCard();
    const QHash<QString, QString> editor{{QStringLiteral("cbTovarGtin"), QStringLiteral("Набор")},
                                         {QStringLiteral("acGtinBox"), kCodedSetA},
                                         {QStringLiteral("mmNK"), QStringLiteral("Набор")},
                                         {QStringLiteral("edTNVED"), QStringLiteral("4303109010")},
                                         {QString::fromLatin1(kSetCompositionMemo), QStringLiteral(" Шуба (1 шт.) ")},
                                         {QString::fromLatin1(kSetUnitCount), QStringLiteral("2")}};
    const CodedJson group{{"attr_id", 23768}, {"attr_value", 49}};
    const struct {
        const char *name;
        QList<SetComponent> set;
        CodedJson gtins; // null: no "set_gtins"
        CodedJson attrs;
    } cases[] = {
        {"two components",
         {{kCodedPartA, "2"}, {kCodedPartB, "3"}},
         CodedJson::array({CodedJson{{"quantity", 2}, {"gtin", kCodedPartA.toStdString()}},
                           CodedJson{{"quantity", 3}, {"gtin", kCodedPartB.toStdString()}}}),
         CodedJson::array({group})},
        {"a row without its count is no component",
         {{kCodedPartA, "2"}, {kCodedPartB, ""}},
         CodedJson::array({CodedJson{{"quantity", 2}, {"gtin", kCodedPartA.toStdString()}}}),
         CodedJson::array({group})},
        {"no complete row",
         {{kCodedPartA, ""}, {"", "3"}},
         nullptr,
         CodedJson::array({group, CodedJson{{"attr_id", 16271}, {"attr_value", "Шуба (1 шт.)"}},
                           CodedJson{{"attr_id", 23821}, {"attr_value", "2"}}})},
        {"no rows",
         {},
         nullptr,
         CodedJson::array({group, CodedJson{{"attr_id", 16271}, {"attr_value", "Шуба (1 шт.)"}},
                           CodedJson{{"attr_id", 23821}, {"attr_value", "2"}}})},
    };
    for (const auto &c : cases) {
        const EditorFeed one = BuildEditorFeed(d, editor, c.set, 0);
        ASSERT_TRUE(one.refusal.isEmpty()) << c.name;
        ASSERT_EQ(one.feed.size(), 1u) << c.name;
        const CodedJson &item = one.feed[0];
        EXPECT_EQ(item.contains("set_gtins"), !c.gtins.is_null()) << c.name;
        if (!c.gtins.is_null()) {
            EXPECT_EQ(item["set_gtins"], c.gtins) << c.name;
        }
        EXPECT_EQ(item["good_attrs"], c.attrs) << c.name << "\n" << item.dump();
    }
    // An empty composition and count leave only the group's id.
    QHash<QString, QString> bare = editor;
    bare.insert(QString::fromLatin1(kSetCompositionMemo), QStringLiteral("  "));
    bare.insert(QString::fromLatin1(kSetUnitCount), QString());
    EXPECT_EQ(BuildEditorFeed(d, bare, {}, 0).feed[0]["good_attrs"], CodedJson::array({group}));
}

// The listed cards' status filter and the sign and moderation panels find a status within a
// joined one ("Черновик, Требует изменений"), which takes no colour of its own.
TEST(CardCodedStatuses, DraftsAreFoundWithinAJoinedStatus)
{
    StringTable list(9, 4);
    list.SetRows(0, {"№", "ГТИН", "Наименование", "Товарный знак", "Статус", "Детальный статус", "Id", "Дата", "Вид"});
    list.SetRows(1, {"1", "4600000000107", "Шуба", "Знак", "Черновик", "Черновик, Требует изменений", "11", "", ""});
    list.SetRows(2, {"2", "4600000000206", "Жилет", "Знак", "Опубликована", "Опубликована", "12", "", ""});
    list.SetRows(3, {"3", "4600000000305", "Куртка", "Знак", "В архиве", "Черновик", "13", "", ""});
    const struct {
        const char *status;
        QStringList ids;
    } cases[] = {
        {"Черновик", {"11", "13"}},
        {"Требует изменений", {"11"}},
        {"Опубликована", {"12"}},
        {"Ожидает подписания", {}},
    };
    for (const auto &c : cases) {
        const StringTable shown = FilterListedCards(list, list, QString::fromUtf8(c.status));
        QStringList ids;
        for (int row = 1; row < shown.RowCount(); ++row) {
            ids << shown.Cells(6, row);
            EXPECT_EQ(shown.Cells(0, row), QString::number(row)) << c.status;
        }
        EXPECT_EQ(ids, c.ids) << c.status;
    }
    // The moderation panel for the joined draft; an archived draft alone offers nothing.
    EXPECT_TRUE(BulkActionsOf(list).moderateAll);
    EXPECT_FALSE(BulkActionsOf(list).signAll);
    list.SetCells(5, 1, QStringLiteral("Опубликована, Ожидает подписания"));
    EXPECT_FALSE(BulkActionsOf(list).moderateAll);
    EXPECT_TRUE(BulkActionsOf(list).signAll);
    EXPECT_EQ(StatusLookOf(QStringLiteral("Черновик, Требует изменений")), CardStatusLook::Plain);
    EXPECT_EQ(StatusLookOf(QStringLiteral("Черновик")), CardStatusLook::Draft);
}

namespace {

// The fur name's pieces over the garment grammar.
NameRule CodedFurName()
{
    const auto lower = NameCase::Lower;
    return GarmentName({
        {.part = NamePart::Base, .field = "cbVidTovar"},
        {.part = NamePart::Gender, .flag = "cbZPol", .field = "cbPol"},
        {.part = NamePart::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbMex", .field = "ACcbVid", .prefix = QStringLiteral(", "), .textCase = lower},
        {.flag = "cbColor", .field = "ACcbColor", .prefix = QStringLiteral(", цвет "), .textCase = lower},
        {.flag = "cbRazmer", .field = "ACcbSize", .prefix = QStringLiteral(", размер ")},
        {.flag = "cbMaterial", .field = "mmSostav", .prefix = QStringLiteral(", состав: "), .textCase = lower},
        {.flag = "cbArt",
         .field = "cbArtikul",
         .prefix = QStringLiteral(", "),
         .textCase = lower,
         .field2 = "edArtikul",
         .between = QStringLiteral(" ")},
        {.part = NamePart::Country, .flag = "cbCountry", .field = "ACcbCountry", .prefix = QStringLiteral(", ")},
    });
}

} // namespace

// The garment's gender ending follows the last letter of its first word; the default flags
// (gender, brand, colour, size, article) give the fur form's first name.
TEST(CardCodedNames, GarmentNamesDeclineByTheFirstWord)
{
    const NameRule rule = CodedFurName();
    const struct {
        const char *garment;
        int gender; // the entry of "ЖЕНСКИЙ", "МУЖСКОЙ", "БЕЗ УКАЗАНИЯ ПОЛА", "УНИВЕРСАЛЬНЫЙ (УНИСЕКС)"
        const char *name;
    } cases[] = {
        {"ПОЛУШУБОК", 0, "Полушубок женский, цвет черный, размер 48, артикул A1"},
        {"ДУБЛЕНКА", 1, "Дубленка мужская, цвет черный, размер 48, артикул A1"},
        {"ЖАКЕТ", 3, "Жакет унисекс, цвет черный, размер 48, артикул A1"},
        {"ШУБА", 2, "Шуба, цвет черный, размер 48, артикул A1"},
        {"ШУБА", -1, "Шуба, цвет черный, размер 48, артикул A1"},
        {"ПАЛЬТО", 0, "Пальто женское, цвет черный, размер 48, артикул A1"},
        {"БРЮКИ ДОМАШНИЕ", 1, "Брюки домашние мужские, цвет черный, размер 48, артикул A1"},
        {"ЖИЛЕТ", 1, "Жилет мужской, цвет черный, размер 48, артикул A1"},
        {"", 0, ""},
    };
    for (const auto &c : cases) {
        NameInputs in;
        in.texts = {{"cbVidTovar", QString::fromUtf8(c.garment)},
                    {"ACcbBrand", QStringLiteral("Без товарного знака")},
                    {"ACcbVid", QStringLiteral("НОРКА")},
                    {"ACcbColor", QStringLiteral("ЧЕРНЫЙ")},
                    {"ACcbSize", QStringLiteral("48")},
                    {"mmSostav", QStringLiteral("Натуральный мех")},
                    {"cbArtikul", QStringLiteral("Артикул")},
                    {"edArtikul", QStringLiteral("A1")},
                    {"ACcbCountry", QStringLiteral("643: РОССИЯ (RU|RUS)")}};
        in.entries = {{"cbPol", c.gender}};
        in.flags = {"cbZPol", "cbBrand", "cbColor", "cbRazmer", "cbArt"};
        EXPECT_EQ(BuildName(rule, in), QString::fromUtf8(c.name)) << c.garment;
    }
    // The fur, a brand, the composition and the country when their flags are ticked.
    NameInputs all;
    all.texts = {{"cbVidTovar", QStringLiteral("ШУБКА")},
                 {"ACcbBrand", QStringLiteral("Мех \"Север\"")},
                 {"ACcbVid", QStringLiteral("ОВЧИНА (ЛЮБЫХ ПОРОД)")},
                 {"ACcbColor", QStringLiteral("БЕЛЫЙ")},
                 {"ACcbSize", QStringLiteral("44")},
                 {"mmSostav", QStringLiteral("Натуральный мех")},
                 {"cbArtikul", QStringLiteral("Модель")},
                 {"edArtikul", QStringLiteral("M-2")},
                 {"ACcbCountry", QStringLiteral("663: СЕН-МАРТЕН (французская часть) (MF|MAF)")}};
    all.entries = {{"cbPol", 0}};
    all.flags = {"cbZPol", "cbBrand", "cbMex", "cbColor", "cbRazmer", "cbMaterial", "cbArt", "cbCountry"};
    EXPECT_EQ(BuildName(rule, all), QStringLiteral("Шубка женская Мех \"Север\", овчина (любых пород), цвет белый, "
                                                   "размер 44, состав: натуральный мех, модель M-2, Сен-мартен"));
}
