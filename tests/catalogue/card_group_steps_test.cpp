// The engine's features a group takes as data or as shared steps, without a window: the
// own-card list's filter and range, the steps of the order tools (countries, quantities, the
// merge by name, GTINs by name over the list's pages), the name's unit words, the form's own
// words of the feed answers, a feed's fixed group, the website template converted, the refusal
// of unreadable dates and the one-line GTIN records.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_feed.h"
#include "catalogue/core/card_heading_rules.h"
#include "catalogue/core/card_name_rule.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/core/group_services.h"
#include "catalogue/core/group_tool_steps.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/groups/bio/core/bio_descriptor.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

// The order matters. БОЛИВИЯ holds ЛИВИЯ, NRU holds RU, and the islands' entry holds США, and each
// of them stands before or apart from the entry really meant, so a plain search for a piece of
// text would pick wrongly. The last entry has no codes in brackets.
const QStringList kStepsCountries = {"068: БОЛИВИЯ, МНОГОНАЦИОНАЛЬНОЕ ГОСУДАРСТВО (BO|BOL)",
                                     "826: СОЕДИНЕННОЕ КОРОЛЕВСТВО (GB|GBR)",
                                     "840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)",
                                     "850: ВИРГИНСКИЕ ОСТРОВА (США) (VI|VIR)",
                                     "520: НАУРУ (NR|NRU)",
                                     "434: ЛИВИЯ (LY|LBY)",
                                     "643: РОССИЯ (RU|RUS)",
                                     "999: БЕЗ КОДОВ"};
// Written name first, the list's own name second. The left side is in capitals, and the tests also
// write it in other cases and with spaces around it.
const QList<QPair<QString, QString>> kStepsAliases = {
    {"США", "СОЕДИНЕННЫЕ ШТАТЫ"}, {"АНГЛИЯ", "СОЕДИНЕННОЕ КОРОЛЕВСТВО"}, {"ВЕЛИКОБРИТАНИЯ", "СОЕДИНЕННОЕ КОРОЛЕВСТВО"}};

// An order table: titles, then rows of (quantity, name, country).
StringTable StepsOrder(const QList<QStringList> &rows)
{
    // The table is made as columns, then rows. Row 0 is for the titles, so order row r lands in
    // table row r + 1, and the row numbers in the expectations count from 1.
    StringTable t(3, int(rows.size()) + 1);
    t.SetRows(0, {"Кол-во", "Наименование", "Страна"});
    for (int r = 0; r < rows.size(); ++r)
        t.SetRows(r + 1, rows[r]);
    return t;
}

// Reads back everything under the titles, so a test can compare the whole order at once and notice
// a row that was lost, moved or changed.
QList<QStringList> StepsRows(const StringTable &t)
{
    QList<QStringList> rows;
    for (int r = 1; r < t.RowCount(); ++r)
        rows << t.Rows(r);
    return rows;
}

// A product-list page of the catalogue: the total and the cards (tnved, gtin, name, id).
WebReply StepsPage(int total, const QList<QStringList> &cards, int status = 200)
{
    // Each card must bring all four texts, since they are taken by index. The body is built the
    // same way whatever the status, so a failed page still carries a readable result.
    nlohmann::json goods = nlohmann::json::array();
    for (const QStringList &c : cards)
        goods.push_back({{"tnved", c[0].toStdString()},
                         {"gtin", c[1].toStdString()},
                         {"good_name", c[2].toStdString()},
                         {"good_id", c[3].toStdString()}});
    WebReply reply;
    reply.status = status;
    reply.text = QString::fromStdString(nlohmann::json{{"result", {{"total", total}, {"goods", goods}}}}.dump());
    return reply;
}

// A refused page whose result lists its errors.
WebReply StepsRefusal(int status, int total, const std::string &message)
{
    WebReply reply;
    reply.status = status;
    // The innermost extra pair of braces makes "errors" a list with one object in it; with one
    // pair fewer it would be a plain object.
    reply.text = QString::fromStdString(
        nlohmann::json{{"result", {{"total", total}, {"errors", {{{"message", message}}}}}}}.dump());
    return reply;
}

} // namespace

// A card stays in the list when its code begins with one of the prefixes or, on the first page
// only, holds one of the firstPageContains texts anywhere.
TEST(GroupListFilter, HeadingsPrefixesAndTheFirstPage)
{
    nk::OwnCardRules perfumery;
    perfumery.listPrefixes = {"3303"};
    // On the first page 9033030000 is kept because 3303 stands inside it, from the third digit; on
    // later pages only the prefix counts and the same code goes.
    perfumery.firstPageContains = {"3303"};
    nk::OwnCardRules antiseptics;
    // Prefixes may differ in length. A ten-digit one admits just that code, so 3304100000 is out,
    // while 3808 admits its whole heading. A code shorter than the prefix, such as 380, does not
    // match.
    antiseptics.listPrefixes = {"3304990000", "3808"};
    const struct {
        const char *name;
        // A reference, so the rule sets have to be declared before this table and live as long as
        // it does.
        const nk::OwnCardRules &rules;
        QString tnved;
        bool firstPage, kept;
    } cases[] = {
        {"perfumery's own code", perfumery, "3303001000", false, true},
        {"3303 in the middle on the first page", perfumery, "9033030000", true, true},
        {"3303 in the middle on a later page", perfumery, "9033030000", false, false},
        {"another code on the first page", perfumery, "3304990000", true, false},
        {"the whole antiseptic code", antiseptics, "3304990000", false, true},
        {"another code of 3304: the prefix is the whole code", antiseptics, "3304100000", false, false},
        {"the four digits of 3808", antiseptics, "3808948000", false, true},
        {"a prefix of the prefix is not enough", antiseptics, "380", true, false},
        {"an empty code", antiseptics, "", true, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::KeptInList(c.rules, c.tnved, c.firstPage), c.kept) << c.name;
    // The headings of the other groups keep working through the same filter.
    const nk::OwnCardRules &bio = BioDescriptor().ownCards;
    EXPECT_TRUE(nk::KeptInList(bio, "1204009000", false));
    // Being on the first page adds nothing for a group that lists no such texts.
    EXPECT_FALSE(nk::KeptInList(bio, "3303001000", true));
}

// The same two dates and times go in twice. By default the range runs to the second, from 08:15:00
// to 17:45:30; with listTimes off the times are ignored and both end days count whole.
TEST(GroupListFilter, TheRangeTakesThePickersTimesOrWholeDays)
{
    const QDate start(2024, 9, 1), stop(2024, 9, 30);
    const QTime startTime(8, 15, 0), stopTime(17, 45, 30);
    nk::OwnCardRules withTimes;
    const nk::ListRange timed = nk::ListRangeOf(withTimes, start, startTime, stop, stopTime);
    EXPECT_EQ(timed.from, QDateTime(start, startTime));
    EXPECT_EQ(timed.to, QDateTime(stop, stopTime));
    nk::OwnCardRules wholeDays;
    wholeDays.listTimes = false;
    const nk::ListRange days = nk::ListRangeOf(wholeDays, start, startTime, stop, stopTime);
    EXPECT_EQ(days.from, QDateTime(start, QTime(0, 0, 0)));
    // The end is the last second of the day, not midnight at its start, or the cards of 30
    // September would be left out.
    EXPECT_EQ(days.to, QDateTime(stop, QTime(23, 59, 59)));
}

TEST(GroupListFilter, TheListsAndTheLookUpsWordsByGroup)
{
    nk::OwnCardRules own;
    EXPECT_EQ(nk::NoCardsText(own, "Черновик"), "У Вас нет карточек в статусе: Черновик");
    // The status is added straight after this text, so the colon and the space at its end belong
    // to it.
    own.noCardsText = "У Вас нет черновиков и карточек в статусе: ";
    EXPECT_EQ(nk::NoCardsText(own, "Черновик"), "У Вас нет черновиков и карточек в статусе: Черновик");
    // The limit "1 000" is part of the wording, while the total is put in as a bare number.
    EXPECT_EQ(nk::AllPagesQuestion("Опубликована", 2345),
              "ВНИМАНИЕ!!!\r\nУ Вас более 1 000 карточек в статусе Опубликована ( Всего: 2345 )\r\n"
              "Вы уверены что хотите увидеть их все?");
    EXPECT_EQ(nk::FirstPageOnlyText(), "В таблице будут видимы только 1000 карточек");
    // Rules without a text of their own fall back to the engine's; the own text below replaces it
    // whole.
    EXPECT_EQ(nk::LookupNoReplyText(nk::OwnCardRules{}),
              "Не удалось получить карточку. Национальный каталог не доступен");
    own.lookupNoReply = "Ошибка отправки запроса. Проверьте доступность интернета";
    EXPECT_EQ(nk::LookupNoReplyText(own), "Ошибка отправки запроса. Проверьте доступность интернета");
    // The limit without a wait is told all the same, with no seconds.
    EXPECT_EQ(
        nk::RateLimitText(own),
        "Информация по GTIN, не принадлежащих производителю, ограничена со стороны GS1\r\nПовторите запрос позже");
}

// A country is looked up in two steps: an alias turns the written name into the list's name, then
// the entry gives its two-letter code. "Англия" becomes СОЕДИНЕННОЕ КОРОЛЕВСТВО and then GB.
TEST(GroupToolSteps, CountriesAreAliasedAndCoded)
{
    const struct {
        const char *written;
        // Empty when no entry fits, which covers blank input too. An entry found without codes in
        // brackets gives its whole text instead, as "999: БЕЗ КОДОВ" does.
        std::optional<QString> code;
    } cases[] = {
        {" Англия ", "GB"},
        {"великобритания", "GB"},
        // Read whole, "США" is the United States, not the islands whose entry holds it.
        {"США", "US"},
        {"Россия", "RU"},
        // Whole names and codes win over an earlier entry that holds them as a piece.
        {"ЛИВИЯ", "LY"},
        {"RU", "RU"},
        {"боливия", "BO"},
        {"без кодов", "999: БЕЗ КОДОВ"},
        {"Атлантида", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::CountryCodeOf(kStepsCountries, nk::AliasedCountry(c.written, kStepsAliases)), c.code)
            << c.written;

    StringTable t = StepsOrder({{"1", "a", "Англия"}, {"1", "b", "Атлантида"}, {"1", "c", ""}, {"1", "d", "RU"}});
    // Rewrites the country column in place. A code already written gives itself back, so running
    // the step over such a row again does no harm.
    nk::CodeCountryColumn(t, 2, kStepsCountries, kStepsAliases);
    EXPECT_EQ(t.Cells(2, 1), "GB");
    EXPECT_EQ(t.Cells(2, 2), "Атлантида") << "a country no entry holds keeps its text";
    EXPECT_EQ(t.Cells(2, 3), "") << "an empty country stays empty";
    EXPECT_EQ(t.Cells(2, 4), "RU") << "a code already there is found in its entry";
    // The number is the table row, with the titles as row 0, so it is also the order's row as the
    // user counts it.
    EXPECT_EQ(nk::FirstUncodedCountry(t, 2), std::optional<int>(2));
    EXPECT_EQ(nk::UncodedCountryText("Атлантида"),
              "Не удалось определить страну производства в таблице Атлантида исправьте ее и попробуйте снова");
    // The spaces show that the code is measured after trimming. With row 2 settled, the empty cell
    // in row 3 does not count as uncoded.
    t.SetCells(2, 2, " US ");
    EXPECT_EQ(nk::FirstUncodedCountry(t, 2), std::nullopt) << "empty and two-letter countries pass";
}

// 5 + 3 + 7 + 0 + 1 gives 16. The padded " 7 " is read as 7, and the empty cell of row 4 adds
// nothing but is still reported.
TEST(GroupToolSteps, QuantitiesAreCountedAndRowsOfOneNameMerged)
{
    StringTable t = StepsOrder({{"5", "Духи X", "GB"},
                                {"3", "Духи Y", "RU"},
                                {" 7 ", "Духи X", "GB"},
                                {"", "Духи Z", "RU"},
                                {"1", "духи x", "RU"}});
    const nk::QuantityCount before = nk::CountQuantities(t, 0);
    EXPECT_EQ(before.total, 16);
    EXPECT_EQ(before.unread, QList<int>{4}) << "an empty quantity counts as none";
    // Takes the quantity column and then the name column. An empty quantity does not stop the
    // merge; it only costs the row its place.
    const nk::MergeByName merged = nk::MergeRowsByName(t, 0, 1);
    ASSERT_TRUE(merged.merged);
    // 5 + 7 in the first row of the name; the row without a quantity goes; a name in other
    // letters is another name.
    EXPECT_EQ(StepsRows(t), (QList<QStringList>{{"12", "Духи X", "GB"}, {"3", "Духи Y", "RU"}, {"1", "духи x", "RU"}}));
    // The dropped row counted as zero, so merging must not change the total.
    EXPECT_EQ(nk::CountQuantities(t, 0).total, 16);
}

// Two quantities do not read: a word in row 3 and a fraction in row 5. All rows are read before
// the first one is changed, otherwise the rows of "Духи X" would already have become 14.
TEST(GroupToolSteps, AQuantityThatDoesNotReadLeavesTheOrderAsItWas)
{
    const QList<QStringList> rows = {{"5", "Духи X", "GB"},
                                     {"7", "Духи X", "GB"},
                                     {"пять", "Духи Y", "RU"},
                                     {"2", "Духи X", "GB"},
                                     {"1.5", "Духи Z", ""}};
    // The rows are kept apart from the table, so the table can be compared with them after the
    // refused merge.
    StringTable t = StepsOrder(rows);
    const nk::MergeByName merged = nk::MergeRowsByName(t, 0, 1);
    EXPECT_FALSE(merged.merged);
    EXPECT_EQ(merged.unread, (QList<int>{3, 5}));
    EXPECT_EQ(StepsRows(t), rows) << "nothing merged, nothing deleted";
    // The rows are joined into one line under the message, with the same numbers that unread
    // holds.
    EXPECT_EQ(nk::UnreadQuantitiesText(merged.unread),
              "Не удалось просчитать количество кодов в заказе. Проверьте первую колонку\r\nСтроки: 3, 5");
}

// Column 4 lies outside a table of three columns, so the step must widen it to five before
// writing. Only the rows under the titles get the kind.
TEST(GroupToolSteps, ToolsWriteTheFormsOwnTechnicalCard)
{
    StringTable t(3, 3);
    nk::WriteTechnicalKind(t, 4);
    EXPECT_EQ(t.ColCount(), 5);
    EXPECT_EQ(t.Cells(4, 0), "") << "the titles stay";
    EXPECT_EQ(t.Cells(4, 1), "Техническая карточка");
    EXPECT_EQ(t.Cells(4, 2), "Техническая карточка");
    const nk::CardDescriptor &bio = BioDescriptor();
    // The short spellings below can turn into the full one only if the descriptor lists it, so the
    // test stops here when it does not.
    ASSERT_TRUE(bio.cardKinds.contains("Техническая карточка"));
    EXPECT_EQ(nk::ToolCardKind(bio, "Набор"), "Набор");
    EXPECT_EQ(nk::ToolCardKind(bio, "Тех. карточка"), "Техническая карточка");
    // The two short spellings differ only in the capital К, and both are taken.
    EXPECT_EQ(nk::ToolCardKind(bio, "Тех. Карточка"), "Техническая карточка");
}

// Cards are matched to rows by name, after a filter by the beginning of their code. Each card goes
// to the first row of its name only, and a later card of that name writes over an earlier one.
TEST(GroupToolSteps, GtinsByNameTakeTheFirstRowOfTheName)
{
    nk::GtinByNameRules rules;
    rules.prefixes = {"3303"};
    // These are column indexes. The good id goes to column 16, the last of the 17 that the table
    // is made with.
    rules.name = 1;
    rules.gtin = 11;
    rules.goodId = 16;
    StringTable t(17, 5);
    // Rows 1 and 4 are the same name with its quotes written two ways; rows 2 and 3 are the same
    // name with and without spaces around it.
    t.SetCells(1, 1, "Духи &quot;Роза&quot;");
    t.SetCells(1, 2, "  Духи Лилия ");
    t.SetCells(1, 3, "Духи Лилия");
    t.SetCells(1, 4, "Духи \"Роза\"");
    // The titles are written by a call of their own; filling the rows does not depend on it here.
    nk::TitleGtinByName(rules, t);
    const QList<NkListedCard> cards = {
        {"3303001000", "4600000000017", "Духи \"Роза\"", "", "", "", "11", ""},
        {"3303009000", "4600000000024", "Духи Лилия", "", "", "", "22", ""},
        {"3304990000", "4600000000031", "Духи Лилия", "", "", "", "33", ""},
        {"3303009000", "4600000000048", "Духи Лилия", "", "", "", "44", ""},
    };
    // Counts the cards that found a row, not the rows filled. Cards 11, 22 and 44 match, and the
    // last two share row 2, so three matches fill two rows.
    EXPECT_EQ(nk::FillGtinsByName(rules, cards, t), 3);
    EXPECT_EQ(t.Cells(11, 0), "GTIN");
    EXPECT_EQ(t.Cells(16, 0), "good_ID");
    // A quote of the catalogue's name matches only the row that writes it "&quot;".
    EXPECT_EQ(t.Cells(11, 1), "04600000000017");
    // The GTIN and the id are written together from one card, so a pair in a row always belongs
    // together in the cases checked here. The thirteen-digit 4600000000017 is brought to fourteen
    // digits with a leading zero.
    EXPECT_EQ(t.Cells(16, 1), "11");
    EXPECT_EQ(t.Cells(11, 4), "");
    // The trimmed name matches the first row; a later card of the name overwrites it, and a card
    // of another group matches nothing.
    EXPECT_EQ(t.Cells(11, 2), "04600000000048");
    EXPECT_EQ(t.Cells(16, 2), "44");
    // Row 3 bears the same name but is not the first to do so, and stays empty.
    EXPECT_EQ(t.Cells(11, 3), "");
    rules.trimmedName = false;
    StringTable untrimmed(17, 2);
    // With trimming off, the leading space alone is enough to make this name a different one.
    untrimmed.SetCells(1, 1, " Духи Лилия");
    EXPECT_EQ(nk::FillGtinsByName(rules, cards, untrimmed), 0);
}

// The run is given a function that fetches a page by its offset, and this test answers from a
// prepared list. The offsets asked, the messages and the filled row show where each run stopped.
TEST(GroupToolSteps, GtinsByNameReadEveryPageOfTheList)
{
    nk::GtinByNameRules rules;
    rules.prefixes = {"3303"};
    rules.name = 1;
    rules.gtin = 2;
    rules.goodId = 3;
    // Pages go by 1000. A total of 2000 also asks for offset 2000, so it takes three calls, and
    // 1500 takes two. An empty first page ends the run with the no-cards text, whatever total it
    // states. A refused later page ends it with its status. A 413 puts the stated total into the
    // message and asks for the settings to be opened.
    const struct {
        const char *name;
        int total;
        QList<WebReply> pages;
        QList<int> offsets;
        QStringList messages;
        bool openSettings;
        QString gtin, goodId;
    } cases[] = {
        {"2000 cards are three pages",
         2000,
         {StepsPage(2000, {{"3303001000", "4600000000017", "A", "1"}}),
          StepsPage(2000, {{"3303001000", "4600000000024", "B", "2"}}),
          StepsPage(2000, {{"3303001000", "4600000000031", "C", "3"}})},
         {0, 1000, 2000},
         {},
         false,
         "04600000000031",
         "3"},
        {"a failed page is told and the next one read",
         1500,
         {StepsPage(1500, {}, 200), StepsPage(0, {}, 503)},
         {0},
         {"У Вас нет черновиков и карточек в статусе: Черновик"},
         false,
         "",
         ""},
        {"a later page refused",
         1500,
         {StepsPage(1500, {{"3303001000", "4600000000017", "A", "1"}}), StepsPage(0, {}, 503)},
         {0, 1000},
         {"Ошибка (503) при запросе карточек. Описание: " + nk::NkHttpStatusText(503, "нет связи")},
         false,
         "",
         ""},
        {"too many cards open the settings",
         0,
         {StepsRefusal(413, 5000, "Слишком много карточек")},
         {0},
         {"Слишком много карточек\r\nКоличество Ваших карточек в Национальном каталоге 5000\r\n"
          "Измените диапазон дат запроса в настройках и повторите запрос"},
         true,
         "",
         ""},
        {"no reply",
         0,
         {StepsPage(0, {}, 0)},
         {0},
         {"Ошибка (0) при запросе карточек. Описание: нет связи"},
         false,
         "",
         ""},
    };
    for (const auto &c : cases) {
        StringTable t(4, 2);
        // Name "C" stands only on the third page, so the row is filled only if the run really gets
        // that far.
        t.SetCells(1, 1, "C");
        QList<int> asked;
        const auto page = [&](int offset) {
            asked << offset;
            // The reply is picked by the number of calls so far. Past the end of the list value()
            // gives a default reply, so a call too many shows up in the offsets and does not crash
            // the test.
            return c.pages.value(int(asked.size()) - 1);
        };
        const nk::GtinByNameRun run = nk::RunGtinsByName(rules, "Черновик", "нет связи", page, t);
        // The offsets are checked twice, as the page function saw them and as the run reports
        // them.
        EXPECT_EQ(asked, c.offsets) << c.name;
        EXPECT_EQ(run.offsets, c.offsets) << c.name;
        EXPECT_EQ(run.messages, c.messages) << c.name;
        EXPECT_EQ(run.openSettings, c.openSettings) << c.name;
        // A run that stops before the wanted name must leave both cells of the row empty.
        EXPECT_EQ(t.Cells(2, 1), c.gtin) << c.name;
        EXPECT_EQ(t.Cells(3, 1), c.goodId) << c.name;
    }
}

// The rules are derived from the clothing descriptor: its headings become the prefixes, and the
// columns are those of its order sheet. Names are compared there without trimming.
TEST(GroupToolSteps, TheClothingToolFindsItsCardsByItsHeadings)
{
    const nk::GtinByNameRules rules = nk::GtinByNameOf(LpDescriptor());
    EXPECT_TRUE(rules.prefixes.contains("6203"));
    EXPECT_FALSE(rules.prefixes.contains("3303"));
    EXPECT_FALSE(rules.trimmedName);
    EXPECT_EQ(rules.gtin, LpDescriptor().orderSheet.gtin);
    EXPECT_EQ(rules.goodId, LpDescriptor().orderSheet.goodId);
}

// The volume piece is put together as prefix, unit word, number, separator, unit. For "мл" that is
// ", " + "объем " + "50" + " " + "мл". The base "ГЕЛЬ" comes out as "Гель".
TEST(GroupNameRule, TheUnitGivesTheWordBeforeTheQuantity)
{
    nk::NameRule rule;
    nk::NamePiece base;
    base.part = nk::NamePart::Base;
    base.field = "ACcbVid";
    nk::NamePiece volume;
    volume.part = nk::NamePart::Text;
    volume.field = "edVolume";
    volume.prefix = ", ";
    volume.field2 = "cbArtikul";
    volume.between = " ";
    // The same field is printed as the unit and also picks the word in front of the number, so
    // changing it changes the name in two places.
    volume.unitField = "cbArtikul";
    // Each entry is a list of units and the word they share. A unit in none of them, such as
    // "---", gets no word but is still printed.
    volume.unitWords = {{{"мл", "л"}, "объем "}, {{"г", "кг"}, "вес "}};
    // The pieces are copied into the rule, so what is done to volume further down does not change
    // the rule.
    rule.pieces = {base, volume};
    const struct {
        QString unit, name;
    } cases[] = {
        {"мл", "Гель, объем 50 мл"}, {"л", "Гель, объем 50 л"}, {"г", "Гель, вес 50 г"},
        {"кг", "Гель, вес 50 кг"},   {"---", "Гель, 50 ---"},   {"", "Гель, 50 "},
    };
    // With an empty unit the separator is still written, which is why that expected name ends in a
    // space.
    for (const auto &c : cases) {
        nk::NameInputs in;
        in.texts = {{"ACcbVid", "ГЕЛЬ"}, {"edVolume", "50"}, {"cbArtikul", c.unit}};
        EXPECT_EQ(nk::BuildName(rule, in), c.name) << c.unit.toStdString();
    }
    EXPECT_TRUE(nk::NameFields(rule).contains("cbArtikul"));
    // A word for any other unit.
    volume.unitWords << nk::UnitWord{{}, "количество "};
    // An entry with no units fits any unit, yet "г" still gets its own word although the catch-all
    // is in the list. The unit is trimmed before it is compared.
    EXPECT_EQ(nk::UnitWordOf(volume.unitWords, "шт"), "количество ");
    EXPECT_EQ(nk::UnitWordOf(volume.unitWords, " г "), "вес ");
}

// The heading is the first four digits of the code, whatever text follows it: "3808948000: …"
// gives 3808. A text that does not begin with digits, or an empty one, gives the default.
TEST(GroupHeadings, AHeadingFollowsTheCodeWithADefault)
{
    nk::HeadingRules r;
    r.headingFromCode = true;
    r.codeHeadingDefault = 3304;
    EXPECT_EQ(nk::CodeHeading(r, "3808948000: Средства дезинфицирующие"), 3808);
    EXPECT_EQ(nk::CodeHeading(r, "3304990000: Прочие"), 3304);
    EXPECT_EQ(nk::CodeHeading(r, "абвг"), 3304);
    EXPECT_EQ(nk::CodeHeading(r, ""), 3304);
}

// Words set by the form replace the engine's, and those left empty fall back to them. The last two
// cases pass an untouched FeedSending to show the fallback.
TEST(GroupFeedWords, TheFormsOwnWordsOfTheAnswers)
{
    nk::FeedSending words;
    // This one stands in for the status text inside the usual sentence of the table, while the
    // editor's no-reply text below is the whole message.
    words.tableNoReplyStatus = "Запрос не отправлен. Проверьте доступность интернета";
    words.editorNoReply = "Не удалось обработать карточку. Национальный каталог не доступен";
    words.editorEmpty = "Пришел пустой ответ при создании карточки. Попробуйте позже.";
    // Only the beginning of the message: %1 takes the status, and the text for that status is
    // added after it. Hence the space at the end.
    words.editorFailSent = "Ошибка (%1) ";
    words.editorFailDraft = "Ошибка (%1) ";
    // The form's general text for status 0. The table's own word comes before it, so it appears in
    // none of the no-reply answers here.
    const QString status0 = "Сервер Национального Каталога не доступен. Попробуйте позже";
    // In the table's answers the number after the reply picks the wording: 1 for sending to
    // moderation, 0 for saving drafts. An answer of "{}" with status 200 counts as empty, not as
    // success.
    const struct {
        const char *name;
        nk::FeedAnswer answer;
        QString message;
    } cases[] = {
        {"table, no reply, to moderation", nk::TableFeedAnswer(0, "", 1, status0, words),
         "Ошибка (0) при отправке на модерацию. Описание: Запрос не отправлен. Проверьте доступность интернета"},
        {"table, no reply, drafts", nk::TableFeedAnswer(0, "", 0, status0, words),
         "Ошибка (0) при сохранении черновиков. Описание: Запрос не отправлен. Проверьте доступность интернета"},
        {"table, another status keeps the form's status text", nk::TableFeedAnswer(500, "", 1, status0, words),
         "Ошибка (500) при отправке на модерацию. Описание: " + nk::NkHttpStatusText(500, status0)},
        {"editor, no reply", nk::EditorFeedAnswer(0, "", 1, status0, words),
         "Не удалось обработать карточку. Национальный каталог не доступен"},
        {"editor, empty answer", nk::EditorFeedAnswer(200, "{}", 1, status0, words),
         "Пришел пустой ответ при создании карточки. Попробуйте позже."},
        {"editor, refused", nk::EditorFeedAnswer(403, "", 0, status0, words),
         "Ошибка (403) " + nk::NkHttpStatusText(403)},
        {"the engine's words stay without the form's", nk::EditorFeedAnswer(0, "", 1, status0, nk::FeedSending{}),
         "Не удалось создать карточку. Национальный каталог не доступен"},
        {"the engine's empty answer", nk::EditorFeedAnswer(200, "{}", 1, status0, nk::FeedSending{}),
         "Пришел пустой ответ при создании карточки. Попробуйте позже"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.answer.message, c.message) << c.name;
        // Each of these answers is a failure, so none may hand out a feed id to be polled later.
        EXPECT_TRUE(c.answer.feedId.isEmpty()) << c.name;
    }
}

// The expected feed is built from a table with 6203 typed into both rows and no fixed group. The
// feed with the fixed group must come out equal to it, whatever the rows held.
TEST(GroupFeedWords, AFixedGroupIsWrittenIntoEveryRowBeforeTheFeed)
{
    nk::CardDescriptor d = LpDescriptor();
    // The column is found by the title that the feed reads the group from, so the test follows the
    // descriptor if its columns move. The first match is taken; -1 stops the test at the assertion
    // below.
    const int groupCol = [&] {
        for (int c = 0; c < d.columns.size(); ++c)
            if (d.columns[c].title == d.tableFeed.groupSource)
                return c;
        return -1;
    }();
    ASSERT_GE(groupCol, 0);
    // Makes two filled rows, with the group given in row 1 and left empty in row 2. The cells are
    // set by title, for the same reason as above.
    const auto table = [&](const QString &group) {
        StringTable t(int(d.columns.size()), 3);
        for (int c = 0; c < d.columns.size(); ++c)
            t.SetCells(c, 0, d.columns[c].title);
        for (int r = 1; r <= 2; ++r)
            for (const auto &[title, text] : QList<QPair<QString, QString>>{{"Признак", "Единица товара"},
                                                                            {"ГТИН", "4600000000107"},
                                                                            {"Товарный знак", "Север"},
                                                                            {"Наименование товара", "Куртка"},
                                                                            {"Вид изделия", "КУРТКА"}})
                for (int c = 0; c < d.columns.size(); ++c)
                    if (d.columns[c].title == title)
                        t.SetCells(c, r, text);
        t.SetCells(groupCol, 1, group);
        t.SetCells(groupCol, 2, "");
        return t;
    };
    StringTable byHand = table("6203");
    byHand.SetCells(groupCol, 2, "6203");
    // Built before fixedTnved is set on the same descriptor; after that the comparison would only
    // set the fixed group against itself.
    const nk::TableFeed expected = nk::BuildTableFeed(d, byHand, 1);
    ASSERT_TRUE(expected.refusal.isEmpty()) << expected.refusal.toStdString();

    d.tableFeed.fixedTnved = "6203";
    // A row of another group and a row without one both go as the fixed group, and show it.
    StringTable t = table("6101");
    // The table is changed by this call: the fixed group is written into its rows before they are
    // read for the feed. That is why t is looked at again below.
    const nk::TableFeed built = nk::BuildTableFeed(d, t, 1);
    ASSERT_TRUE(built.refusal.isEmpty()) << built.refusal.toStdString();
    EXPECT_EQ(built.feed.dump(), expected.feed.dump());
    EXPECT_EQ(t.Cells(groupCol, 1), "6203");
    EXPECT_EQ(t.Cells(groupCol, 2), "6203");
    EXPECT_EQ(t.Cells(groupCol, 0), d.tableFeed.groupSource) << "the titles stay";
}

// One sheet is read under three settings of the descriptor: refused as the website's template,
// converted into technical cards, or opened as an ordinary sheet.
TEST(GroupWorkbooks, TheWebsiteTemplateRefusedConvertedOrOpened)
{
    // The template as the website makes it: titles, the ids, the value kinds, the hints, then data.
    const auto templateCells = [](int dataRows) {
        // Four service rows come first, so data row r of the template is sheet row 4 + r, and the
        // row count passed to the reader is 4 plus the data rows.
        StringTable t(20, 4 + dataRows);
        t.SetRows(0, {"Код ТНВЭД", "Полное наименование товара", "Товарный знак", "Заявленный объем"});
        t.SetRows(1, {"Tnved", "2478", "2504", "2716"});
        t.SetRows(2, {"value", "value", "value", "type"});
        t.SetRows(3, {"", "Текстовое значение", "Значение из справочника", "Тип"});
        for (int r = 0; r < dataRows; ++r) {
            t.SetRows(4 + r, {"3303", QStringLiteral("Духи %1").arg(r), "Brand", "мл"});
            t.SetCells(10, 4 + r, "Франция");
            t.SetCells(11, 4 + r, "4600000000017");
            // The website's date format, with a time. Column 16 is listed as a date column below,
            // so the converted table must show 05.03.2024.
            t.SetCells(16, 4 + r, "2024-03-05 00:00:00");
        }
        return t;
    };
    nk::CardDescriptor d = BioDescriptor();
    d.workbookColumns = 20;
    d.workbookDateColumns = {16};

    d.workbookRefusesTemplate = true;
    // The sheet's size is passed beside the cells: 20 columns and 6 rows, four of them service
    // rows.
    nk::CardSheet refused = nk::CardTableFromSheet(d, templateCells(2), 20, 6);
    EXPECT_EQ(refused.kind, nk::CardSheetKind::WebsiteTemplate);

    d.workbookRefusesTemplate = false;
    d.workbookTemplate.convert = true;
    // Titles are replaced by column index; the others stay as the template has them, so column 0
    // keeps "Код ТНВЭД" while column 3 becomes "ЕИ".
    d.workbookTemplate.titles = {{3, "ЕИ"}, {11, "ГТИН"}, {12, "Признак"}};
    // The template does bring values in these two columns, a country and a GTIN, and the
    // conversion clears them under the titles.
    d.workbookTemplate.emptied = {10, 11};
    // This column has no values in the template; the conversion writes the technical card's name
    // into each data row.
    d.workbookTemplate.kindColumn = 12;
    nk::CardSheet converted = nk::CardTableFromSheet(d, templateCells(2), 20, 6);
    EXPECT_EQ(converted.kind, nk::CardSheetKind::TechnicalCards);
    const StringTable &t = converted.table;
    ASSERT_EQ(t.RowCount(), 3) << "the three rows under the titles go";
    EXPECT_EQ(t.Cells(0, 0), "Код ТНВЭД");
    EXPECT_EQ(t.Cells(3, 0), "ЕИ");
    EXPECT_EQ(t.Cells(12, 0), "Признак");
    for (int r = 1; r <= 2; ++r) {
        // The three service rows are gone, so what was data row 0 now stands in row 1.
        EXPECT_EQ(t.Cells(1, r), QStringLiteral("Духи %1").arg(r - 1));
        EXPECT_EQ(t.Cells(10, r), "");
        EXPECT_EQ(t.Cells(11, r), "");
        EXPECT_EQ(t.Cells(12, r), "Техническая карточка");
        EXPECT_EQ(t.Cells(16, r), "05.03.2024") << "the date columns are rewritten after the conversion";
    }
    // Without data rows the template keeps its own titles.
    nk::CardSheet empty = nk::CardTableFromSheet(d, templateCells(0), 20, 4);
    EXPECT_EQ(empty.kind, nk::CardSheetKind::TechnicalCards);
    EXPECT_EQ(empty.table.RowCount(), 1);
    EXPECT_EQ(empty.table.Cells(3, 0), "Заявленный объем");

    // Refusing is already off at this point, so neither setting applies to the sheet any more.
    d.workbookTemplate.convert = false;
    nk::CardSheet opened = nk::CardTableFromSheet(d, templateCells(1), 20, 5);
    EXPECT_EQ(opened.kind, nk::CardSheetKind::Cards);
    EXPECT_EQ(opened.table.RowCount(), 5) << "neither refused nor converted, the sheet opens as it is";
}

TEST(GroupWorkbooks, OnlyTheFormsDateColumnsAreRewritten)
{
    nk::CardDescriptor d = BioDescriptor();
    d.workbookColumns = 25;
    d.workbookDateColumns = {21, 23};
    StringTable cells(25, 2);
    cells.SetRows(0, {"a", "b", "c"});
    cells.SetRows(1, {"x", "y", "z"});
    // The same date and time goes into four columns, of which the descriptor lists only 21 and 23.
    // Column 16 must then come back unchanged, which shows that the list decides and not the look
    // of the text.
    for (int col : {16, 18, 21, 23})
        cells.SetCells(col, 1, "2023-12-31 10:11:12");
    // Written over the date just set: an unlisted column may hold ordinary text, and that has to
    // survive too.
    cells.SetCells(18, 1, "Кожные антисептики");
    // The cells are moved into the call, so everything after it reads the returned table.
    const nk::CardSheet sheet = nk::CardTableFromSheet(d, std::move(cells), 25, 2);
    EXPECT_EQ(sheet.table.Cells(16, 1), "2023-12-31 10:11:12");
    EXPECT_EQ(sheet.table.Cells(18, 1), "Кожные антисептики");
    EXPECT_EQ(sheet.table.Cells(21, 1), "31.12.2023");
    EXPECT_EQ(sheet.table.Cells(23, 1), "31.12.2023");
}

// The refusal names each bad cell by row and title and quotes what it holds. 31.02.2024 has the
// right shape but is no real day, so the shape alone is not enough.
TEST(GroupSendCheck, UnreadableDatesAreNamedAndRefused)
{
    StringTable t(19, 4);
    t.SetCells(16, 1, "31.02.2024");
    t.SetCells(18, 3, "");
    // A cell is given as row, column, title, while the table's own calls take the column first.
    const QList<nk::FeedCell> cells = {{1, 16, "Дата ДС"}, {3, 18, "Дата СС"}};
    // An empty text is refused as well once its cell is in the list.
    EXPECT_EQ(nk::UnreadableDatesRefusal(cells, t), "Даты документов не читаются как дата дд.мм.гггг:\r\n"
                                                    "строка 1, \"Дата ДС\": \"31.02.2024\"\r\n"
                                                    "строка 3, \"Дата СС\": \"\"\r\n"
                                                    "Исправьте даты и попробуйте снова. Карточки не отправлены");
    // An empty result means there is nothing to refuse, as when no cells are given.
    EXPECT_EQ(nk::UnreadableDatesRefusal({}, t), "");
}

// Each kept product becomes one line with its parts set apart by semicolons. Line breaks inside a
// value turn into one space, "\r\n" too, and the quotes in the name become &quot;, so a value
// cannot break the line.
TEST(GroupGtinRecords, RecordsByRulesStayOneLine)
{
    nk::GtinRecordRules rules;
    // The third value, set for "inn" alone, leaves it without quotes: 7700000000 when present,
    // nothing between the semicolons when missing. The other fields are quoted even when empty.
    rules.fields = {{"name", true}, {"brand", true}, {"inn", false, true}, {"volume"}, {"goodStatus"}};
    // Adds the kind as the last part: isTechGtin gives "Техническая карточка" and isSet gives
    // "Набор".
    rules.cardKind = true;
    const QString reply = QString::fromStdString(
        nlohmann::json{{"results",
                        {{{"gtin", "04600000000017"},
                          {"name", "Духи\n\"Роза\"\r\nлето"},
                          {"brand", "A;B"},
                          {"inn", "7700000000"},
                          {"volume", "50\nмл"},
                          {"goodStatus", "published"},
                          {"isTechGtin", true}},
                         {{"gtin", "04600000000024"}, {"name", "Архив"}, {"goodStatus", "archived"}},
                         {{"gtin", "04600000000031"}, {"name", "Гель"}, {"goodStatus", "draft"}, {"isSet", true}}}}}
            .dump());
    QStringList rows, gtins;
    ASSERT_TRUE(nk::GtinRowsByRules(rules, reply, false, rows, gtins));
    // The number at the start is the product's place in the reply. The archived second one is left
    // out but keeps its number, so the lines run 1, 3.
    EXPECT_EQ(rows, (QStringList{"1;04600000000017;\"Духи &quot;Роза&quot; лето\";\"A;B\";7700000000;\"50 мл\";"
                                 "\"published\";\"Техническая карточка\"",
                                 "3;04600000000031;\"Гель\";\"\";;\"\";\"draft\";\"Набор\""}));
    EXPECT_EQ(gtins, (QStringList{"04600000000017", "04600000000031"}));
    // Rows are added to the lists given, so they are emptied before the next call.
    rows.clear();
    gtins.clear();
    // With the flag on, the draft set drops out as well and only the first product is left.
    ASSERT_TRUE(nk::GtinRowsByRules(rules, reply, true, rows, gtins));
    EXPECT_EQ(gtins, QStringList{"04600000000017"});
    // No products and a reply that is not JSON both give false, so a caller cannot tell them apart
    // by the result.
    EXPECT_FALSE(nk::GtinRowsByRules(rules, R"({"results":[]})", false, rows, gtins));
    EXPECT_FALSE(nk::GtinRowsByRules(rules, "не JSON", false, rows, gtins));
}

// Runs the reader of every group that has one over a name and a brand with line breaks in them.
// The reply is fitted to each group first, because a reader may drop a product that is not its
// own.
TEST(GroupGtinRecords, EveryGroupsRecordsStayOneLine)
{
    // What a group that keeps only its own products reads them by: its id in the catalogue and
    // a code of its own (protective equipment bearing its sign).
    auto replyOf = [](int groupId, const std::string &code10 = "3305100000") {
        return QString::fromStdString(nlohmann::json{{"results",
                                                      {{{"gtin", "04600000000017"},
                                                        {"name", "Первая\nвторая"},
                                                        {"brand", "Бренд\r\nдва"},
                                                        {"goodStatus", "draft"},
                                                        {"productGroupId", std::to_string(groupId)},
                                                        {"tnVedCode", "6203"},
                                                        {"tnVedCode10", code10},
                                                        {"isPersonalProtectiveEquipment", "ДА"}}}}}
                                          .dump());
    };
    const QString reply = replyOf(1);
    for (const nk::CardDescriptor *d : nk::AllDescriptors()) {
        if (!d->services.gtinRows)
            continue;
        // A group keeps only its own products: by their ten-digit code, by the headings it
        // lists, or any; the first of those codes it keeps is one of its own.
        std::vector<std::string> codes;
        // The code is the first ten characters of the entry. The checks before it keep first()
        // from being called on an empty list.
        if (d->headings.setups.size() > 1 && !d->headings.codes.isEmpty() && !d->headings.codes.first().codes.isEmpty())
            codes.push_back(d->headings.codes.first().codes.first().left(10).toStdString());
        // A heading is filled up to a whole code, 6203 to 6203100000, so that a filter by the
        // beginning of the code can accept it.
        for (const QString &heading : d->ownCards.listHeadings)
            codes.push_back((heading + "100000").toStdString());
        codes.push_back("3305100000");
        QString reply;
        // Tries the codes in turn and keeps the reply of the first one that gives a row. If none
        // does, the last reply stays and the assertion below fails with the group's caption.
        for (const std::string &code : codes) {
            reply = replyOf(d->catalogueGroupId, code);
            QStringList kept, keptGtins;
            if (nk::GroupGtinRows(*d, reply, false, kept, keptGtins) && !kept.isEmpty())
                break;
        }
        // A row from before, with a line break of its own. It must come back untouched, which
        // shows that only the added row is cleaned.
        QStringList rows = {"прежняя\nстрока"}, gtins;
        ASSERT_TRUE(nk::GroupGtinRows(*d, reply, false, rows, gtins)) << d->caption.toStdString();
        // One row was there and the reply holds one product, so anything but two means that a row
        // was dropped or added twice.
        ASSERT_EQ(rows.size(), 2) << d->caption.toStdString();
        EXPECT_EQ(rows[0], "прежняя\nстрока") << "rows read before are the caller's";
        EXPECT_FALSE(rows[1].contains('\n') || rows[1].contains('\r')) << d->caption.toStdString();
        EXPECT_TRUE(rows[1].contains("Первая вторая")) << rows[1].toStdString();
    }
    nk::CardDescriptor none = BioDescriptor();
    // A group without a reader gives false and does not fail on the null pointer.
    none.services.gtinRows = nullptr;
    QStringList rows, gtins;
    EXPECT_FALSE(nk::GroupGtinRows(none, reply, false, rows, gtins));
}

namespace {

// A perfumery-like rework over the dietary-supplement descriptor: its kinds hold the technical card.
nk::CardDescriptor ReworkDescriptor()
{
    // Works on a copy, so the column numbers set here stay out of the other tests. The old name
    // goes to column 19, the last of the 20 that the order is widened to.
    nk::CardDescriptor d = BioDescriptor();
    nk::OrderReworkRules &r = d.orderRework;
    r.standard = 9;
    r.oldName = 19;
    r.columns = 20;
    r.countryAliases = kStepsAliases;
    return d;
}

// An order row: quantity, name, brand, unit, volume, package, material, type, then the country.
QStringList ReworkRow(const QString &quantity, const QString &name, const QString &brand, const QString &country,
                      const QString &unit = "МЛ", const QString &volume = "50")
{
    // Columns 8, 9, 11 and 12 stay empty. The regulation is expected in 9 and the card kind in 12,
    // both written by the rework.
    QStringList row(13);
    row[0] = quantity;
    row[1] = name;
    row[2] = brand;
    row[3] = unit;
    row[4] = volume;
    // Spaces and small letters on purpose: the package, the material and the type must come out
    // trimmed and in capitals.
    row[5] = " коробка ";
    row[6] = "картон";
    row[7] = "духи ";
    row[10] = country;
    return row;
}

StringTable ReworkOrder(const QList<QStringList> &rows)
{
    // Made with 13 columns, fewer than the rework's 20, so the tests can see whether it widens the
    // table.
    StringTable t(13, int(rows.size()) + 1);
    t.SetCells(0, 0, "Кол-во");
    t.SetCells(1, 0, "Наименование");
    for (int r = 0; r < rows.size(); ++r)
        t.SetRows(r + 1, rows[r]);
    return t;
}

// Puts the messages into one list in the order they were given, with the errors marked, so a
// single comparison covers text, order and kind.
QStringList ReworkTexts(const nk::OrderSheetRun &run)
{
    QStringList texts;
    for (const nk::OrderSheetMessage &m : run.messages)
        texts << (m.error ? "error: " : "") + m.text;
    return texts;
}

} // namespace

// Follows four order rows through the whole rework. Rows 1 and 3 share a name and merge into 5 + 7
// = 12, row 2 stays alone with 3, and row 4 has no quantity and is dropped.
TEST(GroupOrderRework, AnOrderBecomesTechnicalCardsMergedByName)
{
    const nk::CardDescriptor d = ReworkDescriptor();
    StringTable t = ReworkOrder(
        {ReworkRow("5", "Парфюм, Aqua", "Brand", "Англия"), ReworkRow("3", " Духи X ", " без ТОВАРНОГО знака ", ""),
         ReworkRow("7", "Парфюм, Aqua", "Brand", "англия"), ReworkRow("", "Одеколон Z", "Brand", "Россия")});
    // Set before the run: a regulation already in the row must not be replaced by the one from the
    // inputs.
    t.SetCells(9, 2, "ГОСТ 1");
    // The two flags are the brand in the name and then the volume in the name; both are on here.
    nk::OrderReworkInputs in{kStepsCountries, "ТР ТС 009/2011", true, true};
    const nk::OrderSheetRun run = nk::RunOrderRework(d, in, t);
    EXPECT_TRUE(run.complete);
    // The missing quantity is told as a plain message and does not stop the run, unlike a text
    // that does not read. 5 + 3 + 7 gives 15 both before and after the merge.
    EXPECT_EQ(ReworkTexts(run),
              (QStringList{"Не удалось просчитать количество кодов в заказе. Проверьте первую колонку",
                           "Количество кодов в заказе: 15",
                           "Количество кодов в заказе клиента: 15\r\nКоличество кодов  после  "
                           "обработки: 15",
                           "Сохраните таблицу для последующей работы"}));
    EXPECT_EQ(t.ColCount(), 20);
    ASSERT_EQ(t.RowCount(), 3) << "merged away, and the row without a quantity dropped";
    // The first row of the name carries the sum; the name loses what stands before its comma
    // and gains the brand and the volume, the order's own name kept beside.
    EXPECT_EQ(t.Cells(0, 1), "12");
    // "Парфюм, " is cut off up to the comma, then the brand and the volume are added, the unit in
    // small letters.
    EXPECT_EQ(t.Cells(1, 1), "Aqua, Brand, 50 мл");
    EXPECT_EQ(t.Cells(19, 1), "Парфюм, Aqua");
    // Coded from "Англия" through its alias. The row merged into this one had the country in small
    // letters.
    EXPECT_EQ(t.Cells(10, 1), "GB");
    EXPECT_EQ(t.Cells(12, 1), "Техническая карточка");
    EXPECT_EQ(t.Cells(9, 1), "ТР ТС 009/2011");
    EXPECT_EQ(t.Cells(5, 1), "КОРОБКА");
    EXPECT_EQ(t.Cells(6, 1), "КАРТОН");
    EXPECT_EQ(t.Cells(7, 1), "ДУХИ");
    // A brand meaning none in any case is the form's own words and stays out of the name.
    EXPECT_EQ(t.Cells(2, 2), "Без товарного знака");
    // This name has no comma, so nothing is cut from it; it is only trimmed and given its volume.
    EXPECT_EQ(t.Cells(1, 2), "Духи X, 50 мл");
    EXPECT_EQ(t.Cells(10, 2), "") << "an empty country stays empty";
    EXPECT_EQ(t.Cells(9, 2), "ГОСТ 1") << "a regulation of its own stays";
}

TEST(GroupOrderRework, TheNameBoxesAndAFormWithoutTheOldName)
{
    nk::CardDescriptor d = ReworkDescriptor();
    // A column of -1 switches its step off, and 0 columns leaves the width of the order as it is.
    d.orderRework.oldName = -1;
    d.orderRework.columns = 0;
    d.orderRework.standard = -1;
    StringTable t = ReworkOrder({ReworkRow("1", "Гель, для рук", "Brand", "RU", "Г", "100")});
    nk::OrderReworkInputs in{kStepsCountries, "не нужен", false, true};
    EXPECT_TRUE(nk::RunOrderRework(d, in, t).complete);
    EXPECT_EQ(t.ColCount(), 13);
    EXPECT_EQ(t.Cells(1, 1), "Гель, для рук, 100 г") << "without the old name nothing is cut";
    // With no column for the regulation, the text from the inputs is not written here.
    EXPECT_EQ(t.Cells(9, 1), "");
    in.volumeInName = false;
    in.brandInName = true;
    // A new table, because the run has already changed the name in the first one.
    StringTable u = ReworkOrder({ReworkRow("1", "Гель", "Brand", "RU")});
    EXPECT_TRUE(nk::RunOrderRework(d, in, u).complete);
    EXPECT_EQ(u.Cells(1, 1), "Гель, Brand");
}

// Both rows of the first order bear the same name, so a merge would show at once as a row fewer.
// The unknown country stops the run before that.
TEST(GroupOrderRework, ACountryOrAQuantityThatDoesNotReadStopsIt)
{
    const nk::CardDescriptor d = ReworkDescriptor();
    nk::OrderReworkInputs in{kStepsCountries, "ТР ТС 009/2011", false, false};
    StringTable country = ReworkOrder({ReworkRow("5", "A", "B", "Англия"), ReworkRow("5", "A", "B", "Атлантида")});
    const nk::OrderSheetRun stopped = nk::RunOrderRework(d, in, country);
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(ReworkTexts(stopped),
              QStringList{"Не удалось определить страну производства в таблице Атлантида исправьте ее и попробуйте "
                          "снова"});
    EXPECT_EQ(country.RowCount(), 3) << "nothing merged";
    EXPECT_EQ(country.Cells(10, 1), "GB") << "the passes before the check stay";

    // The rows around the unreadable one share its name, so 5 and 7 staying apart shows that the
    // merge did not even begin.
    StringTable quantity = ReworkOrder(
        {ReworkRow("5", "A", "B", "RU"), ReworkRow("пять", "A", "B", "RU"), ReworkRow("7", "A", "B", "RU")});
    const nk::OrderSheetRun refused = nk::RunOrderRework(d, in, quantity);
    EXPECT_FALSE(refused.complete);
    // Only the last message is compared, since others may come before it. Unlike an empty
    // quantity, this one is marked as an error.
    EXPECT_EQ(ReworkTexts(refused).last(),
              "error: Не удалось просчитать количество кодов в заказе. Проверьте первую колонку\r\nСтроки: 2");
    ASSERT_EQ(quantity.RowCount(), 4) << "the order is left unmerged";
    EXPECT_EQ(quantity.Cells(0, 1), "5");
    EXPECT_EQ(quantity.Cells(0, 3), "7");
}

// The editor's feed is built with the group chosen by hand and again with it fixed. Both must be
// equal, even though the control shows another group the second time.
TEST(GroupFeedWords, TheEditorsFeedSendsTheFixedGroup)
{
    nk::CardDescriptor d = LpDescriptor();
    const QString groupControl = d.editorFeed.groupSource;
    ASSERT_FALSE(groupControl.isEmpty());
    const QHash<QString, QString> values{
        {"cbTovarGtin", "Единица товара"}, {"acGtinBox", "4600000000017"}, {"mmNK", "Куртка"}};
    QHash<QString, QString> byHand = values;
    // The control holds the code and its name together; the feed takes just the 6203 before the
    // colon.
    byHand.insert(groupControl, "6203: Костюмы");
    const nk::EditorFeed expected = nk::BuildEditorFeed(d, byHand, {}, 1);
    ASSERT_TRUE(expected.refusal.isEmpty()) << expected.refusal.toStdString();
    ASSERT_EQ(expected.feed[0]["tnved"], "6203");

    // The fixed group is written in the control's form, name included, and is cut down in the same
    // way.
    d.editorFeed.fixedTnved = "6203: Костюмы";
    QHash<QString, QString> other = values;
    other.insert(groupControl, "6101: Пальто");
    const nk::EditorFeed built = nk::BuildEditorFeed(d, other, {}, 1);
    EXPECT_EQ(built.feed.dump(), expected.feed.dump());
    // Takes a descriptor without the fixed group, since d already has it, to show that the control
    // decides there.
    EXPECT_EQ(nk::BuildEditorFeed(LpDescriptor(), other, {}, 1).feed[0]["tnved"], "6101")
        << "without it the control's own group goes";
}

TEST(GroupSendCheck, TheTablesGroupsAreCheckedFirst)
{
    nk::CardDescriptor d = LpDescriptor();
    d.sending.tableGroups = {"3304", "3808"};
    // %1 is the table row and %2 the group found in it, so the wrong group of row 3 reads as "3 ТН
    // ВЭД: 3303".
    d.sending.tableGroupRefusal = "Для маркировки допустимы группы ТН ВЭД 3304 и 3808 \r\nПервая строка с неверной "
                                  "группой %1 ТН ВЭД: %2\r\nИсправьте ошибки в шаблоне и загрузите его заново";
    int groupCol = -1;
    for (int c = 0; c < d.columns.size(); ++c)
        if (d.columns[c].title == d.tableFeed.groupSource)
            groupCol = c;
    // Without the group's column the calls below would write to column -1, so the test stops here.
    ASSERT_GE(groupCol, 0);
    StringTable t(int(d.columns.size()), 4);
    t.SetCells(groupCol, 1, "3304");
    // The spaces must not count: the first wrong row has to be 3, not this one.
    t.SetCells(groupCol, 2, " 3808 ");
    t.SetCells(groupCol, 3, "3303");
    // The other cells are left blank, and still the answer is about the group, because that check
    // comes before the rest.
    const nk::SendCheck check = nk::CheckTableRows(d, t);
    ASSERT_TRUE(check.has_value());
    EXPECT_EQ(check->kind, nk::SendProblem::Kind::Error);
    EXPECT_EQ(check->message, "Для маркировки допустимы группы ТН ВЭД 3304 и 3808 \r\nПервая строка с неверной группой "
                              "3 ТН ВЭД: 3303\r\nИсправьте ошибки в шаблоне и загрузите его заново");
    t.SetCells(groupCol, 3, "3808");
    // The group check is called by itself here, so the blank cells of the other columns have no
    // part in the answer.
    EXPECT_FALSE(nk::CheckTableGroups(d, t).has_value());
    EXPECT_FALSE(nk::CheckTableGroups(LpDescriptor(), t).has_value()) << "a form without a list checks nothing";
}

// The second piece needs both things at once: its flag ticked and a code that begins with 3808. If
// either is missing the piece goes together with its ", ", so no loose comma is left.
TEST(GroupNameRule, APieceMayWaitForItsCode)
{
    nk::NameRule rule;
    nk::NamePiece base;
    base.part = nk::NamePart::Base;
    base.field = "ACcbVid";
    nk::NamePiece filling;
    filling.part = nk::NamePart::Text;
    filling.flag = "cbNapoln";
    filling.field = "cbFormat";
    filling.prefix = ", ";
    filling.textCase = nk::NameCase::Lower;
    filling.whenField = "edTNVED";
    // The code is compared exactly as it stands, without trimming: " 3808" with a space in front
    // does not begin with 3808. An empty code does not match either.
    filling.whenBegins = "3808";
    rule.pieces = {base, filling};
    const struct {
        QString code;
        bool ticked;
        QString name;
    } cases[] = {
        {"3808948000: Средства", true, "Антисептик, жидкость"},
        {"3808948000: Средства", false, "Антисептик"},
        {"3304990000: Прочие", true, "Антисептик"},
        {"", true, "Антисептик"},
        {" 3808", true, "Антисептик"},
    };
    for (const auto &c : cases) {
        nk::NameInputs in;
        in.texts = {{"ACcbVid", "АНТИСЕПТИК"}, {"cbFormat", "ЖИДКОСТЬ"}, {"edTNVED", c.code}};
        // The flag is present in the set when ticked and absent when not; there is no value for
        // "off".
        if (c.ticked)
            in.flags.insert("cbNapoln");
        EXPECT_EQ(nk::BuildName(rule, in), c.name) << c.code.toStdString() << c.ticked;
    }
    // The code is never printed in the name but still decides it, so it has to be among the fields
    // the name depends on.
    EXPECT_TRUE(nk::NameFields(rule).contains("edTNVED"));
}
