// The card table's check before it is sent, its cleaning, the questions after it, and the
// answers of the feed status and of drafts sent to moderation.
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/catalogue_texts.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// The descriptor comes by const reference, so a test that needs other rules copies it first, as
// HeldCardNeedsNoGroupOfTheForms does.
const nk::CardDescriptor &D()
{
    return LpDescriptor();
}

// Finds a column by its exact title in the descriptor, not in a table, so a table whose titles a
// test has altered can still be addressed. Callers index with the result directly, so the title
// must be one the descriptor has.
int SendCol(const char *title)
{
    const auto &columns = D().columns;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].title == QString::fromUtf8(title))
            return c;
    // ADD_FAILURE, because gtest's fatal ASSERT macros can't be used in a function that returns a
    // value.
    ADD_FAILURE() << "no column " << title;
    return -1;
}

// A card that passes every check; `cells` (title -> text) change it.
QStringList SendCard(const QHash<QString, QString> &cells = {})
{
    // 31 empty texts, the same width SendTable gives its table; a column not named below stays
    // empty.
    QStringList row(31);
    const QHash<QString, QString> good{
        {"Гр.ТНВЭД", "6203"},
        {"Наименование товара", "БРЮКИ МУЖСКИЕ"},
        {"Вид изделия", "БРЮКИ"},
        {"Цвет", "СИНИЙ"},
        {"Целевой пол", "МУЖСКОЙ"},
        {"ТН ВЭД 10", "6203423100"},
        {"ГТИН", "4600000000107"},
        {"Признак", "Единица товара"},
        {"Категория", "Брюки, бриджи, шорты"},
    };
    // The good cells go in first and the changes after them, so a change wins: {"ГТИН", ""} blanks
    // the number set here.
    for (auto it = good.cbegin(); it != good.cend(); ++it)
        row[SendCol(it.key().toUtf8())] = it.value();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        row[SendCol(it.key().toUtf8())] = it.value();
    return row;
}

// The titles, then the cards.
StringTable SendTable(const QList<QStringList> &cards)
{
    // One row more than the cards, for the titles: card r of the list lands in row r + 1, so tests
    // read the first card from row 1.
    StringTable t(31, int(cards.size()) + 1);
    QStringList titles;
    for (const nk::CardColumn &c : D().columns)
        titles << c.title;
    t.SetRows(0, titles);
    for (int r = 0; r < cards.size(); ++r)
        t.SetRows(r + 1, cards[r]);
    return t;
}

// Copies of one card, GTIN included, so nothing but their number differs between two such tables.
// That 500 of them pass also shows that the check takes repeated GTINs.
StringTable SendCards(int count)
{
    return SendTable(QList<QStringList>(count, SendCard()));
}

using SendKind = nk::SendProblem::Kind;

// The check of a table of these cards: none where `message` is empty, else that message.
nk::SendCheck ExpectSendCheck(const nk::CardDescriptor &d, const QList<QStringList> &cards, const char *name,
                              const QString &message)
{
    // The check edits the table it is given, so each call builds its own. Tests that look at the
    // cleaned cells call CheckTableRows themselves and keep the table.
    StringTable table = SendTable(cards);
    const nk::SendCheck check = nk::CheckTableRows(d, table);
    if (message.isEmpty())
        EXPECT_FALSE(check) << name << ": " << (check ? check->message.toStdString() : std::string());
    else if (!check)
        ADD_FAILURE() << name << ": passed";
    else
        EXPECT_EQ(check->message, message) << name;
    return check;
}

// Both sides of the limit. The titles don't count as a card: the table that passes has 501 rows,
// the one that is stopped 502.
TEST(CardSendRules, FiveHundredCardsGoFiveHundredAndOneDoNot)
{
    StringTable ok = SendCards(500);
    EXPECT_FALSE(nk::CheckTableRows(D(), ok));
    StringTable tooMany = SendCards(501);
    const nk::SendCheck check = nk::CheckTableRows(D(), tooMany);
    // ASSERT, since the lines below read through the result, which holds no problem when the table
    // passed.
    ASSERT_TRUE(check);
    EXPECT_EQ(
        check->message,
        "Количество карточек в одном пакете не может превышать 500\r\nРазделите таблицу на части и попробуйте снова");
    // Too many cards is a Message, while the stops in the next test are Errors; the form shows the
    // two in different boxes.
    EXPECT_EQ(check->kind, SendKind::Message);
}

TEST(CardSendRules, EachStoppingCheckNamesItsProblemInAnErrorBox)
{
    // One text serves two cases: a kind that isn't accepted here ("Набор") and an empty one.
    const QString kinds = "Не для всех товаров в таблице заполнен признак карточек\r\nУкажите его в колонке "
                          "\"Признак\" (Единица товара, Комплект или Техническая карточка)";
    const QString codes = "Не все коды ТН ВЭД содержат 10 знаков\r\nИсправьте таблицу и загрузите заново";
    // Each case starts from a passing card and changes just the cells its rule reads, so the
    // message can't come from another defect. The category is named trimmed: " Шляпы " gives
    // "(Шляпы)", an empty one "()".
    const struct {
        const char *name;
        QHash<QString, QString> cells;
        QString message; // empty: passes
    } cases[] = {
        {"a set", {{"Признак", "Набор"}}, kinds},
        {"no kind", {{"Признак", ""}}, kinds},
        {"a kit", {{"Признак", "Комплект"}}, ""},
        {"a technical card", {{"Признак", "Техническая карточка"}, {"ГТИН", ""}}, ""},
        {"unknown category",
         {{"Категория", " Шляпы "}},
         "В таблице указаны не допустимые категории (Шляпы)\r\nИсправьте таблицу и загрузите заново"},
        {"no category",
         {{"Категория", ""}},
         "В таблице указаны не допустимые категории ()\r\nИсправьте таблицу и загрузите заново"},
        {"nine digits", {{"ТН ВЭД 10", "620342310"}}, codes},
        {"eleven digits", {{"ТН ВЭД 10", "62034231001"}}, codes},
        // Compared after the kind column went to upper case.
        {"not listed without own kind",
         {{"Вид изделия", " нет в справочнике"}},
         "В таблице не указан собственный вид товара для значения НЕТ В СПРАВОЧНИКЕ\r\n"
         "Исправьте таблицу и загрузите заново"},
        {"not listed with own kind",
         {{"Вид изделия", "НЕТ В СПРАВОЧНИКЕ"}, {"Вид товара (при отсутствии)", "ЮБКА"}},
         ""},
        // A card the catalogue holds goes by its id: no code or category of its own is no fault,
        // a wrong one still is.
        {"a held card without a code or a category",
         {{"Id в каталоге", "778899"}, {"ТН ВЭД 10", " "}, {"Категория", ""}},
         ""},
        {"a held card's code of nine digits", {{"Id в каталоге", "778899"}, {"ТН ВЭД 10", "620342310"}}, codes},
        {"a held card's unknown category",
         {{"Id в каталоге", "778899"}, {"Категория", "Шляпы"}},
         "В таблице указаны не допустимые категории (Шляпы)\r\nИсправьте таблицу и загрузите заново"},
        {"a blank id is no card of the catalogue", {{"Id в каталоге", " "}, {"ТН ВЭД 10", ""}}, codes},
    };
    for (const auto &c : cases) {
        // The defect in the second card: every row is looked at.
        const nk::SendCheck check = ExpectSendCheck(D(), {SendCard(), SendCard(c.cells)}, c.name, c.message);
        // Passing cases have no kind to read. An ASSERT here would end the whole test at the first
        // of them.
        if (check) {
            EXPECT_EQ(check->kind, SendKind::Error) << c.name;
        }
    }
}

// A form that takes only some groups in its table: a card the catalogue holds may have none.
TEST(CardSendRules, HeldCardNeedsNoGroupOfTheForms)
{
    // A copy, so that the groups set below don't reach the shared descriptor the other tests use.
    nk::CardDescriptor d = D();
    d.sending.tableGroups = {"6203"};
    // %1 takes the card's number counted from 1 and %2 its group. The changed card is the second,
    // so group 6204 reads "2: 6204" and an empty group "2: ".
    d.sending.tableGroupRefusal = "%1: %2";
    const struct {
        const char *name;
        QHash<QString, QString> cells;
        QString message; // empty: passes
    } cases[] = {
        {"a group of the form", {}, ""},
        {"a held card without a group", {{"Id в каталоге", "778899"}, {"Гр.ТНВЭД", ""}}, ""},
        {"a held card of another group", {{"Id в каталоге", "778899"}, {"Гр.ТНВЭД", "6204"}}, "2: 6204"},
        {"a new card without a group", {{"Гр.ТНВЭД", ""}}, "2: "},
    };
    // The id excuses an empty group, not a wrong one: the held card with 6204 is stopped just as a
    // new card without a group is.
    for (const auto &c : cases)
        ExpectSendCheck(d, {SendCard(), SendCard(c.cells)}, c.name, c.message);
}

TEST(CardSendRules, PassingTableIsUpperCasedAndCleaned)
{
    // Stray spaces and lower case in three columns, then a backslash and a line break in the name:
    // one row shows both the upper-casing and the cleaning. "Состав" is the control that must keep
    // its case.
    StringTable table = SendTable({SendCard({{"Вид изделия", " брюки "},
                                             {"Цвет", "синий "},
                                             {"Целевой пол", "мужской"},
                                             {"Наименование товара", "Брюки\\шорты\r\nлетние"},
                                             {"Состав", "хлопок"}})});
    // Row 0 holds the titles. SendCol still finds this column afterwards, because it reads the
    // descriptor's titles and not the table's.
    table.SetCells(SendCol("Артикул"), 0, "Арт\nикул");
    EXPECT_FALSE(nk::CheckTableRows(D(), table));
    EXPECT_EQ(table.Cells(SendCol("Вид изделия"), 1), "БРЮКИ");
    EXPECT_EQ(table.Cells(SendCol("Цвет"), 1), "СИНИЙ");
    EXPECT_EQ(table.Cells(SendCol("Целевой пол"), 1), "МУЖСКОЙ");
    EXPECT_EQ(table.Cells(SendCol("Состав"), 1), "хлопок") << "only the three word columns";
    // The carriage return and the line feed become one space each, hence the two spaces before
    // "летние"; the backslash becomes a slash.
    EXPECT_EQ(table.Cells(SendCol("Наименование товара"), 1), "Брюки/шорты  летние");
    EXPECT_EQ(table.Cells(SendCol("Артикул"), 0), "Арт икул") << "titles too";
}

// Pins the order of the steps: upper-casing, then the own-kind check, then the cleaning of cells.
// The own kind is missing here, so the check stops between the last two, with the colour changed
// and the backslash still there.
TEST(CardSendRules, CleaningDoneStaysWhenALaterStepStops)
{
    StringTable table =
        SendTable({SendCard({{"Цвет", "синий"}, {"Вид изделия", "нет в справочнике"}, {"Артикул", "a\\b"}})});
    ASSERT_TRUE(nk::CheckTableRows(D(), table));
    EXPECT_EQ(table.Cells(SendCol("Цвет"), 1), "СИНИЙ");
    EXPECT_EQ(table.Cells(SendCol("Артикул"), 1), "a\\b") << "the cells are cleaned after the own-kind check";
}

TEST(CardSendRules, UnlistedColoursAreAskedAboutOnceEachSorted)
{
    // The check has to run before the questions: it is what turns "синий" into the listed "СИНИЙ".
    // The questions compare the text they find in the table.
    StringTable listed = SendTable({SendCard({{"Цвет", "синий"}})});
    ASSERT_FALSE(nk::CheckTableRows(D(), listed));
    EXPECT_TRUE(nk::TableQuestions(D(), listed).isEmpty()) << "a lower-case listed colour passes";

    StringTable table = SendTable(
        {SendCard({{"Цвет", "ЗЕЛЕНО-БУРЫЙ"}}), SendCard({{"Цвет", "аква"}}), SendCard({{"Цвет", "АКВА"}}), SendCard()});
    // The check also makes "аква" and "АКВА" the same text, so they are asked about once. The
    // result is sorted, not in table order: АКВА comes first though ЗЕЛЕНО-БУРЫЙ stands in the
    // first card, and the fourth card's СИНИЙ is left out.
    ASSERT_FALSE(nk::CheckTableRows(D(), table));
    EXPECT_EQ(nk::TableQuestions(D(), table),
              QStringList{"Цвета отсутствуют в списке допустимых \r\nАКВА  \r\nЗЕЛЕНО-БУРЫЙ  \r\n"
                          "Вы уверены, что хотите их оставить?"});
}

TEST(CardSendRules, PermitDatesThatDontReadAreNamedInAQuestion)
{
    // Three cases in one table: a date that doesn't exist (31 February), a good one, and a
    // certificate with no date at all. A document with an empty date counts as unreadable.
    StringTable table =
        SendTable({SendCard({{"Декларация о соответствии", "ЕАЭС N RU Д-1"}, {"Дата ДС", "31.02.2026"}}),
                   SendCard({{"Сертификат соответствия", "СС-2"}, {"Дата СС", "01.03.2026"}}),
                   SendCard({{"Сертификат соответствия", "СС-3"}})});
    // Both bad dates share one question. The row numbers count cards from 1 without the titles, so
    // the third card is "строка 3" although it stands in row 3 below a title row 0.
    EXPECT_EQ(nk::TableQuestions(D(), table),
              QStringList{"Даты документов не читаются как дата дд.мм.гггг, документы не будут отправлены:\r\n"
                          "строка 1, \"Дата ДС\": \"31.02.2026\"\r\n"
                          "строка 3, \"Дата СС\": \"\"\r\n"
                          "Отправить карточки без этих документов?"});
}

// The group is overwritten even when it was filled: 6101 gives way to 6203 from 6203423100. A code
// shorter than four digits is taken whole, so "42" replaces the second card's 6203. The column's
// title changes as well.
TEST(CardSendRules, GroupColumnTakesTheCodesFirstFourDigits)
{
    StringTable table =
        SendTable({SendCard({{"Гр.ТНВЭД", "6101"}, {"ТН ВЭД 10", "6203423100"}}), SendCard({{"ТН ВЭД 10", "42"}})});
    nk::GroupsFromTnved10(D(), table);
    EXPECT_EQ(table.Cells(0, 0), "Группа ТН ВЭД");
    EXPECT_EQ(table.Cells(0, 1), "6203");
    EXPECT_EQ(table.Cells(0, 2), "42");
}

TEST(CardSendRules, FeedStatusAnswers)
{
    // The descriptor's text for status 0, handed to the calls that put an HTTP status into words.
    const QString s0 = D().status0Text;
    const struct {
        const char *name;
        int status;
        const char *reply;
        QString message;
        QStringList errorLines;
        bool clearGtin;
    } cases[] = {
        {"no reply", 0, "", "Не удалось получить статус фида. Национальный каталог не доступен", {}, false},
        {"not found", 404, "", "Ошибка (404) " + nk::NkHttpStatusText(404, s0), {}, false},
        {"moderated", 200, R"({"result":{"status":"Moderated"}})", "Статус фида: Прошел модерацию", {}, true},
        {"received", 200, R"({"result":{"status":"Received"}})", "Статус фида: На модерации", {}, true},
        {"rejected",
         200,
         R"({"result":{"status":"Rejected","error_details":{"commonError":"Ошибки в карточках",)"
         R"("items":[{"gtin":"4600000000107","errors":[{"text":"нет цвета"},{"text":"нет размера"}]}]}}})",
         "Запрос отклонен по причине: \r\nОшибки в карточках\r\n4600000000107  нет цвета\r\n"
         "4600000000107  нет размера\r\n",
         {"4600000000107  нет цвета", "4600000000107  нет размера"},
         false},
    };
    // In the rejected case one item has two errors, and each becomes a line of its own with the
    // GTIN repeated. The message holds the common error first, then the same lines.
    for (const auto &c : cases) {
        const nk::FeedStatusReport r = nk::ReadFeedStatusAnswer(c.status, QString::fromUtf8(c.reply), s0);
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.errorLines, c.errorLines) << c.name;
        // Only the rejected case has error lines, so their presence stands for the expected flag.
        EXPECT_EQ(r.rejected, !c.errorLines.isEmpty()) << c.name;
        EXPECT_EQ(r.clearGtin, c.clearGtin) << c.name;
    }
}

TEST(CardSendRules, OnlyExactDraftsAndCardsNeedingChangesAreListed)
{
    // The titles and four rows, in the nine columns of the list of own cards, not the 31 of the
    // prepared table.
    StringTable table(9, 5);
    table.SetRows(0, D().listColumns);
    const char *statuses[] = {"Черновик", "Черновик, Требует изменений", "Требует изменений", "Опубликована"};
    for (int r = 0; r < 4; ++r) {
        // Column 5 is the status and column 6 the id, so the ids run from 100 to 103 in the order
        // of the statuses above.
        table.SetCells(5, r + 1, QString::fromUtf8(statuses[r]));
        table.SetCells(6, r + 1, QString::number(100 + r));
    }
    // The status is compared whole: the joined one (101) contains both accepted texts and is still
    // left out, as is the published card (103).
    EXPECT_EQ(nk::ListedDraftIds(D(), table), (QStringList{"100", "102"}));
}

TEST(CardSendRules, OneDraftAnswers)
{
    const QString s0 = D().status0Text;
    EXPECT_EQ(nk::OneDraftAnswer(200, R"({"result":{"good_id":"77"}})", s0),
              "Карточка c ID 77 успешно отправлена на модерацию");
    // A 200 with an empty body is no success: it has its own text, apart from the HTTP errors.
    EXPECT_EQ(nk::OneDraftAnswer(200, "", s0), "Пришел пустой ответ при отправке карточки. Попробуйте позже");
    EXPECT_EQ(nk::OneDraftAnswer(200, R"({"result":{"good_id":"77","error":"Карточка заблокирована"}})", s0),
              "Карточка заблокирована")
        << "a refusal is not told as a success";
    // Status 0 goes the way of the other failures, number included, with the description taken
    // from the descriptor's text.
    EXPECT_EQ(nk::OneDraftAnswer(0, "", s0),
              "Ошибка (0) отправки карточки на модерацию. Описание: " + nk::NkHttpStatusText(0, s0));
}

TEST(CardSendRules, DraftRunSummaries)
{
    const QString s0 = D().status0Text;
    // Builds the answer to an accepted draft; ok("2") carries good_id "2" and no error.
    auto ok = [](const char *id) { return QStringLiteral(R"({"result":{"good_id":"%1"}})").arg(id); };
    {
        // A new run in each block, because a run gathers its results until Summary is read.
        nk::DraftRun run(s0);
        for (const char *id : {"1", "2", "3"})
            EXPECT_TRUE(run.Add(id, 200, ok(id)));
        EXPECT_EQ(run.Summary(), "Карточки товаров успешно отправлены на модерацию\r\n1\r\n2\r\n3\r\n");
    }
    {
        // Every failure is told, not only the last card's.
        nk::DraftRun run(s0);
        // True means that the run may go on, not that the card was accepted: a 404, a refusal in a
        // 200 and a status of 0 all let the next card be sent.
        EXPECT_TRUE(run.Add("1", 404, ""));
        EXPECT_TRUE(run.Add("2", 200, ok("2")));
        EXPECT_TRUE(run.Add("3", 200, R"({"result":{"good_id":"3","error":"Нет фото"}})"));
        EXPECT_TRUE(run.Add("4", 0, ""));
        // Accepted ids come first, then the failures in the order they were added, so card 1's
        // error stands after card 2.
        EXPECT_EQ(run.Summary(), "Карточки товаров успешно отправлены на модерацию\r\n2\r\n"
                                 "ID 1: Ошибка (404) "
                                     + nk::NkHttpStatusText(404, s0) + "\r\nID 3: Нет фото\r\nID 4: Ошибка (0) "
                                     + nk::NkHttpStatusText(0, s0) + "\r\n");
    }
    {
        nk::DraftRun run(s0);
        // With nothing accepted the opening line changes; it gets a line break only when failures
        // follow it.
        EXPECT_EQ(run.Summary(), "Ни одна из карточек не отправлена на модерацию");
        run.Add("1", 500, "");
        EXPECT_EQ(run.Summary(), "Ни одна из карточек не отправлена на модерацию\r\nID 1: Ошибка (500) "
                                     + nk::NkHttpStatusText(500, s0) + "\r\n");
    }
    {
        nk::DraftRun run(s0);
        // False tells the caller to stop. An empty body does this only with status 200; in the
        // block above it came with 404 and 0, and the run went on.
        EXPECT_FALSE(run.Add("1", 200, ""));
        EXPECT_EQ(run.Summary(), "Пришел пустой ответ при отправке карточек. Попробуйте позже.");
    }
    {
        // Stopped midway: what went before is still told.
        nk::DraftRun run(s0);
        run.Add("1", 200, ok("1"));
        // "{}" is readable JSON but has no result in it, and stops the run just like an empty
        // body.
        EXPECT_FALSE(run.Add("2", 200, "{}"));
        // The reason for the stop leads, and the cards accepted before it follow; the card that
        // stopped the run isn't listed.
        EXPECT_EQ(run.Summary(), "Пришел пустой ответ при отправке карточек. Попробуйте позже.\r\n"
                                 "Карточки товаров успешно отправлены на модерацию\r\n1\r\n");
    }
}

} // namespace
