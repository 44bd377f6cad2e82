// The fill of the permit-document table from the catalogue cards: the card reader, the
// batches with their refusals and questions, and the card list request against the fake
// catalogue.
#include "catalogue/core/catalogue_calls.h"
#include "catalogue/core/catalogue_cards.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/permit_fill.h"
#include "catalogue/core/permit_table.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/test_ca.h"
#include "platform/ini_file.h"
#include "services/exchange_log.h"
#include "support/program_fixture.h"
#include "support/program_test.h"

#include <gtest/gtest.h>

using namespace CatalogueFake;

namespace {

// Checks the fill at three depths. FillRdFromCards gets reply text built by the fake's card
// helpers, and its result is read back from the rows of a StringTable. FillRdFromCatalogue runs
// without a network, its requests, messages and progress going through the hooks of ScriptedFill,
// which records them for comparison. The CardListRequest tests send NkGetProductsByGtins to a fake
// service named in the settings file, and share the globals CurrentToken and ExchangeLogOn, which
// have to be reset after each test.
const QString kGtinA = QStringLiteral("04601234567893");
const QString kGtinB = QStringLiteral("04601234567800");

// rd with a title row and one row per GTIN.
StringTable Rd(const QStringList &gtins)
{
    // Row 0 is the title row, so the GTIN at index i lands in row i + 1, and an empty list still
    // gives a table of one row.
    StringTable rd(rd::kColumns, int(gtins.size()) + 1);
    for (int i = 0; i < gtins.size(); ++i)
        rd.SetCells(rd::kGtin, i + 1, gtins[i]);
    return rd;
}

QString Reply(const QList<Card> &cards)
{
    return QString::fromUtf8(CardsReply(cards).body);
}

QStringList Gtins(int count)
{
    QStringList gtins;
    // Ten fixed digits and a counter padded to four make 14, so 7 gives 04600000000007. The same
    // index gives the same GTIN in each call, which lets Gtins(1)[0] stand for the first of
    // Gtins(60).
    for (int i = 0; i < count; ++i)
        gtins << QStringLiteral("0460000000%1").arg(i, 4, 10, QLatin1Char('0'));
    return gtins;
}

// Hooks that answer from a script and record what the fill did.
struct ScriptedFill {
    // By default a readable reply without cards: no row gets filled, so the fill goes on to ask
    // for each GTIN alone.
    std::function<NkCardsReply(const QStringList &, bool)> answer = [](const QStringList &, bool) {
        return NkCardsReply{QStringLiteral("{\"result\":[]}"), 200};
    };
    QList<bool> answers; // the user's answers, in order (then "Нет")
    QList<QPair<bool, QStringList>> requests;
    QStringList errors; // texts shown; "?" in front of the questions
    QList<int> progress;
    int steps = 0;

    RdFillHooks Hooks()
    {
        // The hooks capture this, so the ScriptedFill must stay alive and in place for as long as
        // they are used.
        RdFillHooks h;
        h.request = [this](const QStringList &gtins, bool publicCards) {
            // Recorded before the answer is worked out, so refused and unreadable requests are
            // counted too.
            requests.append({publicCards, gtins});
            return answer(gtins, publicCards);
        };
        h.error = [this](const QString &text, bool goOn) {
            errors << (goOn ? QStringLiteral("?") : QString()) + text;
            // A plain message returns false without using up an answer. A question takes the next
            // one, and once the list is empty the reply is "no", so a script can't keep a fill
            // going by accident.
            return goOn && !answers.isEmpty() && answers.takeFirst();
        };
        h.progress = [this](int maximum) { progress << maximum; };
        h.step = [this] { ++steps; };
        h.pending = [] {};
        return h;
    }
    QList<int> BatchSizes() const
    {
        // Own and public requests both count here, so a batch asked again as public cards shows up
        // twice.
        QList<int> sizes;
        for (const auto &r : requests)
            sizes << int(r.second.size());
        return sizes;
    }
};

} // namespace

TEST(PermitCards, DocumentsNamesAndTnVedGoToTheRowsOfTheirGtins)
{
    // Row 1 holds B, rows 2 and 3 both hold A, so the cards come in another order than the rows.
    StringTable rd = Rd({kGtinB, kGtinA, kGtinA});
    // mid(1) drops the leading zero and leaves 13 digits, which match the row only after padding.
    // The TN VED code stands between two documents to show that the later document replaces kind,
    // number and date but not the code.
    Card a = CardOf(kGtinA.mid(1), QStringLiteral("Крем \"Нежный\""),
                    {PermitAttr(kConformityDeclaration, QStringLiteral("ЕАЭС N RU Д-RU.1:::2022-01-31")),
                     PermitAttr(kTnVed10, QStringLiteral("3304990000")),
                     PermitAttr(kConformityCertificate, QStringLiteral("РОСС RU.2:::2023-04-05")),
                     Attr{QStringLiteral("Цвет"), QStringLiteral("белый"), QString(), 2}});
    Card b = CardOf(kGtinB, QStringLiteral("Мыло"), {PermitAttr(kRefusalLetter, QStringLiteral("ОП-7:::2021-02-03"))});
    Card stranger = CardOf(QStringLiteral("04600000000000"), QStringLiteral("Чужой"),
                           {PermitAttr(kStateRegistration, QStringLiteral("RU.3:::2020-01-01"))});
    // Carries B's number under another identifier type and comes after B's real card, so row 1
    // keeping its name shows that the type is checked.
    Card notGtin = CardOf(kGtinB, QStringLiteral("Не тот"), {});
    notGtin.identifiers[0].type = QStringLiteral("ntin");
    // Cards that match no row don't make the reply unreadable.
    ASSERT_EQ(FillRdFromCards(rd, Reply({a, b, stranger, notGtin})), CardsReplyRead::Read);
    // The GTIN padded to 14 digits; the later document wins; only the first row of a GTIN.
    EXPECT_EQ(rd.Rows(2).mid(0, 7),
              QStringList({kGtinA, QStringLiteral("Сертификат соответствия"), QStringLiteral("РОСС RU.2"),
                           QStringLiteral("05.04.2023"), QStringLiteral("3304990000"), QString(),
                           QStringLiteral("Крем \"Нежный\"")}));
    // The second row of the same GTIN keeps only its GTIN.
    EXPECT_EQ(rd.Rows(3).mid(0, 7),
              QStringList({kGtinA, QString(), QString(), QString(), QString(), QString(), QString()}));
    // A refusal letter keeps its whole value and no date.
    EXPECT_EQ(rd.Rows(1).mid(0, 7),
              QStringList({kGtinB, QStringLiteral("Отказное письмо"), QStringLiteral("ОП-7:::2021-02-03"), QString(),
                           QString(), QString(), QStringLiteral("Мыло")}));
}

TEST(PermitCards, PermitValuesSplitAtTheirMark)
{
    // The first ":::" ends the number and the rest is the date. A rest that starts as
    // year-month-day is turned round and loses its time; another rest stays as it is, even with a
    // second mark in it, as in "B:::2023-05-17".
    const struct {
        const char *value, *number, *date;
    } cases[] = {
        {"РОСС RU.1:::2023-05-17", "РОСС RU.1", "17.05.2023"},
        {"РОСС RU.1", "РОСС RU.1", ""},
        {"A:::B:::2023-05-17", "A", "B:::2023-05-17"},
        {"N1:::", "N1", ""},
        {"N1:::17.05.2023", "N1", "17.05.2023"},
        {"N1:::2023-05-17T10:00:00", "N1", "17.05.2023"},
    };
    for (const auto &c : cases) {
        const PermitValue v = SplitPermitValue(QString::fromUtf8(c.value));
        EXPECT_EQ(v.number, QString::fromUtf8(c.number)) << c.value;
        EXPECT_EQ(v.date, QString::fromUtf8(c.date)) << c.value;
    }
}

// Replies of unexpected shape are told apart from replies without cards.
TEST(PermitCards, UnexpectedShapesAreUnreadableAndWriteNothing)
{
    const QString full = Reply({CardOf(kGtinA, QStringLiteral("Крем"), {})});
    // An empty reply and an empty object count as read, with no cards. An object that has members
    // but no "result", or whose "result" isn't an array, is unreadable.
    const struct {
        QString reply;
        CardsReplyRead read;
    } cases[] = {
        {QString(), CardsReplyRead::Read},
        {QStringLiteral("{}"), CardsReplyRead::Read},
        {QStringLiteral("{\"result\":[]}"), CardsReplyRead::Read},
        {QStringLiteral("<html>502 Bad Gateway</html>"), CardsReplyRead::Unreadable},
        {QStringLiteral("{\"status\":\"ok\"}"), CardsReplyRead::Unreadable},
        {QStringLiteral("{\"result\":{\"errors\":[]}}"), CardsReplyRead::Unreadable},
        {QStringLiteral("[1,2]"), CardsReplyRead::Unreadable},
        {full.left(full.size() - 3), CardsReplyRead::Unreadable},
    };
    for (const auto &c : cases) {
        StringTable rd = Rd({kGtinA});
        EXPECT_EQ(FillRdFromCards(rd, c.reply), c.read) << c.reply.toStdString();
        // Column 0 is skipped because Rd filled it with the GTIN; the other columns must stay
        // empty even after a readable reply.
        EXPECT_TRUE(rd.Rows(1).mid(1).join(QString()).isEmpty()) << c.reply.toStdString();
    }
}

TEST(PermitCards, BatchesOfTheSizeAndTheRestThenEachUnfilledGtinAlone)
{
    ScriptedFill fill;
    StringTable rd = Rd(Gtins(60));
    // Every GTIN but the first gets a document in the batches.
    fill.answer = [](const QStringList &gtins, bool) {
        // The first GTIN is left out of the reply, so its row alone stays without a document.
        QList<Card> cards;
        for (const QString &g : gtins)
            if (g != Gtins(1)[0])
                cards << CardOf(g, g, {PermitAttr(kConformityDeclaration, QStringLiteral("D:::2024-01-02"))});
        return NkCardsReply{Reply(cards), 200};
    };
    ASSERT_TRUE(FillRdFromCatalogue(rd, 25, fill.Hooks()));
    // 60 GTINs by 25 make 25, 25 and 10; the last request is the second pass for the single
    // unfilled row.
    EXPECT_EQ(fill.BatchSizes(), QList<int>({25, 25, 10, 1}));
    EXPECT_EQ(fill.requests.last().second, Gtins(1));
    // Each pass reports its number of requests as the maximum and then 0 when it is done: 3
    // batches, then 1 GTIN alone.
    EXPECT_EQ(fill.progress, QList<int>({3, 0, 1, 0}));
    // Rd leaves row 0 empty, so the titles come from the fill.
    EXPECT_EQ(rd.Rows(0).mid(0, 7), RdTitles());
    EXPECT_TRUE(fill.errors.isEmpty());

    // The batch size is bounded to 1..25; a GTIN in three rows is asked once.
    for (const auto &[size, asked] : {std::pair{40, 25}, std::pair{0, 1}}) {
        ScriptedFill bounded;
        // 32 rows but 30 different GTINs, the first of them standing in three rows.
        StringTable many = Rd(Gtins(30) + Gtins(1) + Gtins(1));
        FillRdFromCatalogue(many, size, bounded.Hooks());
        EXPECT_EQ(bounded.BatchSizes().value(0), asked) << size;
        int total = 0;
        // Only the first pass is summed, since the default answer fills nothing and the second
        // pass asks for everything again. At size 25 that is two batches, 25 and 5; at size 1 it
        // is 30. Repeated GTINs would bring the sum above 30.
        for (int n : bounded.BatchSizes().mid(0, asked == 25 ? 2 : 30))
            total += n;
        EXPECT_EQ(total, 30) << size;
    }
}

TEST(PermitCards, RefusalsAskToGoOnAndNoStopsTheFill)
{
    const QStringList gtins = Gtins(5);
    // Own cards refused with 404: asked again as public cards; the public ones refused too.
    ScriptedFill fill;
    fill.answer = [](const QStringList &, bool) {
        return NkCardsReply{QStringLiteral("{\"result\":{\"errors\":[{\"message\":\"Не найдено\"}]}}"), 404};
    };
    // One "yes" only; the second question finds the list empty and gets "no".
    fill.answers = {true};
    StringTable rd = Rd(gtins);
    // Stopping at the user's wish still returns true; false is what an unreadable reply gives.
    ASSERT_TRUE(FillRdFromCatalogue(rd, 2, fill.Hooks()));
    // Batch 1 refused, "Да"; batch 2 refused, "Нет": no third batch, no second pass.
    ASSERT_EQ(fill.requests.size(), 4);
    EXPECT_EQ(fill.requests[0], (QPair<bool, QStringList>{false, gtins.mid(0, 2)}));
    EXPECT_EQ(fill.requests[1], (QPair<bool, QStringList>{true, gtins.mid(0, 2)}));
    EXPECT_EQ(fill.requests[2], (QPair<bool, QStringList>{false, gtins.mid(2, 2)}));
    const QString question = QStringLiteral("?ОШИБКА (404)!\r\nНе найдено\r\n\r\nПродолжить заполнение?");
    // One question per batch, although both its own and its public request were refused.
    EXPECT_EQ(fill.errors, QStringList({question, question}));
    EXPECT_EQ(rd.Rows(0).mid(0, 7), RdTitles());

    // No reply: not asked again as public cards; the last batch only tells.
    ScriptedFill offline;
    offline.answer = [](const QStringList &, bool) { return NkCardsReply{}; };
    StringTable one = Rd(gtins.mid(0, 1));
    FillRdFromCatalogue(one, 25, offline.Hooks());
    ASSERT_EQ(offline.requests.size(), 1);
    // No "?" in front, as there is no further batch to go on to, and the unfilled GTIN isn't asked
    // for alone afterwards.
    EXPECT_EQ(offline.errors,
              QStringList{QStringLiteral("ОШИБКА!\r\nНациональный каталог не доступен или отсутствует интернет")});

    // A refusal without messages.
    EXPECT_EQ(RdRequestErrorText({QStringLiteral("oops"), 500}),
              QStringLiteral("ОШИБКА (500)!\r\nНе удалось получить реквизиты по ГТИН из каталога"));
}

TEST(PermitCards, AnUnreadableReplyGivesTheFillUp)
{
    ScriptedFill fill;
    // The status is 200, so only the cut-off JSON can make this fail.
    fill.answer = [](const QStringList &, bool) {
        return NkCardsReply{QStringLiteral("{\"result\":[{\"identified"), 200};
    };
    StringTable rd = Rd(Gtins(3));
    EXPECT_FALSE(FillRdFromCatalogue(rd, 2, fill.Hooks()));
    // Three GTINs by 2 would need a second batch, but it is never sent.
    EXPECT_EQ(fill.requests.size(), 1);
    // Told without a question, though a batch is left.
    EXPECT_EQ(fill.errors, QStringList{QStringLiteral("ОШИБКА!\r\nОтвет национального каталога не удалось прочитать. "
                                                      "Разрешительные документы из карточек не заполнены")});
    // The progress is set back to 0 on this early way out too.
    EXPECT_EQ(fill.progress.last(), 0);
}

// The card list requests against the fake catalogue, the settings beside the program.
class CardListRequest : public ProgramTest
{
protected:
    FakeService fake;
    // Built on the fake service, so it has to be declared after it.
    CardLists lists{fake};

    void SetUp() override
    {
        ProgramTest::SetUp();
        WriteSettings(QStringLiteral("[Hosts]\nCatalogue=%1\nExtraCA=%2\n").arg(fake.Host(), TestCaPemPath()));
        CurrentToken = QStringLiteral("tok-secret-77");
    }
    void TearDown() override
    {
        // Both are globals that outlive the fixture; left set, they would carry the token and the
        // logging into the next test.
        CurrentToken.clear();
        ExchangeLogOn = false;
        ProgramTest::TearDown();
    }
};

TEST_F(CardListRequest, BatchSizeFromTheParticipantsSection)
{
    // Numbers are bounded to 1..25, so 40 gives 25 and -3 gives 1. Text that isn't a number, a
    // missing key and an empty INN give 25.
    const struct {
        const char *value;
        const char *inn;
        int size;
    } cases[] = {{"10", "7701234567", 10},   {"40", "7701234567", 25}, {"0", "7701234567", 1},
                 {"-3", "7701234567", 1},    {"x", "7701234567", 25},  {"10", "", 25},
                 {nullptr, "7701234567", 25}};
    for (const auto &c : cases) {
        TIniFile ini(SettingsFileName());
        // Removes the value of the case before, which the nullptr case would otherwise read.
        ini.DeleteKey(QStringLiteral("7701234567"), QStringLiteral("CountNK"));
        if (c.value)
            ini.WriteString(QStringLiteral("7701234567"), QStringLiteral("CountNK"), QString::fromLatin1(c.value));
        EXPECT_EQ(RdBatchSize(ini, QString::fromLatin1(c.inn)), c.size) << c.value << " " << c.inn;
    }
}

// Own cards, then public ones, each with the token as bearer and keep-alive 120; the token
// never reaches the exchange log.
TEST_F(CardListRequest, OwnAndPublicCardsWithTheTokenOutOfTheLog)
{
    WriteProgramFile(QStringLiteral("GridLog.txt"), {});
    ExchangeLogOn = true;
    // Each list holds a different card, so the row that gets a name tells which list was asked.
    lists.SetCards(false, {CardOf(kGtinA, QStringLiteral("Свой"), {})});
    lists.SetCards(true, {CardOf(kGtinB, QStringLiteral("Публичный"), {})});
    for (const bool publicCards : {false, true}) {
        QString reply;
        int status = -1;
        NkGetProductsByGtins({kGtinA, kGtinB}, publicCards, reply, status);
        EXPECT_EQ(status, 200);
        StringTable rd = Rd({kGtinA, kGtinB});
        ASSERT_EQ(FillRdFromCards(rd, reply), CardsReplyRead::Read);
        EXPECT_EQ(rd.Cells(rd::kName, publicCards ? 2 : 1),
                  publicCards ? QStringLiteral("Публичный") : QStringLiteral("Свой"));
    }
    const QList<FakeService::Request> got = fake.Received();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].path, OwnListPath());
    EXPECT_EQ(got[1].path, ProductPath());
    for (const FakeService::Request &r : got) {
        EXPECT_EQ(r.query, QStringLiteral("gtins=") + kGtinA + QLatin1Char(';') + kGtinB);
        EXPECT_EQ(r.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-secret-77"));
        EXPECT_EQ(r.headers.value(QStringLiteral("keep-alive")), QStringLiteral("120"));
    }
    const QByteArray log = ReadProgramFile(QStringLiteral("GridLog.txt"));
    // Shows that the exchange was really logged; an empty log would also pass the check for the
    // token below.
    EXPECT_TRUE(log.contains("/v3/feed-product?gtins=")) << log.toStdString();
    EXPECT_FALSE(log.contains("tok-secret-77")) << log.toStdString();
}

TEST_F(CardListRequest, RefusalsAndNoConnection)
{
    lists.Refuse(false, Refusal(403, {QStringLiteral("Нет доступа"), QStringLiteral("Проверьте токен")}));
    QString reply;
    int status = 0;
    NkGetProductsByGtins({kGtinA}, false, reply, status);
    EXPECT_EQ(status, 403);
    // A line break follows each message, the last one included.
    EXPECT_EQ(NkErrorsText(reply), QStringLiteral("Нет доступа\r\nПроверьте токен\r\n"));
    EXPECT_EQ(NkErrorsText(QStringLiteral("not json")), QString());

    // Nothing listens: status 0, no reply.
    WriteSettings(QStringLiteral("[Hosts]\nCatalogue=127.0.0.1:1\nExtraCA=%1\n").arg(TestCaPemPath()));
    // Old values are put in first, to show that a failed connection overwrites both reply and
    // status.
    reply = QStringLiteral("old");
    status = 200;
    NkGetProductsByGtins({kGtinA}, true, reply, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(reply.isEmpty());
}
