// The checks of the code table: the status check through the tool-bar button against
// the fake True API, and the offline checks of characters and tails.
#include "codes/cis_codes_test.h"

#include "codes/code_table.h"
#include "connection/cis_info.h"
#include "connection/suz_form.h"
#include "core/shared_state.h"
#include "fake/cis_fake.h"
#include "fake/json_reply_fake.h"
#include "fake/test_ca.h"
#include "platform/ini_file.h"
#include "support/test_text.h"
#include "widgets/busy.h"

#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace CisFake;
using JsonReplyFake::ErrorReply;
using JsonReplyFake::Json;
using nlohmann::json;

namespace {

const QString kNoServer = QStringLiteral("Сервер Честного знака не доступен или отсутствует интернет");
const QString kEmptyReplyMessage = QStringLiteral("Получен пустой ответ на запрос. Возможно не подключена ЭЦП");
const QString kQuestion =
    QStringLiteral("ОШИБКА 500\r\nНе удалось проверить статус 1000 кодов\r\nПродолжить проверку?");

// A code of 31 characters: GTIN with "01", serial of 13 with "21".
QString NumberedCode(int n)
{
    // Sixteen characters of GTIN with its prefix, "215" and n padded to twelve digits make 31. For
    // n = 7 the end is 215000000000007, so the codes have equal length and differ for each row.
    return QStringLiteral("0104600000000017215%1").arg(n, 12, 10, QLatin1Char('0'));
}

QStringList CheckedCodes(int count)
{
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << NumberedCode(i);
    return codes;
}

} // namespace

// Wraps the status check in helpers. The fake service in cis answers for the codes registered with
// it; a code it doesn't know is not answered, which the table shows as НЕ НАЙДЕН after a completed
// check.
class CodeChecksTest : public CisCodesTest
{
protected:
    QTemporaryDir store;

    // Every code answered "В ОБОРОТЕ".
    void KnowAll(const QStringList &codes)
    {
        for (const QString &code : codes)
            cis.SetInfo(code, Info(code));
    }

    // The table filled and the button clicked as the user would, with the token held.
    void Check(const QStringList &lines)
    {
        // Filling and clicking are apart, so a test can change the table, the mode or the host
        // between them, or check the same rows again with ClickCheck() alone.
        FillCodes(lines);
        ClickCheck();
    }
    void ClickCheck()
    {
        m->GoodToken();
        QToolButton *button = Control<QToolButton>(m, "btnCheck");
        ASSERT_TRUE(button->isVisibleTo(m));
        button->click();
    }
    // Hides the base class's Titles(), which gives the grid itself; tests that need the grid write
    // CodesTest::Titles().
    QStringList Titles() const { return CodesTest::Titles()->Rows(0); }
    // The check left the window usable again.
    void ExpectReleased() const
    {
        // Holds after failed checks as well: a tool bar left disabled or an hourglass left on
        // would keep the next click from doing anything.
        EXPECT_TRUE(m->CoolBar1->isEnabled());
        EXPECT_FALSE(HourglassShown());
    }
};

// ---- Blocks ----

struct BlockCase {
    int rows;
    QList<int> blockSizes;
    QList<int> blockFirstRows;
    int progressMax; // 0: the bar is not used
};

class CheckBlocks : public CodeChecksTest, public ::testing::WithParamInterface<BlockCase>
{
};

// The check runs to its end inside click(), so what the user sees in between is caught in the
// signals of the progress bar. Both handlers are connected before Check() and their records
// compared after it.
TEST_P(CheckBlocks, SendsOneRequestPerThousandRowsAndCountsThemOnTheProgressBar)
{
    const BlockCase c = GetParam();
    const QStringList codes = CheckedCodes(c.rows);
    KnowAll(codes);
    QProgressBar *bar = Control<QProgressBar>(m, "ProgressBar1");
    QList<QPair<int, int>> steps; // progress value, selected row
    // The reset to 0 is left out; each other value is kept with the row selected at that moment,
    // so the list shows that the table followed the blocks.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
        if (v > 0)
            steps << qMakePair(v, m->Codes().Grid()->Row());
    });
    int maximum = 0;
    // Starts as true and can only fall: one step with the tool bar enabled or without the
    // hourglass is enough. It means nothing when the bar gave no signal, so it's looked at only
    // where progressMax is above 0.
    bool held = true; // tool bar disabled and hourglass shown at every step
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int) {
        maximum = std::max(maximum, bar->maximum());
        held = held && !m->CoolBar1->isEnabled() && HourglassShown();
    });

    Check(codes);

    const QList<QStringList> blocks = cis.Blocks();
    ASSERT_EQ(blocks.size(), c.blockSizes.size());
    for (int i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].size(), c.blockSizes[i]) << i;
        EXPECT_EQ(blocks[i].first(), codes[c.blockFirstRows[i]]) << i;
        EXPECT_EQ(blocks[i].last(), codes[c.blockFirstRows[i] + c.blockSizes[i] - 1]) << i;
    }
    if (c.progressMax > 0) {
        EXPECT_EQ(maximum, c.progressMax);
        // One step per block, the table at the block's first row.
        QList<QPair<int, int>> expected;
        // Steps count from 1: 1001 rows give the value 1 at row 0 and the value 2 at row 1000.
        for (int i = 0; i < c.blockSizes.size(); ++i)
            expected << qMakePair(i + 1, c.blockFirstRows[i]);
        EXPECT_EQ(steps, expected);
        EXPECT_TRUE(held);
    } else {
        EXPECT_TRUE(steps.isEmpty());
    }
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(Column(3), QStringList(c.rows, QStringLiteral("В ОБОРОТЕ")));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(u'\n').toStdString();
    ExpectReleased();
}

// The edge lies between the first two: 1000 rows fit in a single request and leave the bar alone,
// 1001 need a second one for the last row.
INSTANTIATE_TEST_SUITE_P(Rows, CheckBlocks,
                         ::testing::Values(BlockCase{1000, {1000}, {0}, 0}, BlockCase{1001, {1000, 1}, {0, 1000}, 2},
                                           BlockCase{2500, {1000, 1000, 500}, {0, 1000, 2000}, 3}));

// With yes the failed block is marked and the next one is sent; with no the check ends, and the
// rows not asked for are marked together with the failed block.
TEST_F(CodeChecksTest, AFailingBlockIsSkippedOnYesAndEndsTheCheckOnNo)
{
    const QStringList codes = CheckedCodes(2500);
    KnowAll(codes);
    // Replies count from 0, so 1 is the second request: rows 1000 to 1999.
    cis.ReplyAt(1, Json(500, QByteArrayLiteral("{}")));

    dialogs->QueueAnswer(mrYes);
    Check(codes);
    EXPECT_EQ(cis.Blocks().size(), 3);
    QStringList expected = QStringList(1000, QStringLiteral("В ОБОРОТЕ"));
    expected += QStringList(1000, QStringLiteral("НЕ НАЙДЕН"));
    expected += QStringList(500, QStringLiteral("В ОБОРОТЕ"));
    EXPECT_EQ(Column(3), expected);
    const QList<ScriptedDialogs::Shown> &log = dialogs->Log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].kind, QStringLiteral("box"));
    EXPECT_EQ(log[0].caption, QStringLiteral("Ошибка проверки статуса"));
    EXPECT_EQ(log[0].text, kQuestion);
    ExpectReleased();

    // No: the rest is not asked for, and what was not answered is marked.
    dialogs->Clear();
    // A new service on the same fake counts its requests anew, so the earlier three don't add to
    // its Blocks() and ReplyAt(1) hits the second block again. It knows no codes yet, which is why
    // they are registered once more.
    CisService again(fake);
    again.ReplyAt(1, Json(500, QByteArrayLiteral("{}")));
    for (const QString &code : codes)
        again.SetInfo(code, Info(code));
    dialogs->QueueAnswer(mrNo);
    Check(codes);
    EXPECT_EQ(again.Blocks().size(), 2);
    expected = QStringList(1000, QStringLiteral("В ОБОРОТЕ")) + QStringList(1500, QStringLiteral("НЕ НАЙДЕН"));
    EXPECT_EQ(Column(3), expected);
    EXPECT_EQ(dialogs->Texts(QStringLiteral("box")), QStringList{kQuestion});
    EXPECT_EQ(Titles().value(3), QStringLiteral("Статус"));
    EXPECT_FALSE(m->ProgressBar1->isVisible());
    ExpectReleased();
}

// These two failures end the check without a question and without НЕ НАЙДЕН, as nothing was
// learned about the rows. Answers of earlier blocks stay.
TEST_F(CodeChecksTest, NoConnectionOrAnEmptyReplyInABlockStopsTheCheckWithoutMarkingRows)
{
    const QStringList codes = CheckedCodes(1500);
    KnowAll(codes);
    cis.ReplyAt(1, EmptyBody());
    Check(codes);
    EXPECT_EQ(Messages(), QStringList{kEmptyReplyMessage});
    EXPECT_EQ(Column(3).mid(0, 1000), QStringList(1000, QStringLiteral("В ОБОРОТЕ")));
    EXPECT_EQ(Column(3).mid(1000), QStringList(500, QString()));
    EXPECT_FALSE(m->ProgressBar1->isVisible());
    ExpectReleased();

    dialogs->Clear();
    // Points the True API at a port where the fake doesn't listen. The new host counts from the
    // next check on, in the same window.
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    ClickCheck();
    EXPECT_EQ(Messages(), QStringList{kNoServer});
    // The 1000 statuses of the first run are gone too: a check empties them before the answers
    // come.
    EXPECT_EQ(Column(3), QStringList(1500, QString()));
    ExpectReleased();
}

TEST_F(CodeChecksTest, NothingHappensWhileTheHourglassShows)
{
    const QStringList codes = CheckedCodes(3);
    KnowAll(codes);
    {
        // The scope shows the hourglass as a running check does, and a click in that time has to
        // return before it sends anything or adds columns.
        const HourglassScope busy;
        Check(codes);
    }
    EXPECT_TRUE(cis.Blocks().isEmpty());
    EXPECT_EQ(Grid()->ColCount(), 3); // the table untouched
    EXPECT_TRUE(m->CoolBar1->isEnabled());
}

// ---- One request: the out-codes and their messages ----

struct OutCodeCase {
    const char *name;
    FakeService::Reply reply;
    QStringList messages;
};

class CheckOutCodes : public CodeChecksTest, public ::testing::WithParamInterface<OutCodeCase>
{
};

// Ten rows go in one request, so reply 0 is the whole answer. Column 3 must not say НЕ НАЙДЕН,
// which would claim that the service had looked for the codes.
TEST_P(CheckOutCodes, ShowTheirMessageAndLeaveTheRowsUnmarked)
{
    const QStringList codes = CheckedCodes(10);
    KnowAll(codes);
    cis.ReplyAt(0, GetParam().reply);
    Check(codes);
    EXPECT_EQ(Messages(), GetParam().messages);
    EXPECT_FALSE(Column(3).contains(QStringLiteral("НЕ НАЙДЕН")));
    EXPECT_EQ(cis.Blocks().size(), 1);
    ExpectReleased();
}

// A 200 whose body isn't a JSON array with items is told as an empty reply. For 403 with a
// readable error two messages appear, the service's own words and then the check's; a 500 or 502
// without a readable body gives one.
INSTANTIATE_TEST_SUITE_P(
    Replies, CheckOutCodes,
    ::testing::Values(OutCodeCase{"EmptyBody", EmptyBody(), {kEmptyReplyMessage}},
                      OutCodeCase{"NotJson", NotJson(), {kEmptyReplyMessage}},
                      OutCodeCase{"EmptyArray", Json(200, "[]"), {kEmptyReplyMessage}},
                      OutCodeCase{"Object", Json(200, "{\"results\":[{\"cisInfo\":{}}]}"), {kEmptyReplyMessage}},
                      // Text after a value: read as it stands, it is no JSON.
                      OutCodeCase{"TrailingMembers", Json(200, "[], \"x\": [{\"cisInfo\":{}}]"), {kEmptyReplyMessage}},
                      OutCodeCase{
                          "Refused403",
                          ErrorReply(403, QStringLiteral("Доступ запрещен")),
                          {QStringLiteral("Ошибка (403): Доступ запрещен"),
                           QStringLiteral("Ошибка 403 получения информации о кодах. Расшифровка ошибок в таблице")}},
                      OutCodeCase{"Server500NotJson",
                                  NotJson(500),
                                  {QStringLiteral("Ошибка 500 получения информации о кодах. Попробуйте позже")}},
                      OutCodeCase{"Server502Empty",
                                  EmptyBody(502),
                                  {QStringLiteral("Ошибка 502 получения информации о кодах. Попробуйте позже")}}),
    [](const ::testing::TestParamInfo<OutCodeCase> &info) { return std::string(info.param.name); });

TEST_F(CodeChecksTest, NoConnectionInTheSingleRequest)
{
    TIniFile(SettingsFileName())
        .WriteString(QStringLiteral("Hosts"), QStringLiteral("TrueApi"), QStringLiteral("127.0.0.1:1"));
    Check(CheckedCodes(3));
    EXPECT_EQ(Messages(), QStringList{kNoServer});
    EXPECT_EQ(Column(3), QStringList(3, QString()));
    ExpectReleased();
}

// A 500 without an explanation makes the check look for bad characters itself: the message lists
// the rows from 1, and ERROR goes into the same rows.
TEST_F(CodeChecksTest, AnUnexplainedErrorNamesTheRowsWithBadCharacters)
{
    QStringList codes = CheckedCodes(10);
    // Replaces the character at index 20 and keeps the length at 31, so only the letter sets this
    // code apart.
    codes[3] = codes[3].left(20) + QStringLiteral("Ж") + codes[3].mid(21); // row 4
    cis.SetStatus(500);
    Check(codes);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("В кодах маркировки 4,  обнаружены не допустимые символы\r\n"
                                                     "Удалите эти коды или устраните ошибки. Далее проверьте коды "
                                                     "заново")});
    QStringList expected(10, QString());
    expected[3] = QStringLiteral("ERROR");
    EXPECT_EQ(Column(3), expected);
    ExpectReleased();
}

// ---- What the answers write ----

TEST_F(CodeChecksTest, EveryColumnOfTheStatusLayoutAndItsTitles)
{
    const QString code = NumberedCode(1);
    cis.SetInfo(code, Info(code, QStringLiteral("APPLIED"),
                           {{"statusEx", "WAIT_SHIPMENT"},
                            {"productName", "Витамин С \"Плюс\""},
                            {"brand", "Бренд"},
                            {"gtin", "04600000000017"},
                            {"emissionType", "LOCAL"},
                            {"turnoverType", "SELLING"},
                            {"packageType", "UNIT"},
                            {"ownerName", "ООО Ромашка"},
                            {"ownerInn", "7701234567"},
                            {"producerName", "АО Завод"},
                            {"producerInn", "7707654321"},
                            {"emissionDate", "2024-03-05T10:11:12.000Z"},
                            {"tnVedEaes", "2106909200"},
                            {"certDoc", json::array({{{"type", "CONFORMITY_DECLARATION"},
                                                      {"number", "ЕАЭС N RU Д-1"},
                                                      {"date", "2023-12-31T00:00:00Z"}},
                                                     {{"type", "CONFORMITY_CERTIFICATE"}, {"number", "2"}}})},
                            {"productGroup", "bio"},
                            {"expirationDate", "2026-01-02"},
                            {"child", json::array({"a", "b", "c"})}}));
    // The line is split at its first GS: the code goes to column 1, and the tail keeps its leading
    // GS in column 2.
    Check({code + kGs + QStringLiteral("91EE11") + kGs + QStringLiteral("92abc")});

    // Known values are put into words, some with the raw value in brackets, while SELLING goes in
    // as it came. Dates turn from 2024-03-05T10:11:12.000Z into 05.03.2024. Of two documents the
    // first is shown, and of the children only their number: three give "3 шт".
    const QStringList expected = {
        QStringLiteral("1"),
        code,
        kGs + QStringLiteral("91EE11") + kGs + QStringLiteral("92abc"),
        QStringLiteral("НАНЕСЕН"),
        QStringLiteral("Ожидает приемку"),
        QStringLiteral("Витамин С \"Плюс\""),
        QStringLiteral("Бренд"),
        QStringLiteral("04600000000017"),
        QStringLiteral("Производство РФ (LOCAL)"),
        QStringLiteral("SELLING"),
        QStringLiteral("Единица товара (UNIT)"),
        QStringLiteral("ООО Ромашка"),
        QStringLiteral("7701234567"),
        QStringLiteral("АО Завод"),
        QStringLiteral("7707654321"),
        QStringLiteral("05.03.2024"),
        QStringLiteral("2106909200"),
        QStringLiteral("Декларация о соответствии"),
        QStringLiteral("ЕАЭС N RU Д-1"),
        QStringLiteral("31.12.2023"),
        QStringLiteral("bio"),
        QStringLiteral("02.01.2026"),
        QStringLiteral("3 шт"),
    };
    EXPECT_EQ(Grid()->Rows(0), expected);
    EXPECT_EQ(Titles(), (QStringList{"№",
                                     "КИ (код идентификации)",
                                     "Ключ и код проверки",
                                     "Статус",
                                     "Расширенный статус",
                                     "Наименование (Pr3)",
                                     "Брэнд (4)",
                                     "ГТИН (5)",
                                     "Тип эмиссии",
                                     "Вид оборота",
                                     "Упаковка",
                                     "Владелец (9)",
                                     "ИНН владельца (10)",
                                     "Производитель (11)",
                                     "ИНН производителя (12)",
                                     "Дата эмиссии",
                                     "ТН ВЭД 10 (14)",
                                     "Разрешительный документ",
                                     "№ разрешительного документа",
                                     "Дата РД",
                                     "ТГ",
                                     "Срок годности",
                                     "Вложения"}));
    // The code alone is sent, without its tail; the body is a plain JSON array of strings.
    const FakeService::Request sent = fake.Received(QStringLiteral("POST"), kInfoPath).value(0);
    EXPECT_EQ(sent.body, "[\"" + code.toUtf8() + "\"]");
    EXPECT_EQ(sent.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok-1"));
    EXPECT_EQ(sent.headers.value(QStringLiteral("keep-alive")), QStringLiteral("300"));
    EXPECT_TRUE(Messages().isEmpty());
    ExpectReleased();
}

TEST_F(CodeChecksTest, ColumnFourShowsThePackageOrTheWithdrawalReason)
{
    const QString atk = QStringLiteral("0104600000000017ATK123456"); // 25 characters
    struct Case {
        QString status;
        json fields;
        QString column4;
    };
    // Three fields compete for column 4. With RETIRED the withdrawal reason beats the package,
    // with WRITTEN_OFF it beats statusEx, but with WITHDRAWN statusEx stays. The parent of 25
    // characters is shown as an ATK; one more digit makes 26, and it is shown as an ordinary
    // package.
    const QList<Case> cases = {
        {"INTRODUCED", {{"statusEx", "WAIT_TRANSFER_TO_OWNER"}}, "Ожидает передачу"},
        {"INTRODUCED", {{"statusEx", "EMPTY"}, {"parent", atk.toStdString()}}, "УПАКОВАН! ATK=" + atk},
        {"INTRODUCED", {{"parent", "00046000000000000017"}}, "В УПАКОВКЕ (00046000000000000017)"},
        {"INTRODUCED", {{"parent", (atk + "1").toStdString()}}, "В УПАКОВКЕ (" + atk + "1)"},
        {"RETIRED", {{"parent", "00046000000000000017"}, {"withdrawReason", "DONATION"}}, "Безвозмездная передача"},
        {"WRITTEN_OFF", {{"statusEx", "WAIT_SHIPMENT"}, {"withdrawReason", "DAMAGE_LOSS"}}, "Утрата"},
        {"WITHDRAWN", {{"statusEx", "WAIT_SHIPMENT"}, {"withdrawReason", "DAMAGE_LOSS"}}, "Ожидает приемку"},
    };
    const QStringList codes = CheckedCodes(int(cases.size()));
    for (int i = 0; i < cases.size(); ++i)
        cis.SetInfo(codes[i], Info(codes[i], cases[i].status, cases[i].fields));
    Check(codes);
    QStringList expected;
    for (const Case &c : cases)
        expected << c.column4;
    EXPECT_EQ(Column(4), expected);
}

TEST_F(CodeChecksTest, PerCodeErrorsOfARefusedRequestGoIntoFiveColumns)
{
    const QStringList codes = CheckedCodes(4);
    // The status 403 stands for the whole reply, while the errors registered per code are in its
    // body; codes without one keep empty cells.
    cis.SetStatus(403);
    cis.SetError(codes[1], QStringLiteral("Нет прав на код"));
    // With an info beside the error the product group follows the text, as in "Нет прав на код
    // milk"; without one the separating blank remains at the end, as in row 4.
    cis.SetInfo(codes[1], Info(codes[1], QStringLiteral("INTRODUCED"), {{"productGroup", "milk"}}));
    cis.SetError(codes[3], QStringLiteral("Код не найден"));
    Check(codes);

    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Ошибка 403 получения информации о кодах. Расшифровка ошибок в таблице")});
    EXPECT_EQ(Grid()->ColCount(), 5);
    EXPECT_EQ(Column(3), (QStringList{"", "ERROR", "", "ERROR"}));
    EXPECT_EQ(Column(4), (QStringList{"", "Нет прав на код milk", "", "Код не найден "}));
    EXPECT_EQ(Titles().mid(3), (QStringList{"Статус", "Описание ошибки"}));
    ExpectReleased();
}

TEST_F(CodeChecksTest, AnErrorMessageOfAnAnsweredCodeStandsForItsName)
{
    const QStringList codes = CheckedCodes(2);
    KnowAll(codes);
    // The request itself succeeds, so the message doesn't turn the row into ERROR: it takes the
    // place of the product name in column 5, and the status is still written.
    cis.SetError(codes[0], QStringLiteral("Код выбыл"), QStringLiteral("7"));
    Check(codes);
    EXPECT_EQ(Column(5), (QStringList{"Код выбыл", ""}));
    EXPECT_EQ(Column(3), (QStringList{"В ОБОРОТЕ", "В ОБОРОТЕ"}));
}

TEST_F(CodeChecksTest, ACodeIsAnsweredInTheRowThatHoldsExactlyIt)
{
    // The first code is the start of the second; the first also stands twice.
    const QString shortCode = NumberedCode(7);
    // A match by the beginning could give the row of longCode the answer meant for shortCode; the
    // gtin values short and long tell which answer landed where.
    const QString longCode = shortCode + QStringLiteral("X");
    cis.SetInfo(shortCode, Info(shortCode, QStringLiteral("INTRODUCED"), {{"gtin", "short"}}));
    cis.SetInfo(longCode, Info(longCode, QStringLiteral("APPLIED"), {{"gtin", "long"}}));
    // Blanks around a code are not sent and don't stop the match.
    Check({longCode, QStringLiteral(" ") + shortCode, shortCode});

    EXPECT_EQ(cis.Blocks().value(0), (QStringList{longCode, shortCode, shortCode}));
    // The first of the two equal rows takes the answer, and the second one stays without.
    EXPECT_EQ(Column(3), (QStringList{"НАНЕСЕН", "В ОБОРОТЕ", "НЕ НАЙДЕН"}));
    EXPECT_EQ(Column(7), (QStringList{"long", "short", ""}));
}

TEST_F(CodeChecksTest, TheNationalSystemsOwnCodeMatchesWhenTheRequestedOneIsMissing)
{
    const QStringList codes = CheckedCodes(3);
    json info = Info(codes[1]);
    // Without requestedCis, and with an empty one for the third code, the match falls back to cis,
    // which Info() has filled with the code.
    info.erase("requestedCis");
    cis.SetInfo(codes[1], info);
    json other = Info(codes[2]);
    other["requestedCis"] = "";
    cis.SetInfo(codes[2], other);
    Check(codes);
    EXPECT_EQ(Column(3), (QStringList{"НЕ НАЙДЕН", "В ОБОРОТЕ", "В ОБОРОТЕ"}));
}

TEST_F(CodeChecksTest, MarketplaceRowsGetOnlyTheirStatusColumns)
{
    const QStringList codes = CheckedCodes(2);
    // Filled before the mode changes, and checked with ClickCheck() alone, so that the extra
    // columns written here are still there when the check runs.
    FillCodes(codes);
    TableMode = QStringLiteral("WB");
    Grid()->SetColCount(14);
    // Marks each cell with its column, so the comparison shows which ones the check wrote: 3, 4
    // and 10 to 13. Columns 5 to 9 keep their marks.
    for (int r = 0; r < 2; ++r)
        for (int c = 3; c < 14; ++c)
            Grid()->SetCells(c, r, QStringLiteral("wb%1").arg(c));
    cis.SetInfo(codes[0], Info(codes[0], QStringLiteral("INTRODUCED"),
                               {{"parent", "00046000000000000017"},
                                {"ownerInn", "7701234567"},
                                {"productName", "Товар"},
                                {"productGroup", "bio"},
                                {"agentInn", "7707654321"},
                                {"brand", "not written"}}));
    cis.SetInfo(codes[1], Info(codes[1], QStringLiteral("APPLIED")));
    ClickCheck();

    ASSERT_EQ(Grid()->ColCount(), 14);
    const QStringList row0 = Grid()->Rows(0);
    EXPECT_EQ(row0.mid(3), (QStringList{"В ОБОРОТЕ", "УПАКОВАН", "wb5", "wb6", "wb7", "wb8", "wb9", "7701234567",
                                        "Товар", "bio", "7707654321"}));
    EXPECT_EQ(Grid()->Rows(1).mid(3), (QStringList{"НАНЕСЕН", "", "wb5", "wb6", "wb7", "wb8", "wb9", "", "", "", ""}));
    const QStringList titles = Titles();
    EXPECT_EQ(titles.value(3), QStringLiteral("Статус"));
    EXPECT_EQ(titles.value(4), QStringLiteral("Расширинный статус"));
    EXPECT_EQ(titles.mid(10), (QStringList{"ИНН владельца", "Наименование", "ТГ", "ИНН агента"}));
}

TEST_F(CodeChecksTest, RepliesOfUnexpectedShapeLeaveCellsEmpty)
{
    const QStringList codes = CheckedCodes(8);
    const auto code = [&](int i) { return codes[i].toStdString(); };
    // Items that can't be tied to a code leave its row as not found: no object, no cisInfo, a
    // cisInfo that is a string or an array, a code nobody asked for. Items with a usable code are
    // read field by field, and a field of the wrong type costs just its own cell.
    const json items = json::array({
        "not an item",
        {{"errorMessage", "no cisInfo"}},
        {{"cisInfo", "{\"requestedCis\":\"" + code(1) + "\"}"}},
        {{"cisInfo", json::array({code(2)})}},
        {{"cisInfo", {{"requestedCis", code(3)}, {"status", 5}, {"certDoc", "none"}, {"child", 3}}}},
        {{"cisInfo",
          {{"requestedCis", code(4)},
           {"status", "INTRODUCED"},
           {"emissionDate", "2024-1-2"},
           {"expirationDate", ""},
           {"certDoc", json::array({"x"})},
           {"child", json::object()}}}},
        {{"cisInfo", {{"requestedCis", json::array()}, {"cis", code(5)}, {"parent", nullptr}, {"brand", "B5"}}}},
        {{"cisInfo", {{"requestedCis", "someone else's"}, {"status", "INTRODUCED"}}}},
        {{"cisInfo", {{"requestedCis", code(6)}, {"status", "INTRODUCED"}, {"certDoc", json::array()}}}},
    });
    cis.ReplyAt(0, Json(200, QByteArray::fromStdString(items.dump())));
    Check(codes);

    EXPECT_EQ(Column(3), (QStringList{"НЕ НАЙДЕН", "НЕ НАЙДЕН", "НЕ НАЙДЕН", "5", "В ОБОРОТЕ", "НЕ НАЙДЕН", "В ОБОРОТЕ",
                                      "НЕ НАЙДЕН"}));
    // Code 5 was answered without a status, found by its `cis`: its other cells are written.
    EXPECT_EQ(Grid()->Cells(6, 5), QStringLiteral("B5"));
    EXPECT_EQ(Grid()->Cells(4, 5), QString());
    // 2024-1-2 lacks the leading zeros of the dates read elsewhere, so the cell stays empty rather
    // than showing a half-read date.
    EXPECT_EQ(Grid()->Cells(15, 4), QString());
    EXPECT_EQ(Grid()->Cells(21, 4), QString());
    EXPECT_EQ(Grid()->Cells(17, 4), QString());
    EXPECT_EQ(Grid()->Cells(22, 3), QString());
    EXPECT_EQ(Grid()->Cells(22, 4), QString());
    EXPECT_EQ(Grid()->Cells(17, 6), QString());
    EXPECT_TRUE(Messages().isEmpty());
    ExpectReleased();
}

TEST_F(CodeChecksTest, ALargeReplyIsReadAndWritten)
{
    const QStringList codes = CheckedCodes(2);
    const QByteArray reply = InfoReplyOfSize(codes, qint64(3) << 20);
    ASSERT_GE(reply.size(), 3 << 20);
    cis.ReplyAt(0, Json(200, reply));
    Check(codes);
    // The expected number is counted in the reply itself, since the test sets the reply's size and
    // not how many children it has.
    const qsizetype children = json::parse(reply.toStdString())[0]["cisInfo"]["child"].size();
    EXPECT_EQ(Column(22), (QStringList{QString::number(children) + QStringLiteral(" шт"), ""}));
    EXPECT_EQ(Column(3), (QStringList{"В ОБОРОТЕ", "В ОБОРОТЕ"}));
}

TEST_F(CodeChecksTest, AFreshCheckEmptiesTheStatusesOfTheLastOne)
{
    const QStringList codes = CheckedCodes(3);
    KnowAll(codes);
    cis.SetInfo(codes[0], Info(codes[0], QStringLiteral("APPLIED"), {{"brand", "B"}}));
    Check(codes);
    ASSERT_EQ(Grid()->Cells(6, 0), QStringLiteral("B"));

    // The second service knows codes[1] alone, so whatever else showed after the next click would
    // be left from the first check. ClickCheck() keeps the rows as they are.
    CisService second(fake);
    second.SetInfo(codes[1], Info(codes[1]));
    ClickCheck();
    EXPECT_EQ(Column(3), (QStringList{"НЕ НАЙДЕН", "В ОБОРОТЕ", "НЕ НАЙДЕН"}));
    EXPECT_EQ(Grid()->Cells(6, 0), QString());
    // Every row has a status after a completed check.
    EXPECT_FALSE(Column(3).contains(QString()));
}

// ---- Short statuses of a range ----

TEST_F(CodeChecksTest, ShortStatusesSendEveryRowAsItStandsAndMatchExactly)
{
    // Unlike the status check, this call neither trims nor skips: the row with a blank at its end
    // is sent with it and, as the fake knows the code without it, gets no status.
    const QString code = NumberedCode(1);
    FillCodes({code + QStringLiteral(" "), code, QString(), code + QStringLiteral("\"q")});
    Grid()->SetCells(1, 2, QString()); // an empty row is sent too
    cis.SetInfo(code, Info(code, QStringLiteral("APPLIED")));
    cis.SetInfo(code + QStringLiteral("\"q"), Info(code + QStringLiteral("\"q"), QStringLiteral("EMITTED")));
    // Both ends of the range count: 0 and 3 take in all four rows.
    InfoStatusAllCIS(Markirovka->Codes().Grid(), Markirovka->Codes().Titles(), 0, 3);

    // The quote is escaped in the body, the empty row goes as an empty string, and CR LF closes
    // the body.
    const QByteArray expectedBody =
        "[\"" + code.toUtf8() + " \",\"" + code.toUtf8() + "\",\"\",\"" + code.toUtf8() + "\\\"q\"]\r\n";
    EXPECT_EQ(cis.ShortBodies(), QList<QByteArray>{expectedBody});
    EXPECT_EQ(Column(3), (QStringList{"", "НАНЕСЕН", "", "ЭМИТИРОВАН"}));
    EXPECT_EQ(Titles().value(3), QStringLiteral("Статус"));
}

// ---- Offline checks ----

TEST_F(CodeChecksTest, CharactersOutsideTheGs1SetMarkTheirRow)
{
    const QString base = NumberedCode(1);
    struct Case {
        QString insert;
        bool bad;
    };
    // Many of the characters stand at the edges of the set: @ and [ enclose A to Z, ` and {
    // enclose a to z. Space, GS, a letter outside ASCII and the no-break space are bad as well.
    const QList<Case> cases = {
        {"!", false},   {"\"", false},
        {"%", false},   {"&", false},
        {"?", false},   {"A", false},
        {"Z", false},   {"_", false},
        {"a", false},   {"z", false},
        {"#", true},    {"$", true},
        {"@", true},    {"[", true},
        {"\\", true},   {"^", true},
        {"`", true},    {"{", true},
        {"~", true},    {" ", true},
        {"\x7f", true}, {QString(QChar(0x1D)), true},
        {"Ж", true},    {QString(QChar(0xA0)), true},
    };
    QStringList lines;
    QString expected;
    QStringList marks;
    for (int i = 0; i < cases.size(); ++i) {
        // Inserted after the 18th character, between the "21" and the serial, so both ends of the
        // code stay good.
        lines << base.left(18) + cases[i].insert + base.mid(18);
        // Rows are listed from 1, each with a comma and a blank behind it; the "#" is the 11th
        // case and opens the list with "11, ".
        if (cases[i].bad)
            expected += QString::number(i + 1) + QStringLiteral(", ");
        marks << (cases[i].bad ? QStringLiteral("ERROR") : QString());
    }
    // Written cell by cell: a GS inside the code proper stays there.
    FillCodes(QStringList(lines.size(), base));
    for (int r = 0; r < lines.size(); ++r)
        Grid()->SetCells(1, r, lines[r]);
    // A tail is not looked at.
    Grid()->SetCells(2, 0, kGs + QStringLiteral("Ж"));
    QString rows;
    m->Codes().CheckCodeChars(rows);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Column(3), marks);
}

TEST_F(CodeChecksTest, TheTailCheckMarksMissingTailsAndSeparators)
{
    const QString code = NumberedCode(1);
    struct Case {
        QString code;
        QString tail;
        QString column4; // empty: passes
        // How many times the row number is listed: once for each missing part, so a tail without
        // both separators gives it twice.
        int listed;
    };
    // 1 + 6 + 1 + 2 + 44 = 54 characters, with the separators at the 1st and the 8th place.
    const QString key = kGs + QStringLiteral("91EE11") + kGs + QStringLiteral("92") + QString(44, QLatin1Char('s'));
    // A missing tail is an error except for the codes of 18 and 20 characters; 19 shows that the
    // exact length counts. The long tail without its inner GS has one s more, which keeps it at
    // 54, so only the separator differs. A short tail needs only the GS in front.
    const QList<Case> cases = {
        {code, key, QString(), 0},
        {code.left(18), QString(), QString(), 0}, // a package code of 18
        {code.left(20), QString(), QString(), 0}, // of 20
        {code, QString(), QStringLiteral("Отсутствует \"криптохвост\""), 1},
        {code.left(19), QString(), QStringLiteral("Отсутствует \"криптохвост\""), 1},
        {code, kGs + QStringLiteral("93dGVz"), QString(), 0},  // 7 characters
        {code, kGs + QStringLiteral("93dGVzX"), QString(), 0}, // 8: the 8th is not looked at
        {code, kGs + QStringLiteral("91EE11") + QStringLiteral("92") + QString(45, QLatin1Char('s')),
         QStringLiteral("Отсутствуют разделители GS"), 1}, // 54 characters
        {code, QStringLiteral("93dGVz"), QStringLiteral("Отсутствует разделитель GS"), 1},
        {code, QStringLiteral("91EE11xx92abc"), QStringLiteral("Отсутствуют разделители GS"), 2},
    };
    FillCodes(QStringList(cases.size(), QString()));
    QString expected;
    QStringList marks3, marks4;
    for (int i = 0; i < cases.size(); ++i) {
        Grid()->SetCells(1, i, cases[i].code);
        Grid()->SetCells(2, i, cases[i].tail);
        for (int n = 0; n < cases[i].listed; ++n)
            expected += QString::number(i + 1) + QStringLiteral(", ");
        marks3 << (cases[i].column4.isEmpty() ? QString() : QStringLiteral("ERROR"));
        marks4 << cases[i].column4;
    }
    QString rows;
    m->Codes().CheckKM(rows);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Grid()->ColCount(), 5);
    EXPECT_EQ(CodesTest::Titles()->ColCount(), 5);
    EXPECT_EQ(Column(3), marks3);
    EXPECT_EQ(Column(4), marks4);
}
