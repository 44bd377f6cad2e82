// The EDO lite document lists read into the journal's rows: columns, amounts, Moscow dates,
// the texts of types and statuses, where a malformed element stops the filling, the empty
// list, the count field's rules and the refusal texts.
#include "edo/core/edo_lists.h"

#include "edo/core/edo_texts.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace edo;

namespace {

// 21:00 UTC on 31.12.2023: already 01.01.2024 in Moscow.
constexpr const char *kListsNewYearEve = "1704056400";

// The text in members goes in after the last member, so it has to be empty or begin with a comma.
// A test can thus override any value of a good item by naming it again. Both placeholders are
// filled by one arg call, so a percent sign in members would not be taken for a placeholder.
QString ListsIncomingItem(const QString &members)
{
    // The creation stamp 1704067199 is 23:59:59 UTC on 31.12.2023, which is 02:59:59 on 01.01.2024
    // in Moscow, so both stamps of this item change day and year in the conversion.
    return QStringLiteral("{\"id\":\"in-1\",\"number\":\"УПД-7\",\"total_price\":45678,"
                          "\"sender\":{\"name\":\"ООО \\\"Вега\\\"\",\"inn\":\"7707083893\"},\"type\":502,"
                          "\"status\":4,\"date\":%1,\"create_time_stamp\":1704067199%2}")
        .arg(QString::fromLatin1(kListsNewYearEve), members);
}

// Takes members on the same terms as the incoming item. The party stands under recipient, a VAT
// amount is added, and there is no creation stamp.
QString ListsOutgoingItem(const QString &members)
{
    return QStringLiteral("{\"id\":\"out-1\",\"number\":\"15\",\"total_price\":7,\"total_vat_amount\":120000,"
                          "\"recipient\":{\"name\":\"Покупатель\",\"inn\":\"7736207543\"},\"type\":504,"
                          "\"status\":5,\"date\":%1%2}")
        .arg(QString::fromLatin1(kListsNewYearEve), members);
}

// The count always equals the number of items given, so a test that needs the two to disagree has
// to write its reply by hand.
QString ListsReply(const QStringList &items)
{
    return QStringLiteral("{\"items\":[") + items.join(QLatin1Char(',')) + QStringLiteral("],\"count\":")
           + QString::number(items.size()) + QLatin1Char('}');
}

} // namespace

TEST(EdoListsTest, IncomingRowsAsTheJournalShowsThem)
{
    // The second item leaves out number and total_price and has an empty sender object. That is
    // still readable, unlike a null sender, which stops the filling.
    const EdoListRead read = ReadEdoIncomingList(
        ListsReply({ListsIncomingItem(QString()),
                    QStringLiteral("{\"id\":\"in-2\",\"sender\":{},\"type\":-10000,\"status\":3,\"date\":0,"
                                   "\"create_time_stamp\":0}")}));
    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(read.itemCount, 2);
    // Row 0 holds the titles, so two items make three rows and item i stands in row i + 1.
    ASSERT_EQ(read.table.RowCount(), 3);
    ASSERT_EQ(read.table.ColCount(), 11);
    EXPECT_EQ(read.table.Rows(0), EdoIncomingTitles());
    // The row number opens the row, and the id and the raw type code close it behind the texts.
    // The other tests address these cells by position: 7 is the date, 8 the creation time, 9 the
    // id.
    EXPECT_EQ(read.table.Rows(1), QStringList({U("1"), U("УПД-7"), U("456.78"), U("ООО \"Вега\""), U("7707083893"),
                                               U("УПД с функцией СЧФ (Счёт-фактура)"), U("Подписан"), U("01.01.2024"),
                                               U("01.01.2024  02:59:59"), U("in-1"), U("502")}));
    // Missing number and amount, a party without name: empty texts and "0.00".
    EXPECT_EQ(read.table.Rows(2), QStringList({U("2"), QString(), U("0.00"), QString(), QString(),
                                               U("Акт сверки взаимных расчетов"), U("Требуется подпись"),
                                               U("01.01.1970"), U("01.01.1970  03:00:00"), U("in-2"), U("-10000")}));
    // Pins the titles to the eleven columns filled above; a column added to only one of them would
    // shift the rows against their headings.
    EXPECT_EQ(EdoIncomingTitles().size(), 11);
    EXPECT_EQ(EdoIncomingTitles()[8], U("Создан"));
}

TEST(EdoListsTest, OutgoingRowsAsTheJournalShowsThem)
{
    const EdoListRead read = ReadEdoOutgoingList(ListsReply({ListsOutgoingItem(QString())}));
    EXPECT_TRUE(read.Complete());
    ASSERT_EQ(read.table.RowCount(), 2);
    ASSERT_EQ(read.table.ColCount(), 10);
    EXPECT_EQ(read.table.Rows(0), EdoOutgoingTitles());
    // The order differs from the incoming list: the date comes third, and the total and VAT
    // amounts follow the status. 7 kopecks show as 0.07 and 120000 as 1200.00. The id is last,
    // with no type code after it.
    EXPECT_EQ(read.table.Rows(1), QStringList({U("1"), U("15"), U("01.01.2024"), U("Покупатель"), U("7736207543"),
                                               U("УПД с функцией СЧФДОП (Счёт-фактура+Накладная)"),
                                               U("Подписан с расхождениями"), U("0.07"), U("1200.00"), U("out-1")}));
}

// Every stamp shows as the EDO texts show it in Moscow time, however many share a day.
TEST(EdoListsTest, StampsShowAsMoscowTime)
{
    // The values sit on both sides of edges. 1704056399 is 23:59:59 in Moscow on 31.12.2023 and
    // the next second opens the new year, whose first day ends at 1704142799. 2147483647 is the
    // last stamp a signed 32-bit number holds. 4294956495 is the last one to which three hours
    // (10800) can be added within 32 unsigned bits: the sum is 4294967295.
    const qint64 stamps[] = {0,          1,          10799,      10800,      86399,
                             86400,      1704056399, 1704056400, 1704059999, 1704142799,
                             2147483647, 2147483648, 4294956494, 4294956495, 4294967295};
    QStringList items;
    // One arg call fills all three placeholders, so id, date and creation time carry the same
    // stamp.
    for (const qint64 s : stamps)
        items << QStringLiteral("{\"id\":\"%1\",\"sender\":{},\"type\":500,\"status\":3,\"date\":%1,"
                                "\"create_time_stamp\":%1}")
                     .arg(s);
    const EdoListRead read = ReadEdoIncomingList(ListsReply(items));
    ASSERT_TRUE(read.Complete());
    for (int i = 0; i < int(std::size(stamps)); ++i) {
        // The offset is in minutes and negative east of UTC: -180 is Moscow's three hours. The
        // cast loses nothing, as every stamp in the array fits 32 unsigned bits.
        const QString shown = EDO_UnixTimeToStr(uint32_t(stamps[i]), -180);
        EXPECT_EQ(read.table.Cells(8, i + 1), shown) << stamps[i];
        // The date column is the first ten characters of the full text, dd.mm.yyyy.
        EXPECT_EQ(read.table.Cells(7, i + 1), shown.left(10)) << stamps[i];
    }
}

TEST(EdoListsTest, AmountsAreKopecks)
{
    // Amounts are padded to at least one digit before the point and two after it, so 5 gives 0.05.
    // The sign needs care: -5 divided by 100 as an integer is 0, which would lose the minus that
    // -0.05 must show. An empty text counts as zero.
    const struct {
        const char *kopecks, *shown;
    } cases[] = {
        {"5", "0.05"},  {"7", "0.07"},   {"45678", "456.78"},   {"", "0.00"},  {"100", "1.00"},
        {"12", "0.12"}, {"-5", "-0.05"}, {"-45678", "-456.78"}, {"0", "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EdoAmountText(QString::fromLatin1(c.kopecks)), QString::fromLatin1(c.shown)) << c.kopecks;
}

// An element that can't be read ends the filling there: the rows before it stay.
TEST(EdoListsTest, AMalformedElementStopsTheFillingWhereItIs)
{
    // Each text overrides one member of a good item, so a single value is wrong at a time. The two
    // overflow cases lie one past the limit: 4294967296 is 2 to the power 32, and 2147483648 is
    // one more than the largest 32-bit int. A fractional type is refused, not rounded.
    const struct {
        const char *what;
        QString badIncoming, badOutgoing;
    } cases[] = {
        {"no party", U(",\"sender\":null"), U(",\"recipient\":null")},
        {"party as text", U(",\"sender\":\"ООО\""), U(",\"recipient\":\"ООО\"")},
        {"type as text", U(",\"type\":\"502\""), U(",\"type\":\"504\"")},
        {"type fractional", U(",\"type\":502.5"), U(",\"type\":504.5")},
        {"status missing", U(",\"status\":null"), U(",\"status\":null")},
        {"date negative", U(",\"date\":-1"), U(",\"date\":-1")},
        {"date past 2106", U(",\"date\":4294967296"), U(",\"date\":4294967296")},
        {"type past int", U(",\"type\":2147483648"), U(",\"type\":2147483648")},
    };
    for (const auto &c : cases) {
        // A repeated member replaces the first one.
        const EdoListRead in = ReadEdoIncomingList(
            ListsReply({ListsIncomingItem(QString()), ListsIncomingItem(c.badIncoming), ListsIncomingItem(QString())}));
        // The reply is still a list; only Complete() tells that it was not read to its end.
        EXPECT_TRUE(in.isList) << c.what;
        EXPECT_FALSE(in.Complete()) << c.what;
        // stoppedAt is the zero-based index of the unreadable item. The good third item is not
        // read either, so rowsRead stays 1, while itemCount covers all three.
        EXPECT_EQ(in.stoppedAt, 1) << c.what;
        EXPECT_EQ(in.rowsRead, 1) << c.what;
        EXPECT_EQ(in.itemCount, 3) << c.what;
        EXPECT_EQ(in.table.RowCount(), 2) << c.what;
        EXPECT_EQ(in.table.Cells(9, 1), U("in-1")) << c.what;

        // With the bad item first, nothing is read and only the title row is left.
        const EdoListRead out = ReadEdoOutgoingList(ListsReply({ListsOutgoingItem(c.badOutgoing)}));
        EXPECT_EQ(out.stoppedAt, 0) << c.what;
        EXPECT_EQ(out.rowsRead, 0) << c.what;
        EXPECT_EQ(out.table.RowCount(), 1) << c.what;
    }
    // A creation stamp only the incoming list reads.
    EXPECT_FALSE(ReadEdoIncomingList(ListsReply({ListsIncomingItem(U(",\"create_time_stamp\":\"x\""))})).Complete());
    // An element that is not an object stops the filling like a bad member does.
    EXPECT_EQ(ReadEdoIncomingList(ListsReply({U("[1]")})).stoppedAt, 0);

    // Filled by hand to fix the wording: the zero-based stoppedAt of 2 is shown as document 3, out
    // of an itemCount of 5, with rowsRead in the brackets.
    EdoListRead stopped;
    stopped.isList = true;
    stopped.itemCount = 5;
    stopped.rowsRead = 2;
    stopped.stoppedAt = 2;
    EXPECT_EQ(EdoIncompleteListText(stopped),
              U("Журнал документов получен не полностью: документ 3 из 5 не удалось прочитать, "
                "показаны документы до него (2)"));
}

TEST(EdoListsTest, RepliesThatAreNoList)
{
    // Valid JSON is not enough: items must be present and be an array. A reply with only a count
    // of 0 is therefore no list, rather than an empty one.
    for (const QString &reply : {U("not json"), U(""), U("[]"), U("{\"count\":0}"), U("{\"items\":{}}"),
                                 U("{\"items\":\"a\"}"), U("Domain does not exist")}) {
        const EdoListRead read = ReadEdoIncomingList(reply);
        EXPECT_FALSE(read.isList) << reply.toStdString();
        // The table has its title row even when nothing could be read.
        EXPECT_EQ(read.table.RowCount(), 1);
        EXPECT_FALSE(ReadEdoOutgoingList(reply).isList) << reply.toStdString();
        EXPECT_FALSE(EdoListHasNoItems(reply)) << reply.toStdString();
    }
    // An empty list however written; a list with elements is none.
    for (const QString &reply : {U("{\"items\":[],\"count\":0}"), U("{ \"items\" : [ ] ,\r\n \"count\" : 0 }"),
                                 U("{\"count\":7,\"items\":[]}"), U("{\"items\":[]}")})
        EXPECT_TRUE(EdoListHasNoItems(reply)) << reply.toStdString();
    EXPECT_FALSE(EdoListHasNoItems(ListsReply({ListsIncomingItem(QString())})));
    const EdoListRead empty = ReadEdoIncomingList(U("{\"items\":[],\"count\":0}"));
    // An empty list is a complete reading with no items, which keeps it apart from a reply that is
    // no list.
    EXPECT_TRUE(empty.Complete());
    EXPECT_EQ(empty.itemCount, 0);
}

TEST(EdoListsTest, CountFieldIsCorrected)
{
    // The result lies between 1 and 10000. Text that is no whole number, or a number below 1,
    // becomes 100, while anything above the range becomes 10000. Outer spaces, a plus sign and
    // leading zeros are dropped, but a space inside spoils the number. The 23-digit values fit no
    // 64-bit integer, yet still go by their sign: 10000 for the positive one, 100 for the
    // negative.
    const struct {
        const char *typed, *sent;
    } cases[] = {
        {"abc", "100"},
        {"", "100"},
        {"   ", "100"},
        {"0", "100"},
        {"-5", "100"},
        {"20000", "10000"},
        {"10000", "10000"},
        {"10001", "10000"},
        {"1", "1"},
        {"250", "250"},
        {" 250 ", "250"},
        {"+5", "5"},
        {"007", "7"},
        {"2 50", "100"},
        {"25a", "100"},
        {"12.5", "100"},
        {"-", "100"},
        {"99999999999999999999999", "10000"},
        {"-99999999999999999999999", "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CorrectedEdoCount(QString::fromLatin1(c.typed)), QString::fromLatin1(c.sent)) << c.typed;
    // Digits of another script are no count.
    EXPECT_EQ(CorrectedEdoCount(U("٢٥٠")), U("100"));
}

TEST(EdoListsTest, RefusalTexts)
{
    EXPECT_EQ(EdoIncomingRefusalText(401),
              U("Ошибка (401) при получении входящих документов ЭДО. Попробуйте повторить запрос позже"));
    // The reply's error follows the status code, and its message follows the word "Описание".
    EXPECT_EQ(EdoOutgoingRefusalText(401, U("{\"error\":\"Unauthorized\",\"message\":\"Токен истек\"}")),
              U("Ошибка получения журнала документов.(401) Unauthorized. Описание Токен истек"));
    // A body that is not JSON leaves both places empty, but the fixed text around them stays,
    // including the space at the end.
    EXPECT_EQ(EdoOutgoingRefusalText(500, U("<html>")), U("Ошибка получения журнала документов.(500) . Описание "));
    EXPECT_EQ(EdoOutgoingRefusalText(403, U("{\"message\":\"нет\"}")),
              U("Ошибка получения журнала документов.(403) . Описание нет"));
}
