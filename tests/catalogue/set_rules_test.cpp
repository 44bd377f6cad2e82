// The sets table's check before it goes, the set GTINs generated for it, its feed and the
// answers, the set editor's grid and the sets workbook's table.
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"
#include "services/catalogue_request.h"

#include <gtest/gtest.h>

namespace {

using Kind = nk::SetProblem::Kind;

// The tests share this one descriptor by const reference; a test that needs other settings copies
// it and changes the copy.
const nk::CardDescriptor &SetsD()
{
    return LpDescriptor();
}

// Columns of the sets table.
enum SetsColumn { kSetGtin, kSetName, kSetBrand, kSetTnved, kSetComposition, kSetPart, kSetCount };

// Two sets: the first of two components, the second of one.
StringTable TwoSets()
{
    // Row 0 holds the headings, so sets start at row 1. Row 2 has neither GTIN nor name and
    // belongs to the set above it: rows 1 and 2 are one set with counts 2 and 3, row 3 is the
    // other with count 1. The cases below address cells by these row numbers.
    const QList<QStringList> rows{
        SetsD().setColumns,
        {"4600000000503", "Набор носков", "Север", "6115950000", "Носки", "4600000000107", "2"},
        {"", "", "", "", "", "4600000000091", "3"},
        {"4600000000510", "Набор шарфов", "Юг", "6117100000", "", "4600000000114", "1"},
    };
    StringTable table(7, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r, rows[r]);
    return table;
}

// `count` sets of one component each, named.
StringTable NamedSets(int count)
{
    StringTable table(7, count + 1);
    table.SetRows(0, SetsD().setColumns);
    for (int r = 1; r <= count; ++r)
        table.SetRows(
            r, {"4600000000503", QStringLiteral("Набор %1").arg(r), "Север", "6115950000", "", "4600000000107", "1"});
    return table;
}

struct SetCellEdit {
    int col;
    int row;
    QString text;
};

// The cases are filled by position, so the order of these members matters. The expected col and
// row are those of the cell the check stops at.
struct SetCheckCase {
    const char *what;
    QList<SetCellEdit> cells; // written into TwoSets() first
    QString message;
    Kind kind;
    int col;
    int row;
};

// CheckSetRows returns at most one problem, so a case spoils just what it needs and the rest of
// TwoSets() stays good. Cases with two edits show an order, a sum or a count.
TEST(SetRules, EachCheckStopsAtItsFirstOffenderWithItsMessage)
{
    const QString part = QStringLiteral("Проверьте значения в колонке \"ГТИН в составе набора\"");
    // Two cases stand next to the signed 64-bit maximum 9223372036854775807. A single
    // 9223372036854775808 is one past it. In the pair, 9223372036854775800 fits alone, but adding
    // 8 gives 9223372036854775808, and the offender is row 2, where the sum leaves the range.
    // Cells of blanks count as empty. A missing set GTIN is a question, not an error, with the
    // number of sets in its text.
    const QList<SetCheckCase> cases{
        {"an empty component GTIN, a later row's letters don't come first",
         {{kSetPart, 2, "  "}, {kSetPart, 3, "46000A0000114"}},
         "Не для всех наборов в таблице заполнен ГТИН единиц\r\nУкажите его в колонке \"ГТИН в составе набора\"",
         Kind::Error,
         kSetPart,
         2},
        {"letters in a component GTIN",
         {{kSetPart, 3, "46000A0000114"}},
         "ГТИН в составе наборов должен состоять из чисел\r\n" + part,
         Kind::Error,
         kSetPart,
         3},
        {"a component GTIN of 12 digits",
         {{kSetPart, 2, "460000000009"}},
         "ГТИН должен состоять из 13 или 14 цифр\r\n" + part,
         Kind::Error,
         kSetPart,
         2},
        {"14 digits not beginning with 0",
         {{kSetPart, 1, "14600000000107"}},
         "ГТИН должен состоять из 13 или 14 цифр\r\n" + part,
         Kind::Error,
         kSetPart,
         1},
        {"no count",
         {{kSetCount, 2, " "}},
         "Не для всех наборов в таблице заполнено количество единиц внутри\r\nУкажите его в колонке "
         "\"Количество в наборе\"",
         Kind::Error,
         kSetCount,
         2},
        {"a count that isn't a number",
         {{kSetCount, 3, "1.5"}},
         "Не все количества в таблице представлены числом\r\nПроверьте значения в колонке \"Количество в наборе\"",
         Kind::Error,
         kSetCount,
         3},
        {"a count of twenty digits",
         {{kSetCount, 2, "12345678901234567890"}},
         "Не все количества в таблице представлены числом\r\nПроверьте значения в колонке \"Количество в наборе\"",
         Kind::Error,
         kSetCount,
         2},
        {"a count of nineteen digits past the largest number",
         {{kSetCount, 1, "9223372036854775808"}},
         "Не все количества в таблице представлены числом\r\nПроверьте значения в колонке \"Количество в наборе\"",
         Kind::Error,
         kSetCount,
         1},
        {"counts whose sum is past the largest number",
         {{kSetCount, 1, "9223372036854775800"}, {kSetCount, 2, "8"}},
         "Не все количества в таблице представлены числом\r\nПроверьте значения в колонке \"Количество в наборе\"",
         Kind::Error,
         kSetCount,
         2},
        {"a set without a brand",
         {{kSetBrand, 3, " "}},
         "Вы не заполнили обязательный реквизит \"Товарный знак\"\r\nПроверьте значения в одноименной колонке",
         Kind::Error,
         kSetBrand,
         3},
        {"a set without a code",
         {{kSetTnved, 1, ""}},
         "Вы не заполнили обязательный реквизит ТН ВЭД\r\nПроверьте значения в одноименной колонке",
         Kind::Error,
         kSetTnved,
         1},
        {"a code of nine",
         {{kSetTnved, 3, "611710000"}},
         "Длина ТН ВЭД должна быть 10 символов\r\nПроверьте значения в колонке \"ТН ВЭД\"",
         Kind::Error,
         kSetTnved,
         3},
        {"a code with a letter",
         {{kSetTnved, 3, "61171000O0"}},
         "ТН ВЭД должен быть числом длиной 10 цифр\r\nПроверьте значения в колонке \"ТН ВЭД\"",
         Kind::Error,
         kSetTnved,
         3},
        {"two sets without their GTIN are asked for",
         {{kSetGtin, 1, " "}, {kSetGtin, 3, ""}},
         "Не для всех наборов в таблице заполнен ГТИН\r\nСгенерировать новые для отсутствующих 2?",
         Kind::Ask,
         kSetGtin,
         1},
    };
    for (const SetCheckCase &c : cases) {
        // A fresh table for each case: the check writes cleaned values back, so a table used twice
        // would carry them into the next case.
        StringTable table = TwoSets();
        for (const SetCellEdit &cell : c.cells)
            table.SetCells(cell.col, cell.row, cell.text);
        const nk::SetCheck problem = nk::CheckSetRows(SetsD(), table);
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_EQ(problem->message, c.message) << c.what;
        EXPECT_EQ(problem->control, "sgNK") << c.what;
        EXPECT_EQ(int(problem->kind), int(c.kind)) << c.what;
        EXPECT_EQ(problem->col, c.col) << c.what;
        EXPECT_EQ(problem->row, c.row) << c.what;
    }
}

// The same blank set GTIN that CheckSetRows answers with a question is an error here, since by
// this point the generation has had its turn; the message sends the user to the first column of a
// saved table.
TEST(SetRules, SetGtinsAreCheckedAfterTheGeneration)
{
    // Fourteen digits pass only with a leading 0, so 14600000000503 stops the check. Rows 1 and 3
    // are edited because they are the ones that name a set.
    const QList<SetCheckCase> cases{
        {"a named set left without a GTIN",
         {{kSetGtin, 3, " "}},
         "Не для всех наборов в таблице проставлен ГТИН\r\nСохраните таблицу, заполните ГТИН наборов в первой "
         "колонке и загрузите таблицу заново",
         Kind::Error,
         kSetGtin,
         3},
        {"a set GTIN of 14 not beginning with 0",
         {{kSetGtin, 1, "14600000000503"}},
         "ГТИН набора должен состоять из 13 или 14 цифр\r\nСохраните таблицу, исправьте ГТИН наборов в первой "
         "колонке и загрузите таблицу заново",
         Kind::Error,
         kSetGtin,
         1},
        {"a set GTIN of 12",
         {{kSetGtin, 3, "460000000051"}},
         "ГТИН набора должен состоять из 13 или 14 цифр\r\nСохраните таблицу, исправьте ГТИН наборов в первой "
         "колонке и загрузите таблицу заново",
         Kind::Error,
         kSetGtin,
         3},
    };
    for (const SetCheckCase &c : cases) {
        StringTable table = TwoSets();
        for (const SetCellEdit &cell : c.cells)
            table.SetCells(cell.col, cell.row, cell.text);
        const nk::SetCheck problem = nk::CheckSetGtins(SetsD(), table);
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_EQ(problem->message, c.message) << c.what;
        EXPECT_EQ(int(problem->kind), int(c.kind)) << c.what;
        EXPECT_EQ(problem->row, c.row) << c.what;
    }
}

TEST(SetRules, AHundredSetsPassAndAHundredAndOneAreAPlainMessage)
{
    StringTable hundred = NamedSets(100);
    EXPECT_FALSE(nk::CheckSetRows(SetsD(), hundred).has_value());
    StringTable more = NamedSets(101);
    // The 101st has no component GTIN either: the count comes first.
    more.SetCells(kSetPart, 101, QString());
    const nk::SetCheck problem = nk::CheckSetRows(SetsD(), more);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->message, "Количество карточек наборов в одном пакете не может превышать 100\r\nРазделите "
                                "таблицу на части и попробуйте снова");
    EXPECT_EQ(int(problem->kind), int(Kind::Message));
    // Component rows without a name are no sets.
    StringTable parts = NamedSets(100);
    // 131 rows are the heading, the 100 named sets and 30 component rows at 101 to 130. If rows
    // were counted instead of names, the 130 would go past the limit.
    parts.SetRowCount(131);
    for (int r = 101; r < 131; ++r)
        parts.SetRows(r, {"", "", "", "", "", "4600000000091", "1"});
    EXPECT_FALSE(nk::CheckSetRows(SetsD(), parts).has_value());
}

TEST(SetRules, FourteenDigitGtinsLoseTheirZeroAndCellsAreWrittenBackTrimmedAndCleaned)
{
    StringTable table = TwoSets();
    table.SetCells(kSetPart, 2, " 04600000000091 ");
    table.SetCells(kSetGtin, 1, " 04600000000503");
    table.SetCells(kSetTnved, 1, " 6115950000 ");
    // The backslash becomes a slash, and CR and LF become one blank each, so the break inside the
    // name turns into two blanks; the outer blanks go.
    table.SetCells(kSetName, 1, " Набор\\носков\r\nзимних ");
    table.SetCells(kSetBrand, 1, "Се\nвер");
    table.SetCells(kSetComposition, 1, "Носки\\шерсть\r");
    table.SetCells(kSetCount, 2, " 3 ");
    ASSERT_FALSE(nk::CheckSetRows(SetsD(), table).has_value());
    ASSERT_FALSE(nk::CheckSetGtins(SetsD(), table).has_value());
    EXPECT_EQ(table.Cells(kSetPart, 2), "4600000000091");
    EXPECT_EQ(table.Cells(kSetGtin, 1), "4600000000503");
    EXPECT_EQ(table.Cells(kSetTnved, 1), "6115950000");
    EXPECT_EQ(table.Cells(kSetName, 1), "Набор/носков  зимних");
    EXPECT_EQ(table.Cells(kSetBrand, 1), "Се вер");
    EXPECT_EQ(table.Cells(kSetComposition, 1), "Носки/шерсть");
    EXPECT_EQ(table.Cells(kSetCount, 2), " 3 ") << "a count is read trimmed, not rewritten";

    const auto feed = nk::BuildSetsFeed(SetsD(), table, 1);
    EXPECT_EQ(feed[0]["gtin"], "4600000000503");
    EXPECT_EQ(feed[0]["set_gtins"][1]["gtin"], "4600000000091");
    EXPECT_EQ(feed[0]["set_gtins"][1]["quantity"], 3);
}

// A count as large as a number holds passes and goes as written, its set's sum with it.
TEST(SetRules, TheLargestCountsGoAsTheyAre)
{
    // The first set's counts are 9223372036854775800 and 3, their sum 9223372036854775803, four
    // below the signed 64-bit maximum. In the cases above, a second count of 8 took the same sum
    // past it.
    StringTable table = TwoSets();
    table.SetCells(kSetCount, 1, "9223372036854775800");
    ASSERT_FALSE(nk::CheckSetRows(SetsD(), table).has_value());
    const auto feed = nk::BuildSetsFeed(SetsD(), table, 1);
    // dump() gives the digits as they are written, so a number rounded through a double would
    // show.
    EXPECT_EQ(feed[0]["set_gtins"][0]["quantity"].dump(), "9223372036854775800");
    // Index 2, because the first set has a composition: its attribute comes first, then the one
    // with the value 1, then the sum, which goes as a string.
    EXPECT_EQ(feed[0]["good_attrs"][2]["attr_value"], "9223372036854775803");
}

// CheckSetRows doesn't undo its work: when the short code in row 3 stops it, the component GTIN
// and the code in row 1 have been rewritten already. A caller is then left with a partly cleaned
// table.
TEST(SetRules, AStopLeavesWhatWasWrittenBeforeIt)
{
    StringTable table = TwoSets();
    table.SetCells(kSetPart, 1, " 4600000000107 ");
    table.SetCells(kSetTnved, 1, " 6115950000");
    table.SetCells(kSetTnved, 3, "61171");
    ASSERT_TRUE(nk::CheckSetRows(SetsD(), table).has_value());
    EXPECT_EQ(table.Cells(kSetPart, 1), "4600000000107");
    EXPECT_EQ(table.Cells(kSetTnved, 1), "6115950000");
}

// A set is a row with a name. Rows 1 and 3 have one and lack a GTIN, one by a blank and one by an
// empty cell, so two are missing; row 2 has no name and isn't counted.
TEST(SetRules, GeneratedGtinsGoToTheNamedSetsWithoutOne)
{
    StringTable table = TwoSets();
    table.SetCells(kSetGtin, 1, " ");
    table.SetCells(kSetGtin, 3, QString());
    EXPECT_EQ(nk::MissingSetGtins(SetsD(), table), 2);
    // GTINs are handed out from the top in list order. Three are given for two sets, and the third
    // is left unused.
    nk::FillSetGtins(SetsD(), table, {"4600000000527", "4600000000534", "4600000000541"});
    EXPECT_EQ(table.Cells(kSetGtin, 1), "4600000000527");
    EXPECT_EQ(table.Cells(kSetGtin, 2), "") << "a component row is no set";
    EXPECT_EQ(table.Cells(kSetGtin, 3), "4600000000534");
}

// Status 0 stands for no answer at all. A 200 still counts as a failure when its body isn't JSON,
// has no result or carries an error beside empty drafts.
TEST(SetRules, TheGenerationsAnswers)
{
    struct AnswerCase {
        int status;
        QString reply;
        QStringList gtins;
        QString message;
    };
    const QList<AnswerCase> cases{
        {0, "", {}, "Сервер Национального каталога не отвечает или отсутствует интернет"},
        {200, R"({"result":{"drafts":[{"gtin":"4600000000527"}]}})", {"4600000000527"}, ""},
        {200,
         R"({"result":{"drafts":[],"error":"Нет прав"}})",
         {},
         "Нет прав\r\nВы можете создавать только технические карточки, но для наборов они не допустимы"},
        {403, "", {}, "Ошибка (403) при генерации GTIN " + nk::NkHttpStatusText(403, SetsD().status0Text)},
        {200, "<html>502</html>", {}, "Ответ Национального каталога не прочитан"},
        {200, "{}", {}, "Ответ Национального каталога не прочитан"},
    };
    for (const AnswerCase &c : cases) {
        const nk::SetGtinsAnswer answer = nk::ReadSetGtinsAnswer(c.status, c.reply, SetsD().status0Text);
        EXPECT_EQ(answer.gtins, c.gtins) << c.reply.toStdString();
        // For an unreadable reply the case's text only marks the branch: the real message is
        // checked for the path of the request, not word for word.
        if (c.message.startsWith("Ответ"))
            EXPECT_TRUE(answer.message.contains("/v3/generate-gtins")) << answer.message.toStdString();
        else
            EXPECT_EQ(answer.message, c.message) << c.status;
    }
}

TEST(SetRules, EverySetIsOneItemOfTheFeed)
{
    StringTable table = TwoSets();
    const auto feed = nk::BuildSetsFeed(SetsD(), table, 1);
    // The dump fixes the order of the keys as well as the values. The ten-digit code is cut to
    // four, 6115950000 to 6115; counts go as numbers, while their sum 2 + 3 goes as the string
    // "5". The second set has no composition, so its good_attrs lack the entry 16271.
    EXPECT_EQ(feed.dump(),
              R"([{"is_set":1,"gtin":"4600000000503","moderation":1,"tnved":"6115","brand":"Север",)"
              R"("good_name":"Набор носков","set_gtins":[{"quantity":2,"gtin":"4600000000107"},)"
              R"({"quantity":3,"gtin":"4600000000091"}],"good_attrs":[{"attr_id":16271,"attr_value":"Носки"},)"
              R"({"attr_id":23768,"attr_value":1},{"attr_id":23821,"attr_value":"5"}]},)"
              R"({"is_set":1,"gtin":"4600000000510","moderation":1,"tnved":"6117","brand":"Юг",)"
              R"("good_name":"Набор шарфов","set_gtins":[{"quantity":1,"gtin":"4600000000114"}],)"
              R"("good_attrs":[{"attr_id":23768,"attr_value":1},{"attr_id":23821,"attr_value":"1"}]}])");
    // Rows above the first set GTIN belong to no set; a total of 0 sends no count.
    StringTable odd = TwoSets();
    // Five rows: the heading, a component with no set above it, one set in row 2 and two more
    // components under it. The stray count 7 of row 1 must not get into the set's sum of 0.
    odd.SetRowCount(5);
    odd.SetRows(1, {"", "", "", "", "", "4600000000091", "7"});
    odd.SetRows(2, {"4600000000503", "Набор \"Зима\"", "Се\\вер", "6115950000", "", "4600000000107", "0"});
    odd.SetRows(3, {"", "", "", "", "", "4600000000091", "0"});
    // The blank is what matters: read untrimmed, it would start a second set, and drafts would
    // hold two items.
    odd.SetRows(4, {" ", "", "", "", "", "4600000000114", "0"});
    const auto drafts = nk::BuildSetsFeed(SetsD(), odd, 0);
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0]["moderation"], 0);
    EXPECT_EQ(drafts[0]["set_gtins"].size(), 3u) << "a blank set GTIN starts no set";
    EXPECT_EQ(drafts[0]["good_attrs"].dump(), R"([{"attr_id":23768,"attr_value":1}])");
    EXPECT_EQ(drafts.dump().find(R"("good_name":"Набор \"Зима\"","set_gtins")") != std::string::npos, true);
    EXPECT_TRUE(nk::BuildSetsFeed(SetsD(), NamedSets(0), 1).empty());
}

// SetsFeedAnswer turns the status and the body into a message, and moderation chooses between two
// wordings: 1 speaks of moderation, 0 of drafts.
TEST(SetRules, TheSetsFeedsAnswers)
{
    struct FeedCase {
        int status;
        QString reply;
        int moderation;
        QString message;
        QString feedId;
    };
    const QString text403 = nk::NkHttpStatusText(403, SetsD().status0Text);
    // Status 200 alone is no success. An empty body has its own text, while an object without a
    // result, JSON cut off in the middle of the id and an HTML page get the unreadable one; the
    // cut-off reply must not yield the id 7.
    const QList<FeedCase> cases{
        {0, "", 1, "Национальный каталог не доступен или отсутствует интернет. Попробуйте позже", ""},
        {200, R"({"result":{"feed_id":"77"}})", 1,
         "Карточки наборов успешно отправлены на модерацию. Присвоен feed_id 77", "77"},
        {200, R"({"result":{"feed_id":"78"}})", 0, "Черновики карточек наборов успешно созданы. Присвоен feed_id 78",
         "78"},
        {200, "", 1, "Пришел пустой ответ при создании карточек. Попробуйте позже.", ""},
        {200, "{}", 0, nk::NkUnreadableReplyText(200, NkCall::SendCardFeed), ""},
        {200, R"({"result":{"feed_id":"7)", 1, nk::NkUnreadableReplyText(200, NkCall::SendCardFeed), ""},
        {200, "<html><body>Bad Gateway</body></html>", 1, nk::NkUnreadableReplyText(200, NkCall::SendCardFeed), ""},
        {403, "", 1, "Ошибка (403) при отправке на модерацию. " + text403, ""},
        {403, "", 0, "Ошибка (403) при сохранении черновиков. " + text403, ""},
    };
    // Pins the helper's text to the request first, as the cases below take their expected message
    // from the same helper.
    EXPECT_TRUE(nk::NkUnreadableReplyText(200, NkCall::SendCardFeed).contains("POST /v3/feed"));
    for (const FeedCase &c : cases) {
        const nk::FeedAnswer answer = nk::SetsFeedAnswer(SetsD(), c.status, c.reply, c.moderation);
        EXPECT_EQ(answer.message, c.message) << c.status << " " << c.moderation;
        EXPECT_EQ(answer.feedId, c.feedId) << c.status;
    }
}

// AddToSet returns true when it writes a row and false when it only changes the count of one that
// is there. The steps build on each other's grid, so their order matters.
TEST(SetRules, TheSetEditorsGrid)
{
    StringTable grid(3, 2);
    grid.SetRows(0, {"ГТИН", "Кол-во", "Название"});
    EXPECT_TRUE(nk::AddToSet(grid, "4600000000107", "Носки"));
    EXPECT_EQ(grid.RowCount(), 2) << "the blank first row is used";
    EXPECT_EQ(grid.Rows(1), (QStringList{"4600000000107", "1", "Носки"}));
    EXPECT_TRUE(nk::AddToSet(grid, "460000000010", "Носки короткие")) << "a prefix of a GTIN is another";
    EXPECT_EQ(grid.RowCount(), 3);
    grid.SetCells(1, 1, "2");
    EXPECT_FALSE(nk::AddToSet(grid, "4600000000107", "Носки"));
    EXPECT_EQ(grid.Cells(1, 1), "3");
    EXPECT_EQ(grid.RowCount(), 3);
    grid.SetCells(1, 2, "много");
    EXPECT_FALSE(nk::AddToSet(grid, "460000000010", ""));
    EXPECT_EQ(grid.Cells(1, 2), "1") << "a count that isn't a number starts again";
    // With the count cleared, row 2 is passed over although its GTIN is equal, so the same GTIN
    // now stands in rows 2 and 3.
    grid.SetCells(1, 2, "");
    EXPECT_TRUE(nk::AddToSet(grid, "460000000010", "Носки короткие")) << "a row without a count isn't it";
    EXPECT_EQ(grid.RowCount(), 4);
}

TEST(SetRules, TheSetsWorkbooksTable)
{
    StringTable grid(3, 3);
    grid.SetRows(0, {"ГТИН", "Кол-во", "Название"});
    grid.SetRows(1, {"4600000000107", "2", "Носки"});
    grid.SetRows(2, {"4600000000091", "1", "Шарф"});
    // The name and brand are trimmed, and the code of 13 digits is cut to 10: 6115950000123 gives
    // 6115950000. The grid's third column, the component's name, isn't carried over.
    const StringTable table =
        nk::SetWorkbookTable(SetsD(), grid, "4600000000503", " Набор ", " Север ", "6115950000123");
    EXPECT_EQ(table.Rows(0), (QStringList{"ГТИН набора", "Название набора", "Товарный знак", "ТН ВЭД", "Состав набора",
                                          "ГТИН в составе набора", "Количество в наборе"}));
    EXPECT_EQ(table.Rows(1), (QStringList{"4600000000503", "Набор", "Север", "6115950000", "", "4600000000107", "2"}));
    EXPECT_EQ(table.Rows(2), (QStringList{"", "", "", "", "", "4600000000091", "1"}));
    EXPECT_EQ(nk::SetWorkbookSheet(), "Описания наборов");

    const nk::SetCheck noName = nk::CheckSetWorkbook(SetsD(), "  ", "Север");
    ASSERT_TRUE(noName.has_value());
    EXPECT_EQ(noName->message, "Вы не указали название набора");
    EXPECT_EQ(noName->control, "mmNK");
    const nk::SetCheck noBrand = nk::CheckSetWorkbook(SetsD(), "Набор", " ");
    ASSERT_TRUE(noBrand.has_value());
    EXPECT_EQ(noBrand->message, "Вы не указали товарный знак набора");
    EXPECT_EQ(noBrand->control, "ACcbBrand");
    EXPECT_FALSE(nk::CheckSetWorkbook(SetsD(), "Набор", "Север").has_value());
}

} // namespace

namespace {

// Runs over the whole list, so a new group with setsMode is covered as soon as AllDescriptors()
// returns it. A negative index would be no column to read.
TEST(SetRules, EveryGroupWithSetsFindsItsSetColumns)
{
    for (const nk::CardDescriptor *d : nk::AllDescriptors()) {
        if (!d->setsMode)
            continue;
        const nk::SetColumns c = nk::SetColumnsOf(*d);
        for (int col : {c.setGtin, c.name, c.brand, c.tnved, c.composition, c.component, c.quantity})
            EXPECT_GE(col, 0) << d->caption.toStdString();
        EXPECT_GT(d->sets.maxSets, 0);
        EXPECT_GT(d->catalogueGroupId, 0) << "a set names its group in the catalogue";
    }
}

// SetRefusal returns the text to show, or an empty one when the card may go in. The first call
// uses the shared descriptor, which lets in a card with 04 in front.
TEST(SetRules, AGroupMayRefuseCardsOfAPrefixInItsSets)
{
    EXPECT_EQ(nk::SetRefusal(SetsD(), "0460000000107"), "") << "the clothing sets take any card";
    // A copy, because the prefix set here must not reach the other tests through the shared
    // descriptor.
    nk::CardDescriptor d = SetsD();
    d.sets.refusedPrefix = QStringLiteral("04");
    d.sets.refusedPrefixText = QStringLiteral("В наборы нельзя добавлять карточки индустриальной маркировки");
    EXPECT_EQ(nk::SetRefusal(d, "0460000000107"), d.sets.refusedPrefixText);
    // 04 stands at the third digit here, so a search for it anywhere in the GTIN would refuse this
    // card by mistake.
    EXPECT_EQ(nk::SetRefusal(d, "4604000000107"), "") << "the prefix, not anywhere";
    EXPECT_EQ(nk::SetRefusal(d, "0"), "") << "shorter than the prefix";
}

} // namespace
