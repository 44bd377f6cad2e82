// What a group's services to the main and national-system windows need beyond the cosmetics
// form's: the code-table fill of a form that serves every caption of its product group, an
// attribute whose place takes only a card's first occurrence, the archived detailed status,
// and GTIN records kept by the catalogue's group id and the TN VED codes, with the status text
// and the kinds in the group's order.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/core/group_services.h"
#include "core/product_groups.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace CatalogueFake;

namespace {

QString ReachFillReply(const QList<Card> &cards)
{
    return QString::fromUtf8(CardsReply(cards).body);
}

// An article place that takes only the card's first 13914, its kind beside it.
nk::CodeFillRules ReachArticleFill()
{
    nk::CodeFillRules r;
    r.fills = true;
    nk::FillAttrColumn kind;
    kind.attrId = 12;
    kind.valueCol = 3;
    nk::FillAttrColumn article;
    article.attrId = 13914;
    article.valueCol = 4;
    article.typeCol = 5;
    article.typeTitle = QStringLiteral("Тип");
    article.firstOfCard = true;
    r.attrs = {kind, article};
    return r;
}

} // namespace

// The first article of a card takes its place; a further one of the same card goes to the
// free columns, found again there by its id for the next card; without the mark the last wins.
TEST(CodeFillReach, OnlyTheCardsFirstAttributeTakesAFirstOfCardPlace)
{
    const QString gtinA = QStringLiteral("4600000000107"), gtinB = QStringLiteral("4600000000114");
    const QList<Card> cards{
        CardOf(gtinA, U("Платье"),
               {Attr{U("Вид"), U("ПЛАТЬЕ"), QString(), 12}, Attr{U("Модель / артикул"), U("M-1"), U("Модель"), 13914},
                Attr{U("Модель / артикул"), U("A-2"), U("Артикул"), 13914}}),
        CardOf(gtinB, U("Юбка"),
               {Attr{U("Модель / артикул"), U("M-3"), U("Модель"), 13914},
                Attr{U("Модель / артикул"), U("A-4"), U("Артикул"), 13914}}),
    };
    const nk::CodeFillRules rules = ReachArticleFill();
    StringTable work = nk::CodeFillWorkTable(rules, {gtinA, gtinB});
    EXPECT_EQ(nk::WriteFillCards(rules, work, ReachFillReply(cards)), (QStringList{gtinA, gtinB}));
    const struct {
        int col;
        const char *title, *id, *a, *b;
    } cells[] = {
        {3, "Вид", "12", "ПЛАТЬЕ", ""},
        {4, "Модель / артикул", "13914", "M-1", "M-3"},
        {5, "Тип", "13914", "Модель", "Модель"},
        {30, "Модель / артикул", "13914", "A-2", "A-4"},
        {31, "Тип", "13914", "Артикул", "Артикул"},
        {32, "", "", "", ""},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(work.Cells(c.col, 0), U(c.title));
        EXPECT_EQ(work.Cells(c.col, 1), U(c.id));
        EXPECT_EQ(work.Cells(c.col, 2), U(c.a));
        EXPECT_EQ(work.Cells(c.col, 3), U(c.b));
    }

    nk::CodeFillRules lastWins = rules;
    lastWins.attrs[1].firstOfCard = false;
    StringTable plain = nk::CodeFillWorkTable(lastWins, {gtinA, gtinB});
    nk::WriteFillCards(lastWins, plain, ReachFillReply(cards));
    EXPECT_EQ(plain.Cells(4, 2), QStringLiteral("A-2"));
    EXPECT_EQ(plain.Cells(30, 1), QString()) << "nothing in the free columns";
}

// "archived" is told only where the group tells it, after the other statuses.
TEST(CodeFillReach, ArchivedDetailedStatusWhereTheGroupTellsIt)
{
    const struct {
        const char *codes;
        bool archived;
        const char *text;
    } cases[] = {
        {"errors archived", true, "Требует изменений; В архиве"},
        {"[\"archived\"]", true, "В архиве"},
        {"errors archived", false, "Требует изменений"},
        {"archived", false, "archived"},
        {"draft", true, "Черновик"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::RekvizitStatusText(QString::fromLatin1(c.codes), c.archived), U(c.text))
            << c.codes << " " << c.archived;

    // Through the fill: the group's rule reaches the detailed-status column.
    Card card = CardOf(QStringLiteral("4600000000107"), U("Платье"), {});
    card.detailedStatus = {QStringLiteral("errors"), QStringLiteral("archived")};
    for (const bool archived : {true, false}) {
        nk::CodeFillRules rules = ReachArticleFill();
        rules.archivedDetailed = archived;
        StringTable work = nk::CodeFillWorkTable(rules, {QStringLiteral("4600000000107")});
        nk::WriteFillCards(rules, work, ReachFillReply({card}));
        EXPECT_EQ(work.Cells(93, 2), archived ? U("Требует изменений; В архиве") : U("Требует изменений"));
    }
}

// The fill the main window runs for a caption: its own form's, else the form that fills for
// its whole product group, else none (the generic fill). At most one form of a product group
// fills for all of it.
TEST(CodeFillReach, TheFillOfACaptionAndOfItsProductGroup)
{
    QHash<QString, const nk::CardDescriptor *> wholeGroup;
    for (const nk::CardDescriptor *d : nk::AllDescriptors()) {
        if (!d->codeFill.fills || !d->codeFill.wholeProductGroup)
            continue;
        EXPECT_FALSE(wholeGroup.contains(d->productGroup)) << d->productGroup.toStdString();
        wholeGroup.insert(d->productGroup, d);
    }
    for (const GroupProfile &profile : GroupProfiles()) {
        SCOPED_TRACE(profile.caption.toStdString());
        const nk::CardDescriptor *own = nk::DescriptorOfCaption(profile.caption);
        const nk::CardDescriptor *expected = own && own->codeFill.fills ? own : wholeGroup.value(profile.code, nullptr);
        EXPECT_EQ(nk::CodeFillDescriptor(profile.code, profile.caption), expected);
    }
    const nk::CardDescriptor *chemistry = nk::DescriptorOfCaption(U("КОСМЕТИКА, БЫТОВАЯ ХИМИЯ"));
    ASSERT_NE(chemistry, nullptr);
    EXPECT_EQ(nk::CodeFillDescriptor(QStringLiteral("chemistry"), chemistry->caption), chemistry);
    EXPECT_EQ(nk::CodeFillDescriptor(QStringLiteral("shoes"), U("ОБУВНЫЕ ТОВАРЫ")), nullptr);
    EXPECT_EQ(nk::CodeFillDescriptor(QString(), QString()), nullptr);
}

namespace {

// A product-search reply of records of these members.
QString ReachRecordsReply(const QList<QList<QPair<const char *, nlohmann::json>>> &records)
{
    nlohmann::json results = nlohmann::json::array();
    for (const auto &members : records) {
        nlohmann::json item = nlohmann::json::object();
        for (const auto &[key, value] : members)
            item[key] = value;
        results.push_back(item);
    }
    return QString::fromStdString(nlohmann::json{{"results", results}}.dump());
}

nk::GtinRecordRules ReachRecordRules()
{
    nk::GtinRecordRules r;
    r.fields = {{"name", true}, {"tnVedCode10"}};
    r.productGroupId = QStringLiteral("43");
    r.tnvedGroups = {QStringLiteral("2710"), QStringLiteral("3403"), QStringLiteral("4203")};
    r.tnvedCodesOfGroup = {{QStringLiteral("4203"), {QStringLiteral("4203210000"), QStringLiteral("4203291000")}}};
    r.statusText = true;
    r.cardKind = true;
    r.setKindFirst = true;
    r.innerPackKind = QStringLiteral("Групповая потреб. упаковка");
    return r;
}

} // namespace

// A record is kept by the group's id and TN VED headings (some headings by their codes only);
// the status as text and the kind in the group's order end it; the skipped keep their numbers.
TEST(CodeFillReach, GtinRecordsByTheGroupsIdAndCodes)
{
    using Members = QList<QPair<const char *, nlohmann::json>>;
    auto record = [](const char *gtin, const char *tnved, Members more = {}) {
        Members m{{"gtin", gtin},
                  {"name", "Масло \"Люкс\"\nсинтетика"},
                  {"tnVedCode10", tnved},
                  {"productGroupId", 43},
                  {"goodStatus", "published"}};
        for (const auto &extra : more)
            for (auto &member : m)
                if (qstrcmp(member.first, extra.first) == 0)
                    member.second = extra.second;
        for (const auto &extra : more) {
            bool found = false;
            for (const auto &member : m)
                found = found || qstrcmp(member.first, extra.first) == 0;
            if (!found)
                m << extra;
        }
        return m;
    };
    const QString reply = ReachRecordsReply({
        record("4600000000107", "2710198200"),
        record("4600000000114", "2711000000"),                             // not a heading of the group
        record("4600000000121", "3403100000", {{"productGroupId", "35"}}), // another group's card
        record("4600000000138", "4203100001"),                             // a heading kept by codes only
        record("4600000000145", "4203291000", {{"isSet", true}, {"isTechGtin", true}}),
        record("4600000000152", "3403100000", {{"level", "inner-pack"}, {"goodStatus", "draft"}}),
        record("4600000000169", "2710198200", {{"goodStatus", "archived"}}),
        record("4600000000176", "3403100000", {{"productGroupId", "43"}, {"isTechGtin", true}}),
    });
    QStringList rows, gtins;
    ASSERT_TRUE(nk::GtinRowsByRules(ReachRecordRules(), reply, false, rows, gtins));
    EXPECT_EQ(rows, (QStringList{
                        U("1;4600000000107;\"Масло &quot;Люкс&quot; синтетика\";\"2710198200\";\"Опубликована\";"
                          "\"Единица товара\""),
                        U("5;4600000000145;\"Масло &quot;Люкс&quot; синтетика\";\"4203291000\";\"Опубликована\";"
                          "\"Набор\""),
                        U("6;4600000000152;\"Масло &quot;Люкс&quot; синтетика\";\"3403100000\";\"Черновик\";"
                          "\"Групповая потреб. упаковка\""),
                        U("8;4600000000176;\"Масло &quot;Люкс&quot; синтетика\";\"3403100000\";\"Опубликована\";"
                          "\"Техническая карточка\""),
                    }));
    EXPECT_EQ(gtins, (QStringList{"4600000000107", "4600000000145", "4600000000152", "4600000000176"}));

    // Only published cards: the draft goes too.
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(nk::GtinRowsByRules(ReachRecordRules(), reply, true, rows, gtins));
    EXPECT_EQ(gtins, (QStringList{"4600000000107", "4600000000145", "4600000000176"}));

    // Rules without the new members keep every group's card and the technical card first.
    nk::GtinRecordRules plain;
    plain.fields = {{"tnVedCode10"}};
    plain.cardKind = true;
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(nk::GtinRowsByRules(plain, reply, false, rows, gtins));
    EXPECT_EQ(gtins.size(), 7);
    EXPECT_EQ(rows.value(4), QStringLiteral("5;4600000000145;\"4203291000\";\"") + U("Техническая карточка") + "\"");
    EXPECT_EQ(rows.value(5), QStringLiteral("6;4600000000152;\"3403100000\";\"") + U("Единица товара") + "\"");
}

TEST(CodeFillReach, GtinRecordOfGroupByHeadingAndCode)
{
    const nk::GtinRecordRules rules = ReachRecordRules();
    const struct {
        const char *group;
        const char *tnved;
        bool kept;
    } cases[] = {
        {"43", "2710198200", true}, {"43", "2710", true},        {"43", "271", false},
        {"43", "", false},          {"1", "2710198200", false},  {"", "2710198200", false},
        {"43", "4203210000", true}, {"43", "4203299000", false}, {"43", "42032100001", false},
        {"43", "3403000000", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::GtinRecordOfGroup(rules, QString::fromLatin1(c.group), QString::fromLatin1(c.tnved)), c.kept)
            << c.group << " " << c.tnved;
    EXPECT_TRUE(nk::GtinRecordOfGroup(nk::GtinRecordRules{}, QString(), QString())) << "no rules: any card";
}
