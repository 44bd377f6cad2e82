// The feed builder over the clothing form's rules, without a window: heads by kind and
// catalogue id, refusals, the values written back into the table, unreadable permit
// dates, values that must survive as JSON, the set and package items, the package grid
// and the answers' texts.
#include "catalogue/core/card_feed.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using Row = QHash<QString, QString>;

// Finds a column by its title, so the tests don't depend on column positions. An unknown title
// records a failure without stopping the test, and the caller goes on with -1.
int FeedCol(const QString &title)
{
    const auto &columns = LpDescriptor().columns;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].title == title)
            return c;
    ADD_FAILURE() << "no column " << title.toStdString();
    return -1;
}

// A table of prepared cards: the titles, then one row per map of title to text.
StringTable FeedTable(const QList<Row> &rows)
{
    const auto &columns = LpDescriptor().columns;
    // One row more than there are cards, because row 0 holds the titles. Card r of the list
    // therefore sits in table row r + 1, and an empty list gives a table with titles alone.
    StringTable t(int(columns.size()), int(rows.size()) + 1);
    for (int c = 0; c < columns.size(); ++c)
        t.SetCells(c, 0, columns[c].title);
    for (int r = 0; r < rows.size(); ++r)
        for (auto it = rows[r].cbegin(); it != rows[r].cend(); ++it)
            t.SetCells(FeedCol(it.key()), r + 1, it.value());
    return t;
}

// A clothing unit with what every row needs.
Row Unit(Row more = {})
{
    Row r{{"Гр.ТНВЭД", "6101"},       {"Признак", "Единица товара"},     {"ГТИН", "4600000000107"},
          {"Товарный знак", "Север"}, {"Наименование товара", "Куртка"}, {"Вид изделия", "КУРТКА"}};
    // insert replaces a value already present, so `more` can override a default as well as add a
    // cell: {"Признак", "Комплект"} turns the unit into a kit, and an empty text blanks a required
    // cell.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Json is the ordered variant, which keeps members in insertion order. Comparing this list
// therefore checks the order of the item's members as well as their presence.
std::vector<std::string> Keys(const Json &item)
{
    std::vector<std::string> keys;
    for (auto it = item.begin(); it != item.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Gives the first attribute with this id, or a JSON null when there is none, which callers test
// with is_null(). The item must have good_attrs: it is read through a const reference, where
// operator[] cannot add a missing member.
Json FeedAttr(const Json &item, int id)
{
    for (const Json &a : item["good_attrs"])
        if (a["attr_id"] == id)
            return a;
    return nullptr;
}

} // namespace

// The kind cell picks the leading flag, and a category adds a member only when it is filled. A
// catalogue id outweighs both: the item shrinks to the id, moderation, name and attributes,
// without gtin, tnved, brand or categories even when the row has them.
TEST(CardFeed, TableHeadFollowsKindAndCatalogueId)
{
    using K = std::vector<std::string>;
    const struct {
        const char *name;
        Row row;
        K keys;
    } cases[] = {
        {"unit without category", Unit(), {"gtin", "moderation", "tnved", "brand", "good_name", "good_attrs"}},
        {"unit with category",
         Unit({{"Категория", "Головные уборы"}}),
         {"gtin", "moderation", "tnved", "brand", "categories", "good_name", "good_attrs"}},
        {"kit",
         Unit({{"Признак", "Комплект"}}),
         {"is_kit", "gtin", "moderation", "tnved", "brand", "good_name", "good_attrs"}},
        {"set in the table lists its category",
         Unit({{"Признак", "Набор"}, {"Категория", "Головные уборы"}}),
         {"is_set", "gtin", "moderation", "tnved", "brand", "categories", "good_name", "good_attrs"}},
        {"technical card",
         Unit({{"Признак", "Техническая карточка"}}),
         {"is_tech_gtin", "moderation", "tnved", "brand", "good_name", "good_attrs"}},
        {"any other kind is a technical card",
         Unit({{"Признак", "что-то"}}),
         {"is_tech_gtin", "moderation", "tnved", "brand", "good_name", "good_attrs"}},
        {"catalogue id",
         Unit({{"Id в каталоге", " 778899 "}, {"Категория", "Головные уборы"}}),
         {"good_id", "moderation", "good_name", "good_attrs"}},
        // A card the catalogue holds without a code of its own goes by its id all the same.
        {"catalogue id without a group",
         Unit({{"Id в каталоге", "778899"}, {"Гр.ТНВЭД", " "}}),
         {"good_id", "moderation", "good_name", "good_attrs"}},
    };
    for (const auto &c : cases) {
        StringTable t = FeedTable({c.row});
        const nk::TableFeed built = nk::BuildTableFeed(LpDescriptor(), t, 1);
        // Refusal and size are asserted before the item is read, since a refused build returns an
        // empty feed and feed[0] would have nothing to refer to.
        ASSERT_TRUE(built.refusal.isEmpty()) << c.name << built.refusal.toStdString();
        ASSERT_EQ(built.feed.size(), 1u) << c.name;
        EXPECT_EQ(Keys(built.feed[0]), c.keys) << c.name;
    }
    // The ten-digit code is filled in on purpose, so its absence from the attributes comes from
    // the catalogue id and not from an empty cell.
    StringTable t = FeedTable({Unit({{"Id в каталоге", "778899"}, {"ТН ВЭД 10", "6101201000"}})});
    const Json item = nk::BuildTableFeed(LpDescriptor(), t, 0).feed[0];
    // The cell's text goes out as a JSON number, and the builder's last argument is passed on as
    // the item's moderation member.
    EXPECT_EQ(item["good_id"], 778899);
    EXPECT_EQ(item["moderation"], 0);
    EXPECT_TRUE(FeedAttr(item, 13933).is_null()) << "an existing card sends no ten-digit code";
}

// An unknown category still sends the member, as an empty list, whereas a row with no category has
// no such member at all. The second row shows that a known name is still turned into a number
// after a row that had none.
TEST(CardFeed, UnknownCategoryGivesAnEmptyList)
{
    StringTable t = FeedTable({Unit({{"Категория", "нет такой"}}), Unit({{"Категория", "Головные уборы"}})});
    const Json feed = nk::BuildTableFeed(LpDescriptor(), t, 1).feed;
    // Comparing the dumped text tells an empty list from a null.
    EXPECT_EQ(feed[0]["categories"].dump(), "[]");
    ASSERT_EQ(feed[1]["categories"].size(), 1u);
    EXPECT_TRUE(feed[1]["categories"][0].is_number());
}

// Rows in the messages count from 1, which equals the table row because the titles take row 0.
// Refusal is all or nothing: a good first card followed by a bad second one still yields an empty
// feed. A wholly empty row is not an error by itself, but a row with other cells filled and no
// group is refused.
TEST(CardFeed, TableRefusalsNameTheRow)
{
    const struct {
        const char *name;
        QList<Row> rows;
        const char *refusal;
    } cases[] = {
        {"no card", {}, "В таблице нет карточек для отправки"},
        {"only empty rows", {Row{}, Row{}}, "В таблице нет карточек для отправки"},
        {"group not a number",
         {Unit(), Unit({{"Гр.ТНВЭД", "61a1"}})},
         "В строке 2 указана не существующая группа ТН ВЭД"},
        {"group 0", {Unit({{"Гр.ТНВЭД", "0"}})}, "В строке 1 указана не существующая группа ТН ВЭД"},
        {"group empty", {Unit(), Unit(), Unit({{"Гр.ТНВЭД", ""}})}, "В строке 3 указана не существующая группа ТН ВЭД"},
        {"catalogue id with a group that is no number",
         {Unit({{"Id в каталоге", "778899"}, {"Гр.ТНВЭД", "61a1"}})},
         "В строке 1 указана не существующая группа ТН ВЭД"},
        // Pasted into a number it would have become members of the item.
        {"catalogue id with JSON in it",
         {Unit(), Unit({{"Id в каталоге", "1,\"x\":2"}})},
         "В строке 2 в столбце \"Id в каталоге\" должно стоять целое число"},
        {"negative catalogue id",
         {Unit({{"Id в каталоге", "-5"}})},
         "В строке 1 в столбце \"Id в каталоге\" должно стоять целое число"},
    };
    for (const auto &c : cases) {
        StringTable t = FeedTable(c.rows);
        const nk::TableFeed built = nk::BuildTableFeed(LpDescriptor(), t, 1);
        EXPECT_EQ(built.refusal, QString::fromUtf8(c.refusal)) << c.name;
        EXPECT_TRUE(built.feed.empty()) << c.name;
    }
}

// Where a form sends the ten-digit code of every row, a card the catalogue holds without one is not
// sent an empty one; a new card's goes as it stands.
TEST(CardFeed, HeldCardWithoutCodeIsSentNone)
{
    // Works on a copy, because the attribute list is replaced next and the other tests rely on the
    // shared descriptor.
    nk::CardDescriptor d = LpDescriptor();
    // Leaves a single attribute that reads the ten-digit code's own source for every row, so the
    // result shows the builder's handling of that source and nothing else.
    d.tableFeed.attrs = {{.attrId = 13933, .source = d.tableFeed.tnved10Source}};
    // A null code and an empty one are different expectations: null means the attribute is absent,
    // "" means it is sent with an empty value. An empty code is dropped for a held card but kept
    // for a new one.
    const struct {
        const char *name;
        Row row;
        const char *code; // nullptr: not sent
    } cases[] = {
        {"held without a code", Unit({{"Id в каталоге", "778899"}, {"Гр.ТНВЭД", ""}}), nullptr},
        {"held with its code", Unit({{"Id в каталоге", "778899"}, {"ТН ВЭД 10", "6101201000"}}), "6101201000"},
        {"new without a code", Unit(), ""},
    };
    for (const auto &c : cases) {
        StringTable t = FeedTable({c.row});
        const nk::TableFeed built = nk::BuildTableFeed(d, t, 1);
        ASSERT_TRUE(built.refusal.isEmpty()) << c.name << built.refusal.toStdString();
        const Json code = FeedAttr(built.feed[0], 13933);
        if (!c.code)
            EXPECT_TRUE(code.is_null()) << c.name << code.dump();
        else
            EXPECT_EQ(code.value("attr_value", ""), c.code) << c.name << code.dump();
    }
}

// The builder changes the table it reads. A size without a type is sent with "---" and the same
// text is put into the cell, so the table shows what was sent; a type already given is kept.
TEST(CardFeed, EmptySizeTypeIsWrittenBackOnlyWhereTheSizeIsSent)
{
    StringTable t = FeedTable(
        {Unit({{"Размер", "48"}}), Unit({{"Гр.ТНВЭД", "6302"}}), Unit({{"Размер", "50"}, {"Тип размера", "РОССИЯ"}})});
    const Json feed = nk::BuildTableFeed(LpDescriptor(), t, 1).feed;
    // Feed items start at 0 and cards at table row 1, so feed[0] is checked against row 1 below.
    EXPECT_EQ(FeedAttr(feed[0], 35).dump(), R"({"attr_id":35,"attr_value":"48","attr_value_type":"---"})");
    EXPECT_EQ(t.Cells(FeedCol("Тип размера"), 1), "---");
    // Row 2 has an empty size type too, but its group is 6302, so the cell must stay as it was.
    EXPECT_EQ(t.Cells(FeedCol("Тип размера"), 2), "") << "linen sends no size type";
    EXPECT_EQ(FeedAttr(feed[2], 35)["attr_value_type"], "РОССИЯ");
}

TEST(CardFeed, UnreadablePermitDatesDropOnlyTheirAttributeAndAreListed)
{
    // The four rows separate the cases: a date that doesn't exist in the calendar, a readable one,
    // a document with no date, and junk beside no document. The first and third are listed; an
    // empty date counts as unreadable once its document is filled in.
    StringTable t = FeedTable({
        Unit({{"Декларация о соответствии", "ЕАЭС N RU Д-1"}, {"Дата ДС", "31.02.2026"}}),
        Unit({{"Сертификат соответствия", "ЕАЭС RU С-2"}, {"Дата СС", "01.03.2026"}}),
        Unit({{"Сертификат соответствия", "ЕАЭС RU С-3"}, {"Дата СС", ""}}),
        Unit({{"Дата ДС", "мусор"}}), // no declaration: nothing would be sent anyway
    });
    // The listing can be asked for without building a feed, and it has to name the same rows that
    // the build then reports as dropped, otherwise a warning based on it would not match what is
    // sent.
    const QList<nk::FeedCell> listed = nk::UnreadableDates(LpDescriptor(), t);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].row, 1);
    EXPECT_EQ(listed[0].col, FeedCol("Дата ДС"));
    EXPECT_EQ(listed[0].title, "Дата ДС");
    EXPECT_EQ(listed[1].row, 3);
    EXPECT_EQ(listed[1].col, FeedCol("Дата СС"));

    const nk::TableFeed built = nk::BuildTableFeed(LpDescriptor(), t, 1);
    // A bad date is not a refusal: the feed is still built, with the row in it.
    ASSERT_TRUE(built.refusal.isEmpty());
    ASSERT_EQ(built.droppedDates.size(), 2);
    EXPECT_EQ(built.droppedDates[0].row, 1);
    EXPECT_EQ(built.droppedDates[1].row, 3);
    EXPECT_TRUE(FeedAttr(built.feed[0], 23557).is_null());
    EXPECT_FALSE(FeedAttr(built.feed[0], 13836).is_null()) << "the rest of the row is still sent";
    // Document number and date travel as one value joined by ":::", with the date turned round to
    // year first: 01.03.2026 becomes 2026-03-01.
    EXPECT_EQ(FeedAttr(built.feed[1], 23561)["attr_value"], "ЕАЭС RU С-2:::2026-03-01");
}

TEST(CardFeed, TypedTextsParseBackFromTheSentBody)
{
    // Quotes, backslashes, tabs, line breaks, characters outside cp1251 and a text that
    // would close the item: the body must read back as typed (trimmed).
    const QString nasty = QString::fromUtf8("a\"b\\c\td\r\ne ✓ 𝄞 \"}]},{\"x");
    // The same text goes into five cells, so it passes through members of the head as well as
    // through attributes.
    StringTable t = FeedTable({Unit({{"Наименование товара", nasty},
                                     {"Товарный знак", nasty},
                                     {"Артикул", nasty},
                                     {"Состав", nasty},
                                     {"Производитель", nasty}})});
    const Json feed = nk::BuildTableFeed(LpDescriptor(), t, 1).feed;
    // The text is dumped and parsed again because escaping happens in the dump; looking at the
    // built object alone would not show a broken body. A size of 1 then proves that the closing
    // brackets in the text did not split the item in two.
    const Json back = Json::parse(feed.dump());
    ASSERT_EQ(back.size(), 1u);
    // trimmed() cuts whitespace at the ends only, so the tab and the line break inside the text
    // have to come back.
    const std::string expected = nasty.trimmed().toStdString();
    EXPECT_EQ(back[0]["good_name"], expected);
    EXPECT_EQ(back[0]["brand"], expected);
    for (int id : {13914, 2483, 2503})
        EXPECT_EQ(FeedAttr(back[0], id)["attr_value"], expected) << id;
}

// An editor set carries less than a table set: the category and the kind of goods are filled in
// here, yet neither is sent, and one attribute remains. The components go out in grid order with
// the quantity as a number.
TEST(CardFeed, EditorSetListsItsComponentsAndTheGroupOnly)
{
    StringTable grid(3, 4);
    grid.SetRows(0, {"ГТИН", "Кол-во", "Название"});
    grid.SetRows(1, {"4600000000107", " 2 ", "Носки"});
    grid.SetRows(2, {"", "", ""}); // an empty row is no component
    grid.SetRows(3, {"4600000000091", "3", "Носки"});
    const QList<nk::SetComponent> set = nk::SetComponents(grid);
    // Four grid rows give two components: row 0 is the titles and row 2 is empty.
    ASSERT_EQ(set.size(), 2);

    QHash<QString, QString> values{{"cbTovarGtin", "Набор"},   {"acGtinBox", "4600000000503"},
                                   {"cbTnved_G", "6115: ..."}, {"ACcbBrand", "Север"},
                                   {"mmNK", "Набор носков"},   {"cbKategoriya", "Головные уборы"},
                                   {"ACcbVid", "НОСКИ"}};
    // The whole body is compared as text, which fixes member order and number types too. " 2 " is
    // sent as 2, and the group "6115: ..." is cut down to "6115".
    EXPECT_EQ(nk::BuildEditorFeed(LpDescriptor(), values, set, 1).feed.dump(),
              R"([{"is_set":1,"gtin":"4600000000503","moderation":1,"tnved":"6115","brand":"Север",)"
              R"("good_name":"Набор носков","set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
              R"({"quantity":3,"gtin":"4600000000091"}],"good_attrs":[{"attr_id":23768,"attr_value":1}]}])");

    // With an id the set flag, gtin, tnved and brand all leave the item, but the components stay.
    values.insert("edGoodId", "5551");
    EXPECT_EQ(nk::BuildEditorFeed(LpDescriptor(), values, set, 0).feed.dump(),
              R"([{"good_id":5551,"moderation":0,"good_name":"Набор носков","set_gtins":[{"quantity":2,)"
              R"("gtin":"4600000000107"},{"quantity":3,"gtin":"4600000000091"}],)"
              R"("good_attrs":[{"attr_id":23768,"attr_value":1}]}])");

    // A count that is no number refuses the send and names the component's row.
    grid.SetCells(1, 3, "3,\"x\":1");
    // The changed count is in grid row 3, yet the message says row 2: components are numbered
    // after the empty row has been left out.
    const nk::EditorFeed bad = nk::BuildEditorFeed(LpDescriptor(), values, nk::SetComponents(grid), 1);
    EXPECT_EQ(bad.refusal, "В строке 2 набора в столбце \"Кол-во\" должно стоять целое число");
    EXPECT_TRUE(bad.feed.empty());
    // Whitespace inside an id is not forgiven, unlike whitespace at its ends. The kind is switched
    // to a unit and the component list is empty, so the refusal can come from nothing but the id.
    values.insert("edGoodId", "55 51");
    values.insert("cbTovarGtin", "Единица товара");
    EXPECT_EQ(nk::BuildEditorFeed(LpDescriptor(), values, {}, 1).refusal,
              "Id в каталоге карточки должен быть целым числом");
}

TEST(CardFeed, PackageItemByLevel)
{
    // One level serves the whole test; the loops below overwrite the fields they vary and leave
    // the others as set here. The spaces around the count and the name must not reach the body.
    nk::PackageLevel level{.goodId = "12345",
                           .containedGtin = "04600000000107",
                           .packageGtin = "14600000000100",
                           .count = " 12 ",
                           .levelText = "Групповая",
                           .name = " Коробка \"большая\" 12Х "};
    // The contained goods come first with a multiplier of 1, the package second with its count of
    // 12. Both attributes carry the package's gtin, while the second has the contained one as its
    // value.
    EXPECT_EQ(nk::BuildPackageFeed(level, 1).feed.dump(),
              R"([{"good_id":12345,"moderation":1,"identified_by":[{"value":"04600000000107","type":"gtin",)"
              R"("multiplier":1,"level":"trade-unit"},{"value":"14600000000100","type":"gtin","multiplier":12,)"
              R"("level":"inner-pack"}],"good_attrs":[{"attr_id":4424,"attr_value":"Коробка \"большая\" 12Х",)"
              R"("gtin":"14600000000100"},{"attr_id":13763,"attr_value_type":"gtin","attr_value":"04600000000107",)"
              R"("gtin":"14600000000100"}]}])");
    // A level text that isn't recognised is treated as a box rather than refused.
    const struct {
        const char *level;
        const char *code;
    } levels[] = {{"Групповая", "inner-pack"}, {"Транспортная", "box"}, {"что-то своё", "box"}};
    for (const auto &l : levels) {
        level.levelText = l.level;
        // Index 1 is the package's entry; index 0 describes the contained goods.
        EXPECT_EQ(nk::BuildPackageFeed(level, 0).feed[0]["identified_by"][1]["level"], l.code) << l.level;
    }
    // An empty count is refused like a malformed one instead of being taken as zero or one. Each
    // case sets both fields, so nothing is carried over from the case before.
    const struct {
        const char *goodId;
        const char *count;
        const char *refusal;
    } bad[] = {
        {"12345", "1,\"x\":2", "Количество в упаковке должно быть целым числом"},
        {"12345", "", "Количество в упаковке должно быть целым числом"},
        {"1x", "12", "Id карточки в каталоге должен быть целым числом"},
    };
    for (const auto &b : bad) {
        level.goodId = b.goodId;
        level.count = b.count;
        const nk::PackageFeed built = nk::BuildPackageFeed(level, 1);
        EXPECT_EQ(built.refusal, QString::fromUtf8(b.refusal)) << b.goodId << b.count;
        EXPECT_TRUE(built.feed.empty());
    }
}

// The package's code in column 0 identifies its row. A match has its cells overwritten, and
// otherwise a row is added at the end.
TEST(CardFeed, UpsertPackageRowReplacesTheSamePackageOrAppends)
{
    StringTable grid(6, 3);
    grid.SetRows(0, {"ГТИН упаковки", "Кол-во", "Уровень", "Наименование", "ГТИН вложения", "Статус"});
    grid.SetRows(1, {"04600000000107", "1", "Потребительская", "Куртка", "", "Опубликована"});
    grid.SetRows(2, {"14600000000100", "6", "Групповая", "Куртка 6Х", "04600000000107", "Отправлена"});

    // The values are given in column order, without a status: the function sets that to "Новая"
    // itself, so a package already sent goes back to new when it is changed.
    nk::UpsertPackageRow(grid, "14600000000100", "12", "Групповая", "Куртка 12Х", "04600000000107");
    // An unchanged row count shows that the row was replaced and not added a second time.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Rows(2),
              QStringList({"14600000000100", "12", "Групповая", "Куртка 12Х", "04600000000107", "Новая"}));
    EXPECT_EQ(grid.Rows(1)[5], "Опубликована");

    // The contained code here is the package code of row 2. That must not count as a match, so a
    // fourth row appears and row 2 is left alone.
    nk::UpsertPackageRow(grid, "24600000000107", "4", "Транспортная", "Короб", "14600000000100");
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Rows(3), QStringList({"24600000000107", "4", "Транспортная", "Короб", "14600000000100", "Новая"}));

    // The title row never counts as the package's row.
    StringTable titlesOnly(6, 1);
    // The title cell is given the very code that is looked up. A search beginning at row 0 would
    // overwrite the titles and leave the count at 1.
    titlesOnly.SetCells(0, 0, "24600000000107");
    nk::UpsertPackageRow(titlesOnly, "24600000000107", "4", "Транспортная", "Короб", "1");
    EXPECT_EQ(titlesOnly.RowCount(), 2);
    EXPECT_EQ(titlesOnly.Cells(0, 0), "24600000000107");
}

// A status of 200 is not enough for success: the reply must also yield a feed id. An empty body,
// an empty object, HTML and JSON cut off in the middle of the id all give the empty-answer message
// and no id. Status 0 means there was no reply.
TEST(CardFeed, AnswersTellAcceptedEmptyAndFailed)
{
    // Taken from the fake catalogue's own accepted reply, so the parser is tested on the body that
    // the fake serves.
    const QString accepted = QString::fromUtf8(CatalogueFake::FeedAccepted("f-7").body);
    using Answer = nk::FeedAnswer (*)(int, const QString &, int, const QString &);
    // The three functions share a signature, which lets one table drive them all; the moderation
    // value chooses between the wording for sending and for drafts.
    const struct {
        const char *name;
        Answer answer;
        int status;
        QString reply;
        int moderation;
        const char *message;
        const char *feedId;
    } cases[] = {
        {"table sent", nk::TableFeedAnswer, 200, accepted, 1,
         "Карточки товаров успешно отправлены на модерацию. Присвоен feed_id f-7", "f-7"},
        {"table drafts", nk::TableFeedAnswer, 200, accepted, 0,
         "Черновики карточек товаров успешно созданы. Присвоен feed_id f-7", "f-7"},
        {"table empty", nk::TableFeedAnswer, 200, "", 1, "Пришел пустой ответ при создании карточек. Попробуйте позже.",
         ""},
        {"table {}", nk::TableFeedAnswer, 200, "{}", 1, "Пришел пустой ответ при создании карточек. Попробуйте позже.",
         ""},
        {"table not JSON", nk::TableFeedAnswer, 200, "<html>", 0,
         "Пришел пустой ответ при создании карточек. Попробуйте позже.", ""},
        {"table cut off", nk::TableFeedAnswer, 200, R"({"result":{"feed_id":"f-)", 1,
         "Пришел пустой ответ при создании карточек. Попробуйте позже.", ""},
        {"table no reply", nk::TableFeedAnswer, 0, "", 1, "Ошибка (0) при отправке на модерацию. Описание: нет связи",
         ""},
        {"editor sent", nk::EditorFeedAnswer, 200, accepted, 1,
         "Карточка товара успешно создана и отправлена на модерацию. Присвоен feed_id f-7", "f-7"},
        {"editor draft", nk::EditorFeedAnswer, 200, accepted, 0,
         "Черновик карточки товара создан успешно. Присвоен feed_id f-7", "f-7"},
        {"editor empty", nk::EditorFeedAnswer, 200, "{}", 1,
         "Пришел пустой ответ при создании карточки. Попробуйте позже", ""},
        {"editor no reply", nk::EditorFeedAnswer, 0, "", 0,
         "Не удалось создать карточку. Национальный каталог не доступен", ""},
        {"package sent", nk::PackageFeedAnswer, 200, accepted, 1,
         "Упаковка успешно создана и отправлена на модерацию. Присвоен feed_id f-7", "f-7"},
        {"package draft", nk::PackageFeedAnswer, 200, accepted, 0,
         "Упаковка добавлена в черновик карточки. Присвоен feed_id f-7", "f-7"},
        {"package empty", nk::PackageFeedAnswer, 200, "", 1,
         "Пришел пустой ответ при добавлении упаковки. Попробуйте позже", ""},
        {"package no reply", nk::PackageFeedAnswer, 0, "", 1,
         "Не удалось добавить упаковку. Национальный каталог не доступен", ""},
    };
    for (const auto &c : cases) {
        // The connection error is passed in every case but shows up in just one message, the
        // table's for status 0. The editor and the package have fixed wording for that.
        const nk::FeedAnswer a = c.answer(c.status, c.reply, c.moderation, "нет связи");
        EXPECT_EQ(a.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(a.feedId, QString::fromUtf8(c.feedId)) << c.name;
    }
    // Another status: the form's words and the status text after them.
    const QString text = nk::NkHttpStatusText(500);
    EXPECT_EQ(nk::TableFeedAnswer(500, "x", 1, {}).message,
              "Ошибка (500) при отправке на модерацию. Описание: " + text);
    EXPECT_EQ(nk::TableFeedAnswer(500, "x", 0, {}).message,
              "Ошибка (500) при сохранении черновиков. Описание: " + text);
    EXPECT_EQ(nk::EditorFeedAnswer(500, "x", 1, {}).message, "Ошибка (500) при отправке на модерацию. " + text);
    EXPECT_EQ(nk::EditorFeedAnswer(500, "x", 0, {}).message, "Ошибка (500) при сохранении черновика. " + text);
    EXPECT_EQ(nk::PackageFeedAnswer(500, "x", 1, {}).message,
              "Ошибка (500) при отправке упаковки на модерацию. " + text);
    EXPECT_EQ(nk::PackageFeedAnswer(500, "x", 0, {}).message,
              "Ошибка (500) при добавлении упаковки в черновик. " + text);
}
