// What the main window and the national-system window ask of the chosen group: the
// clothing group's titles, GTIN-list rows and TN VED reference, without a window.
#include "catalogue/core/group_services.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/lp/core/lp_services.h"

#include <gtest/gtest.h>

namespace {

// Checks the group lookups as plain functions, with JSON replies and column widths made up here
// instead of a window or a service. Code-table titles and the reference search are reached by
// caption, order-grid titles through the clothing descriptor's services, and GTIN-list rows
// straight from a reply's text. In both title lists a width of -1 marks a hidden column and a null
// string means that its title is not given. Captions must match exactly: a trailing blank is
// enough to find no group.
const QString kLpCaption = QStringLiteral("ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ");

// One card of a product/info reply; members named in `extra` are added as they stand.
QString GroupCardJson(const QString &gtin, const QString &status, const QString &groupId, const QString &tnved,
                      const QString &tnved10, const QString &extra = QString())
{
    // The extra members are raw JSON and bring their comma with them only when there are some,
    // since a trailing comma would spoil the object. The strings go to one arg call, which fills
    // the places in a single pass, so a "%1" inside a value is not replaced again.
    return QStringLiteral("{\"gtin\":\"%1\",\"goodStatus\":\"%2\",\"productGroupId\":\"%3\",\"tnVedCode\":\"%4\","
                          "\"tnVedCode10\":\"%5\"%6}")
        .arg(gtin, status, groupId, tnved, tnved10, extra.isEmpty() ? QString() : QLatin1Char(',') + extra);
}

// An empty list gives {"results":[]}, a reply the row maker refuses.
QString GroupReply(const QStringList &cards)
{
    return QStringLiteral("{\"results\":[") + cards.join(QLatin1Char(',')) + QStringLiteral("]}");
}

} // namespace

// The code table's 23 header titles as the clothing group gives them, column by column;
// a hidden column keeps its own title.
TEST(GroupServices, ClothingCodeTableTitles)
{
    const QStringList expected = {"№",
                                  "КИ (код идентификации)",
                                  "Ключ и код проверки",
                                  "Статус",
                                  "Расширинный статус",
                                  "Наименование [Pr3]",
                                  "Брэнд [Pr4]",
                                  "Вид товара [Pr5]",
                                  "Артикул [Pr6]",
                                  "Цвет [Pr7]",
                                  "Размер одежды [Pr8]",
                                  "Целевой пол [Pr9]",
                                  "Состав [Pr10]",
                                  "Размер изделия [Pr11]",
                                  "Текстиль [Pr12]",
                                  "Возраст [Pr13]",
                                  "ТН ВЭД [Pr14]",
                                  "Гр.ТНВЭД",
                                  "Страна [Pr16]",
                                  "Country [Pr17]",
                                  "ИНН производителя [Pr18]",
                                  "Статус",
                                  "Тип карточки"};
    // The widths list is longer than the 23 titles; the surplus widths add no titles.
    EXPECT_EQ(nk::CodeTableTitles(kLpCaption, QList<int>(60, 40)), expected);

    QList<int> widths(60, 40);
    // Hiding columns 2 and 17 makes their entries null but keeps the list at 23, so the column
    // number still serves as the index, as title 16 shows.
    widths[2] = -1;
    widths[17] = -1;
    const QStringList titles = nk::CodeTableTitles(kLpCaption, widths);
    ASSERT_EQ(titles.size(), 23);
    EXPECT_TRUE(titles[2].isNull());
    EXPECT_TRUE(titles[17].isNull());
    EXPECT_EQ(titles[16], QStringLiteral("ТН ВЭД [Pr14]"));
    // A caption without a built card form titles nothing.
    for (const char16_t *caption : {u"ОБУВНЫЕ ТОВАРЫ", u"", u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ "})
        EXPECT_TRUE(nk::CodeTableTitles(QString::fromUtf16(caption), widths).isEmpty());
}

// Columns 0-2 are always titled, 3-7 while not hidden, 8 on only while wider than 10.
TEST(GroupServices, OrderGridTitlesFollowTheWidths)
{
    const nk::GroupServices &s = LpDescriptor().services;
    ASSERT_EQ(s.orderGridTitles.size(), 20);
    // The titles are split where the width rule changes: columns 3 to 7 here, 8 to 19 below.
    EXPECT_EQ(s.orderGridTitles.mid(3, 5),
              QStringList({"Бренд", "Вид товара", "Артикул/Модель", "Цвет", "Размер одежды"}));
    EXPECT_EQ(s.orderGridTitles.mid(8),
              QStringList({"Целевой пол", "Состав изделия", "Размер изделия", "Текстиль", "Возраст", "ТН ВЭД",
                           "Гр.ТН ВЭД", "Страна", "Country", "ИНН произв.", "Статус", "Тип карточки"}));
    struct Case {
        int column;
        int width;
        bool titled;
    };
    // The cases sit on the edges of the rules: at width 10 column 7 is titled and column 8 is not,
    // while at 11 column 8 is.
    for (const Case &c : {Case{0, -1, true}, Case{2, -1, true}, Case{3, -1, false}, Case{3, 5, true}, Case{7, 10, true},
                          Case{8, 10, false}, Case{8, 11, true}, Case{19, -1, false}, Case{19, 60, true}}) {
        // The other columns stay at 50, wide enough for a title, so the result depends on the one
        // width changed.
        QList<int> widths(20, 50);
        widths[c.column] = c.width;
        const QStringList titles = nk::OrderGridTitles(s, widths);
        EXPECT_EQ(!titles[c.column].isNull(), c.titled) << c.column << " " << c.width;
        EXPECT_EQ(titles[1], QStringLiteral("GTIN"));
    }
}

// The clothing group's GTIN-list rows: its filters, the counter counting skipped cards,
// quotes in the name-like members only, and the card kind last without ";".
TEST(GroupServices, ClothingGtinRows)
{
    // Only the second and fifth cards pass. The first is archived, the third is of group 2 and the
    // fourth has heading 6401. The sixth has the five-digit code 61012 and is dropped although its
    // ten-digit code is that of a card which passes; the second passes with that short code empty.
    const QString reply = GroupReply({
        GroupCardJson("04600000000011", "archived", "1", "6101", "6101201000"),
        GroupCardJson("04600000000028", "published", "1", "", "6302100001",
                      "\"name\":\"Платье \\\"Весна\\\"\",\"color\":\"\\\"синий\\\"\",\"isKit\":true"),
        GroupCardJson("04600000000035", "published", "2", "6101", "6101201000"),
        GroupCardJson("04600000000042", "published", "1", "6401", "6401000000"),
        GroupCardJson("04600000000059", "notsigned", "1", "6101", "6101201000", "\"isSet\":true,\"isKit\":true"),
        GroupCardJson("04600000000066", "published", "1", "61012", "6101201000"),
    });
    QStringList rows, gtins;
    ASSERT_TRUE(LpGtinRows(reply, false, rows, gtins));
    ASSERT_EQ(rows.size(), 2);
    // The row has 20 fields, numbered from 0 like the order grid's columns: colour in 6, the
    // ten-digit code in 13, status in 18, card kind in 19. Members the card lacks become empty
    // quoted fields. The name's quotes turn into &quot; while the colour's stay as they are.
    EXPECT_EQ(rows[0], QStringLiteral("2;04600000000028;\"Платье &quot;Весна&quot;\";\"\";\"\";\"\";\"\"синий\"\";\"\";"
                                      "\"\";\"\";\"\";\"\";\"\";\"6302100001\";\"\";\"\";\"\";\"\";\"Опубликована\";"
                                      "\"Комплект\""));
    // The counter is the card's place in the reply, 5, not its place among the kept rows, which is
    // 2.
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("5;04600000000059;")));
    // The card is marked both as a set and as a kit, and the set wins.
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(";\"Набор\""))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("\"Ожидает подписания\""))) << rows[1].toStdString();
    EXPECT_EQ(gtins, QStringList({"04600000000028", "04600000000059"}));

    // Both lists are emptied so that the next check sees only what the next call puts there.
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(LpGtinRows(reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList({"04600000000028"})) << "only published cards while the box is ticked";

    rows.clear();
    // A reply that holds cards counts as a success even when the filters leave none of them.
    EXPECT_TRUE(
        LpGtinRows(GroupReply({GroupCardJson("04600000000011", "archived", "1", "6101", "")}), false, rows, gtins));
    EXPECT_TRUE(rows.isEmpty());
    // An empty result list, a missing one, text that is not JSON and JSON cut short all return
    // false and add no rows.
    for (const char *bad : {"{\"results\":[]}", "{}", "<html>502</html>", "{\"results\":[{\"gtin\":"})
        EXPECT_FALSE(LpGtinRows(QString::fromLatin1(bad), false, rows, gtins)) << bad;
    EXPECT_TRUE(rows.isEmpty());
}

// The reference search runs over the clothing tree from its second node on.
TEST(GroupServices, FindInTheClothingReference)
{
    struct Case {
        const char16_t *caption;
        const char16_t *text;
        bool found;
    };
    // An empty text is contained in any string, yet it must count as not found. The last three
    // rows look for a code the clothing tree does hold under other captions, so a hit there would
    // mean that the caption was ignored.
    const Case cases[] = {
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"6101", true},
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"6101201000", true},
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"4304000000", true},
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"42: Изделия из кожи", false}, // only in the first root
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"", false},
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"\t6101", false}, // the levels are not part of a node's text
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"ПАЛЬТО", false}, // case kept
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", u"9999999999", false},
        {u"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", u"6101", false},
        {u"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", u"6101", false},
        {u"", u"6101", false},
    };
    // The rows carry no name, so a failure prints the caption and the text searched for.
    for (const Case &c : cases)
        EXPECT_EQ(nk::FindInGroupTree(QString::fromUtf16(c.caption), QString::fromUtf16(c.text)), c.found)
            << QString::fromUtf16(c.caption).toStdString() << " / " << QString::fromUtf16(c.text).toStdString();
}
