/*
 * Holds the calls behind a journal of documents and receipts to exact texts: which request a list
 * item stands for, the query or JSON body made from a date range and product group, and the grid
 * rows read from a reply. Data goes straight from input to result, and the tests share no state or
 * order. Rows are compared whole, which fixes the order of the cells along with their texts. A
 * reply that can't be read is told apart from an empty list by a count of -1 against 0.
 */
#include "documents/core/journal_calls.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

// Decoding the bytes as UTF-8 lets a failed comparison print both sides as readable text.
QString Body(const QByteArray &body)
{
    return QString::fromUtf8(body);
}

} // namespace

TEST(JournalCallsTest, KindsAskForTheirRequest)
{
    const QList<JournalKind> &kinds = JournalKinds();
    // An assertion that stops the test, because item 12 is indexed right below.
    ASSERT_EQ(kinds.size(), 30);
    // The third letter of item 12 is the Latin c.
    EXPECT_EQ(kinds[12].text, QString::fromUtf8("Ра\x63формирование агрегата"));
    // The Latin and the Cyrillic letter look the same on screen, so the code point itself is
    // compared: U+0063 here, where the Cyrillic one is U+0441.
    EXPECT_EQ(kinds[12].text.at(2), QLatin1Char('c'));
    struct Case {
        int index;
        bool receipts;
        const char *type;
    };
    // Item 1 asks for receipts with no type, which goes with a search body that has no
    // receiptTypes key; items 28 and 29 narrow it to one type.
    const Case cases[] = {{0, false, ""},
                          {1, true, ""},
                          {2, false, "OST_DESCRIPTION"},
                          {9, false, "LP_INTRODUCE_GOODS_CROSSBORDER_CSD"},
                          {12, false, "DISAGGREGATION_DOCUMENT"},
                          {27, false, "ATK_DISAGGREGATION"},
                          {28, true, "RECEIPT"},
                          {29, true, "RECEIPT_RETURN"},
                          // A typed text selects no item: every document.
                          {-1, false, ""},
                          {30, false, ""}};
    for (const Case &c : cases) {
        // Valid indexes run from 0 to 29. For -1 and 30 the call answers with the same values as
        // item 0, no receipts and an empty type, instead of reading outside the list.
        const JournalKind kind = JournalKindAt(c.index);
        EXPECT_EQ(kind.receipts, c.receipts) << c.index;
        EXPECT_EQ(kind.type, QString::fromLatin1(c.type)) << c.index;
    }
    int receipts = 0;
    for (const JournalKind &kind : kinds)
        receipts += kind.receipts ? 1 : 0;
    // Items 1, 28 and 29 are the three, so the count also shows that none of the items left out of
    // the table asks for receipts.
    EXPECT_EQ(receipts, 3);
}

TEST(JournalCallsTest, TimeStampsAsTheGridShowsThem)
{
    // The clock time stays as the reply has it, with no shift to the local zone, and seconds are
    // cut off, not rounded: 23:59:59 on 31 December stays 23:59 of that day instead of moving into
    // the next year.
    EXPECT_EQ(JournalStamp(QStringLiteral("2026-03-05T14:07:33.123Z")), QStringLiteral("05.03.2026  14:07"));
    EXPECT_EQ(JournalStamp(QStringLiteral("2025-12-31T23:59:59Z")), QStringLiteral("31.12.2025  23:59"));
    EXPECT_EQ(JournalStamp(QString()), QStringLiteral("Не известно"));
}

TEST(JournalCallsTest, DocumentsQueryNamesTheTypeAndItsTwins)
{
    const QDate from(2026, 2, 15);
    const QDate to(2026, 3, 15);
    // Both days belong to the range: it runs from the first millisecond after midnight of the
    // first day to the last millisecond of the last one.
    const QString common =
        QStringLiteral("?limit=1000&dateFrom=2026-02-15T00:00:00.001Z&dateTo=2026-03-15T23:59:59.999Z"
                       "&order=DESC&orderColumn=docDate&pageDir=NEXT&pg=milk");
    EXPECT_EQ(DocumentListQuery(from, to, QStringLiteral("milk"), QString()), common);
    // A type with twins is sent as the same key repeated, once per twin, after the common part;
    // with an empty type, as above, the key is left out altogether.
    EXPECT_EQ(DocumentListQuery(from, to, QStringLiteral("milk"), QStringLiteral("LK_REMARK")),
              common + QStringLiteral("&documentType=LK_REMARK&documentType=LK_REMARK_XML&documentType=LK_REMARK_CSV"));
    // A group from the settings stays one query value.
    EXPECT_TRUE(
        DocumentListQuery(from, to, QStringLiteral("a&b=c"), QString()).endsWith(QStringLiteral("&pg=a%26b%3Dc")));
}

TEST(JournalCallsTest, ReceiptBodyKeepsTheKeyOrder)
{
    // A clock past the end of the range, 1 April against 15 March, so the range closes with the
    // last millisecond of its own last day and not with the present moment.
    const QDateTime earlier(QDate(2026, 4, 1), QTime(9, 0), Qt::OffsetFromUTC, 3 * 3600);
    ReceiptSearch search;
    search.from = QDate(2026, 2, 15);
    search.to = QDate(2026, 3, 15);
    search.productGroup = QStringLiteral("milk");
    // Compared as text because parsed objects would not show a change in the order of the keys.
    // With no receipt type and no page token set, both keys are missing rather than empty.
    EXPECT_EQ(
        Body(ReceiptSearchBody(search, earlier)),
        QStringLiteral("{\"filter\":{\"sourceDocDate\":{\"from\":\"2026-02-15T00:00:00.001Z\",\"to\":\"2026-03-15T23:"
                       "59:59.999Z\"},\"details\":{\"productGroups\":[\"milk\"]}},\"pagination\":{\"perPage\":1000}}"));
    search.receiptType = QStringLiteral("RECEIPT_RETURN");
    // The quote inside the token has to reach the body escaped, or it would end the JSON string
    // early.
    search.pageToken = QStringLiteral("tok\"1");
    EXPECT_EQ(
        Body(ReceiptSearchBody(search, earlier)),
        QStringLiteral("{\"filter\":{\"sourceDocDate\":{\"from\":\"2026-02-15T00:00:00.001Z\",\"to\":\"2026-03-15T23:"
                       "59:59.999Z\"},\"details\":{\"productGroups\":[\"milk\"],\"receiptTypes\":[\"RECEIPT_"
                       "RETURN\"]}},\"pagination\":{\"perPage\":1000,\"pageToken\":\"tok\\\"1\"}}"));
}

// Today's range ends now, in UTC: shortly after local midnight in Moscow that is still the day before.
TEST(JournalCallsTest, ReceiptRangeOfTodayEndsNowInUtc)
{
    // 01:30:05.007 at three hours ahead of UTC is 22:30:05.007 of 14 March. Just the end of the
    // range is converted like this; the start keeps the date that was picked, with no shift.
    const QDateTime now(QDate(2026, 3, 15), QTime(1, 30, 5, 7), Qt::OffsetFromUTC, 3 * 3600);
    ReceiptSearch search;
    search.from = QDate(2026, 3, 1);
    search.to = QDate(2026, 3, 15);
    search.productGroup = QStringLiteral("milk");
    EXPECT_TRUE(
        Body(ReceiptSearchBody(search, now))
            .contains(QStringLiteral("\"from\":\"2026-03-01T00:00:00.001Z\",\"to\":\"2026-03-14T22:30:05.007Z\"")));
}

TEST(JournalCallsTest, DocumentRowsFromTheList)
{
    const JournalPage page = ReadDocumentList(QStringLiteral(
        R"({"results":[{"number":"a1","docDate":"2026-03-01T08:09:10.000Z","type":"LK_RECEIPT","status":"CHECKED_OK",)"
        R"("senderName":"ООО Ромашка","receiverName":"ООО Вега"},{"number":"a2","type":"NEW_KIND","status":"NEW_STATE"}]})"));
    ASSERT_EQ(page.count, 2);
    ASSERT_EQ(page.rows.size(), 2);
    // Known codes turn into their Russian texts, here LK_RECEIPT and CHECKED_OK. The outer two
    // cells stay empty.
    EXPECT_EQ(page.rows[0], QStringList({QString(), "a1", "01.03.2026  08:09", "Вывод из оборота", "Обработан",
                                         "ООО Ромашка", "ООО Вега", QString()}));
    // Codes without a text are shown as they came, so a kind new to the program stays visible. A
    // missing date gets its own wording and missing names leave empty cells, which keeps the row
    // at its full eight cells.
    EXPECT_EQ(page.rows[1],
              QStringList({QString(), "a2", "Не известно", "NEW_KIND", "NEW_STATE", QString(), QString(), QString()}));
    EXPECT_EQ(DocumentTitles().size(), kJournalColumns);
}

TEST(JournalCallsTest, ReceiptRowsFromTheirDetails)
{
    // The status sits beside the details object while the other values are inside it, and the
    // second receipt leaves most of them out.
    const JournalPage page = ReadReceiptPage(QStringLiteral(
        R"({"results":[{"status":"CHECKED_OK","details":{"did":"r1","documentDateTime":"2026-02-01T10:11:12Z",)"
        R"("receiptType":"RECEIPT","documentNumber":"17","fiscalDriveNumber":"9999","productGroups":["milk","water"]}},)"
        R"({"status":"CHECKED_NOT_OK","details":{"did":"r2","receiptType":"RECEIPT_RETURN"}}],"nextPageToken":"p2"})"));
    ASSERT_EQ(page.count, 2);
    EXPECT_EQ(page.nextPageToken, QStringLiteral("p2"));
    // The cell order differs from the document list: the status is at index 6 here and at index 4
    // there. Several product groups share one cell, joined by commas.
    EXPECT_EQ(page.rows[0], QStringList({QString(), "r1", "01.02.2026  10:11", "Вывод из оборота (ОФД)", "17", "9999",
                                         "Обработан", "milk,water"}));
    EXPECT_EQ(page.rows[1], QStringList({QString(), "r2", "Не известно", "Возврат в оборот (ОФД)", QString(), QString(),
                                         "Обработан с ошибками", QString()}));
    EXPECT_EQ(ReceiptTitles().size(), kJournalColumns);
}

TEST(JournalCallsTest, RepliesWithoutAListReadAsUnreadable)
{
    // Between them these are texts that aren't JSON, JSON that isn't an object, and objects whose
    // results member is missing or no array.
    for (const char *reply : {"", "not json", "[]", R"({"results":{}})", R"({"result":[]})", "null"}) {
        EXPECT_EQ(ReadDocumentList(QString::fromLatin1(reply)).count, -1) << reply;
        EXPECT_EQ(ReadReceiptPage(QString::fromLatin1(reply)).count, -1) << reply;
    }
    // An empty array is a proper answer meaning nothing was found, so it must not look like the -1
    // of an unreadable reply.
    EXPECT_EQ(ReadDocumentList(QStringLiteral(R"({"results":[]})")).count, 0);
    // An element that isn't an object still counts, with empty cells.
    const JournalPage odd = ReadReceiptPage(QStringLiteral(R"({"results":[5]})"));
    ASSERT_EQ(odd.count, 1);
    EXPECT_EQ(odd.rows[0][1], QString());
    EXPECT_EQ(odd.rows[0][2], QStringLiteral("Не известно"));
}

TEST(JournalCallsTest, RefusalTextAndErrorsList)
{
    const JournalError error = ReadJournalError(
        QStringLiteral(R"({"error_message":"Нет доступа","errors":[{"message":"Первая"},{"message":"Вторая"}]})"));
    EXPECT_EQ(error.message, QStringLiteral("Нет доступа"));
    // A line break follows each message, the last one included.
    EXPECT_EQ(error.errors, QStringLiteral("Первая\r\nВторая\r\n"));
    // A reply that isn't JSON gives empty texts in both fields instead of failing.
    EXPECT_EQ(ReadJournalError(QStringLiteral("oops")).message, QString());
    EXPECT_EQ(ReadJournalError(QStringLiteral("oops")).errors, QString());
}

// The document list is read document by document: what was read before a fault of the reply counts for nothing.
TEST(JournalCallsTest, DocumentListsOfAwkwardShapes)
{
    const struct {
        const char *name;
        const char *reply;
        int count;
        QStringList numbers;
        const char *token;
    } cases[] = {
        {"a number with escapes, an element no object",
         R"({"results":[{"number":"a\"1\\\u0416"},7],"nextPageToken":"p"})",
         2,
         {"a\"1\\Ж", ""},
         "p"},
        {"cut off in the list", R"({"results":[{"number":"a1"},{"number":"a)", -1, {}, ""},
        {"cut off after the list", R"({"results":[{"number":"a1"}],"nextPageToken":)", -1, {}, ""},
        {"the list repeated",
         R"({"results":[{"number":"a1"},{"number":"a2"}],"nextPageToken":"p","results":[{"number":"b1"}]})",
         1,
         {"b1"},
         "p"},
        {"the list replaced by an object", R"({"results":[{"number":"a1"}],"results":{}})", -1, {}, ""},
        {"keys that begin alike", R"({"result":[{"number":"a1"}],"resultsX":[{"number":"a2"}]})", -1, {}, ""},
        {"the list one member deeper", R"({"page":{"results":[{"number":"a1"}]}})", -1, {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const JournalPage page = ReadDocumentList(QString::fromUtf8(c.reply));
        EXPECT_EQ(page.count, c.count);
        QStringList numbers;
        // Cell 1 holds the document's number; value() gives an empty string where a row has no
        // such cell, instead of stopping the run.
        for (const QStringList &row : page.rows)
            numbers << row.value(1);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(page.nextPageToken, QString::fromUtf8(c.token));
    }
}
