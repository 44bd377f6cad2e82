// The plain parts of the code-information requests: the block of codes sent, the
// reading of replies against its rows, the writing of the cells.
#include "connection/cis_info.h"

#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

// Column 0 gets the 1-based row number and column 1 the code, which is where CisBlockOfRows finds
// it. Columns from 2 on stay empty, so cols must be at least 2.
StringTable TableOf(const QStringList &codes, int cols = 3)
{
    StringTable t(cols, int(codes.size()));
    for (int r = 0; r < codes.size(); ++r) {
        t.SetCells(0, r, QString::number(r + 1));
        t.SetCells(1, r, codes[r]);
    }
    return t;
}

// A code listed twice would keep its last row here, because insert replaces the value. The rule
// that the first row wins is therefore tested on what CisBlockOfRows builds, not on this helper.
QHash<QByteArray, int> Rows(std::initializer_list<std::pair<const char *, int>> rows)
{
    QHash<QByteArray, int> out;
    for (const auto &[code, row] : rows)
        out.insert(code, row);
    return out;
}

} // namespace

TEST(CisBlock, TrimmedCodesSkipEmptyRowsAndKeepTheFirstRowOfACode)
{
    // Rows 0 and 3 both trim to "A". Each is sent and counted, giving 3 codes, but rowOf holds one
    // entry for them, pointing at row 0. The quote in B"x is escaped in the body only; its key in
    // rowOf stays raw, so that it can equal the text decoded from a reply.
    const StringTable t = TableOf({" A\t", "", "B\"x", "A", "  "});
    const CisBlock block = CisBlockOfRows(t, 0, 999, true);
    EXPECT_EQ(block.body, QByteArray("[\"A\",\"B\\\"x\",\"A\"]"));
    EXPECT_EQ(block.codes, 3);
    EXPECT_EQ(block.rowOf, Rows({{"A", 0}, {"B\"x", 2}}));

    // Row 1 is empty, so nothing is left to send. In the next check row 3 does hold "A", and the
    // empty list shows that the third argument is an end row, not a count. No codes still gives a
    // valid JSON array.
    EXPECT_EQ(CisBlockOfRows(t, 1, 1, true).body, QByteArray("[]"));
    EXPECT_EQ(CisBlockOfRows(t, 3, 1, true).body, QByteArray("[]"));
}

TEST(CisBlock, UntrimmedCodesSendEveryRowOfTheTable)
{
    const StringTable t = TableOf({" A", "", "Б"});
    const CisBlock block = CisBlockOfRows(t, 0, 999, false);
    // Without trimming, the empty row keeps its place in the list and counts as a code, and the
    // leading space of " A" stays both in the body and in the key.
    EXPECT_EQ(block.body, QByteArray("[\" A\",\"\",\"Б\"]"));
    EXPECT_EQ(block.codes, 3);
    // The fallback of -1 matters because a missing code would otherwise read as 0, which is also a
    // real row.
    EXPECT_EQ(block.rowOf.value(" A", -1), 0);
    EXPECT_EQ(block.rowOf.value("Б", -1), 2);
}

TEST(CisReply, ShapesThatAreNoResults)
{
    // The row map knows "A", so the reply holding it under "results" fails for its shape alone:
    // the items must sit in a top-level array. An empty array counts as no results too, and a
    // numeric error_message is taken as its text.
    const QHash<QByteArray, int> rows = Rows({{"A", 0}});
    struct Case {
        QByteArray reply;
        QString errorMessage;
    };
    const QList<Case> cases = {
        {"", ""},
        {"not json", ""},
        {"{}", ""},
        {"[]", ""},
        {"null", ""},
        {"\"text\"", ""},
        {"[1,2", ""},
        {"{\"error_message\":\"Нет доступа\"}", "Нет доступа"},
        {"{\"error_message\":42}", "42"},
        {"{\"results\":[{\"cisInfo\":{\"requestedCis\":\"A\"}}]}", ""},
        {QByteArray(200000, '['), ""},
    };
    for (const Case &c : cases) {
        const CisReplyRows read = ReadCisInfoReply(c.reply, rows, CisLayout::Status);
        // Only the first 40 bytes of a reply are printed, since one case is 200000 brackets long.
        EXPECT_FALSE(read.results) << c.reply.left(40).constData();
        EXPECT_EQ(read.errorMessage, c.errorMessage) << c.reply.left(40).constData();
        EXPECT_TRUE(read.rows.empty());
    }
}

TEST(CisReply, ItemsAreMatchedByTheTextSentOnly)
{
    // "AB" starts with "A"; "A" was sent twice, its second item goes to its first row too.
    // Where the code sent and the code held name two rows, the code sent wins.
    const QHash<QByteArray, int> rows = Rows({{"A", 0}, {"AB", 1}});
    const QByteArray reply = R"([
        {"cisInfo": {"requestedCis": "AB", "cis": "AB", "status": "APPLIED"}},
        {"cisInfo": {"requestedCis": "A", "cis": "A", "status": "INTRODUCED"}},
        {"cisInfo": {"requestedCis": "A", "cis": "A", "status": "EMITTED"}},
        {"cisInfo": {"requestedCis": "", "cis": "AB", "status": "RETIRED"}},
        {"cisInfo": {"requestedCis": "ABC", "cis": "A"}},
        {"cisInfo": {"cis": "B"}},
        {"cisInfo": {"requestedCis": "a"}},
        {"cisInfo": {"requestedCis": "A", "cis": "AB", "status": "APPLIED"}},
        {"cisInfo": {"cis": "A", "requestedCis": "AB", "status": "INTRODUCED"}}
    ])";
    const CisReplyRows read = ReadCisInfoReply(reply, rows, CisLayout::Status);
    ASSERT_TRUE(read.results);
    std::vector<std::pair<int, QString>> got;
    for (const CisRowCells &c : read.rows)
        got.emplace_back(c.row, c.cells[3]);
    // Nine items give seven rows, in reply order. An empty requestedCis, or one not in the map
    // such as "ABC", falls back to cis; "B" and lower-case "a" find no row and are dropped. The
    // fifth item has no status, hence the empty text. The last two show that the order of the
    // members doesn't matter.
    const std::vector<std::pair<int, QString>> expected = {
        {1, "НАНЕСЕН"}, {0, "В ОБОРОТЕ"}, {0, "ЭМИТИРОВАН"}, {1, "ВЫБЫЛ"}, {0, ""}, {0, "НАНЕСЕН"}, {1, "В ОБОРОТЕ"}};
    EXPECT_EQ(got, expected);
}

TEST(CisReply, DeepValuesAndOddMembersReadAsEmpty)
{
    // The brackets are balanced, so the reader has to get past all of them and still pick up the
    // members that follow brand.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    const QByteArray reply = "[{\"cisInfo\": {\"requestedCis\": \"A\", \"brand\": " + deep
                             + ", \"gtin\": 4600, \"productName\": null, \"child\": [\"x\", \"y\"],"
                               " \"certDoc\": [{\"type\": [], \"date\": \"2024\"}]}}]";
    const CisReplyRows read = ReadCisInfoReply(reply, Rows({{"A", 0}}), CisLayout::Status);
    ASSERT_EQ(read.rows.size(), 1u);
    const CisRowCells &c = read.rows[0];
    EXPECT_EQ(c.cells[6], QString());              // brand nested too deep
    EXPECT_EQ(c.cells[7], QStringLiteral("4600")); // a number as its text
    EXPECT_EQ(c.cells[5], QString());              // null
    EXPECT_EQ(c.cells[22], QStringLiteral("2 шт"));
    EXPECT_EQ(c.cells[17], QStringLiteral("[]")); // the kind as its JSON text, unknown to the table
    EXPECT_EQ(c.cells[19], QString());            // a date of 4 characters
    // The column counts as written although its text is empty, so an unusable date differs from a
    // column the reply never touched.
    EXPECT_TRUE(c.written & (1u << 19));
}

TEST(CisReply, ErrorRowsAndMarketplaceColumns)
{
    const QByteArray reply = R"([{"cisInfo": {"requestedCis": "A", "productGroup": "milk", "ownerInn": "77",
                                  "parent": "P", "brand": "x"}, "errorMessage": "Нет прав"}])";
    const QHash<QByteArray, int> rows = Rows({{"A", 0}});

    // One reply is read under two layouts, and the layout alone decides which columns are written.
    // Bit n of written stands for column n; here the message and the product group are joined by a
    // space in column 4.
    const CisReplyRows errors = ReadCisInfoReply(reply, rows, CisLayout::Errors);
    ASSERT_EQ(errors.rows.size(), 1u);
    EXPECT_EQ(errors.rows[0].written, (1u << 3) | (1u << 4));
    EXPECT_EQ(errors.rows[0].cells[3], QStringLiteral("ERROR"));
    EXPECT_EQ(errors.rows[0].cells[4], QStringLiteral("Нет прав milk"));

    const CisReplyRows market = ReadCisInfoReply(reply, rows, CisLayout::Marketplace);
    ASSERT_EQ(market.rows.size(), 1u);
    EXPECT_EQ(market.rows[0].written, (1u << 3) | (1u << 4) | (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13));
    // The reply has a parent but no status, so this text can't come from a status member.
    EXPECT_EQ(market.rows[0].cells[4], QStringLiteral("УПАКОВАН"));
    EXPECT_EQ(market.rows[0].cells[10], QStringLiteral("77"));
    EXPECT_EQ(market.rows[0].cells[12], QStringLiteral("milk"));
}

TEST(CisReply, ShortListMatchesTheCodeExactly)
{
    const QHash<QByteArray, int> rows = Rows({{" A", 0}, {"A", 1}});
    const QByteArray reply = R"([{"result": {"cis": "A", "status": "APPLIED"}},
                                 {"result": "{\"cis\": \" A\"}"},
                                 {"result": {"cis": "A ", "status": "EMITTED"}},
                                 {"other": 1}, 7])";
    // One row comes out of five items. "A " isn't trimmed to fit "A", a result given as a string
    // of JSON isn't opened even though its code " A" is in the map, and items without a result are
    // passed over.
    const CisReplyRows read = ReadCisShortReply(reply, rows);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].row, 1);
    EXPECT_EQ(read.rows[0].cells[3], QStringLiteral("НАНЕСЕН"));
}

TEST(CisRows, OnlyTheWrittenColumnsOfRowsInsideTheTableChange)
{
    // Five columns make 4 the last valid index, so the write to column 7 is dropped. Row 5 is
    // dropped as well, and the table doesn't grow to hold it. "keep" survives because nothing sets
    // column 4 of row 0.
    StringTable t = TableOf({"A", "B"}, 5);
    t.SetCells(4, 0, QStringLiteral("keep"));
    std::vector<CisRowCells> rows(3);
    rows[0].row = 0;
    rows[0].Set(3, QStringLiteral("S"));
    rows[0].Set(7, QStringLiteral("past the columns"));
    rows[1].row = 5;
    rows[1].Set(3, QStringLiteral("outside"));
    rows[2].row = 1;
    rows[2].Set(4, QString());
    WriteCisRows(t, rows);
    EXPECT_EQ(t.Rows(0), (QStringList{"1", "A", "", "S", "keep"}));
    EXPECT_EQ(t.Rows(1), (QStringList{"2", "B", "", "", ""}));
    EXPECT_EQ(t.RowCount(), 2);
}

TEST(CisRows, ALargeReplyIsReadBesideTheWindowThread)
{
    QByteArray reply = "[{\"cisInfo\": {\"requestedCis\": \"A\", \"status\": \"APPLIED\", \"child\": [";
    for (int i = 0; i < 100000; ++i)
        reply += "\"0104600000000017215000000000000\",";
    // Overwrites the comma after the last entry with the closing bracket; a trailing comma would
    // make the JSON invalid.
    reply.back() = ']';
    reply += "}}]";
    // Guards the premise of the test: 2 << 20 is 2097152 bytes, and 100000 entries of over 30
    // bytes pass it. With a shorter loop the test would no longer cover a large reply.
    ASSERT_GT(reply.size(), 2 << 20);
    const QHash<QByteArray, int> rows = Rows({{"A", 0}});
    const CisReplyRows read =
        ReadBesideWindow(reply.size(), [&] { return ReadCisInfoReply(reply, rows, CisLayout::Status); });
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].cells[22], QStringLiteral("100000 шт"));
}

TEST(CisReply, TheOnePassReaderReadsEveryShapeAsTheTreeDoes)
{
    const QHash<QByteArray, int> rows = Rows({{"A", 0}, {"B", 1}, {"C", 2}});
    // In the repeated-member reply requestedCis ends as 7, which is no known code, so the row
    // comes from cis "A". The replies with trailing text or a missing bracket break only after a
    // complete item for "A", so the one-pass reader may already hold a row when it meets the
    // error.
    const QList<QByteArray> replies = {
        R"([{"cisInfo": {"requestedCis": "A", "status": "APPLIED", "statusEx": "WAIT_SHIPMENT", "parent": "P",
             "certDoc": [{"type": "CONFORMITY_CERTIFICATE", "number": "N", "date": "2024-01-02"}, {"type": "x"}],
             "child": ["1", ["2"], {"3": 3}], "brand": "Б", "gtin": 4600, "ownerInn": true, "agentInn": null}}])",
        // Repeated members: the last one counts.
        R"([{"errorMessage": "e1", "cisInfo": {"requestedCis": "A", "status": "EMITTED"}, "errorMessage": "e2",
             "cisInfo": {"requestedCis": "B", "cis": "A", "child": [1], "child": 5, "certDoc": [{"type": "t"}],
                         "certDoc": ["s"], "requestedCis": 7}}])",
        R"([{"cisInfo": {"cis": "A", "requestedCis": "B"}}, {"cisInfo": {"requestedCis": "C", "cis": "B"}}])",
        R"([{"cisInfo": {"requestedCis": "C", "certDoc": {"type": "t"}, "child": {}, "status": "WRITTEN_OFF",
             "withdrawReason": "DONATION"}}, {"cisInfo": 5}, {"cisInfo": {"cis": "B"}}, 3, [], "x", null])",
        // Texts that are no texts: read as their JSON text by the tree.
        R"([{"cisInfo": {"requestedCis": "A", "brand": [1, 2], "gtin": 1.5, "status": {"a": 1}}}])",
        R"([{"cisInfo": {"requestedCis": "A", "certDoc": [{"number": [1], "date": 2.5e3}]}}])",
        R"([{"errorMessage": {"text": "x"}, "cisInfo": {"requestedCis": "B", "ignored": [1.5, {"deep": [[2.5]]}]}}])",
        R"({"error_message": "refused", "other": [1.5]})",
        R"({"error_message": ["refused"]})",
        R"([{"cisInfo": {"requestedCis": "A"}}] x)",
        R"([{"cisInfo": {"requestedCis": "A"})",
        "[]",
        "[1]",
        "{}",
    };
    for (const QByteArray &reply : replies)
        for (const CisLayout layout : {CisLayout::Status, CisLayout::Marketplace, CisLayout::Errors}) {
            const CisReplyRows fast = ReadCisInfoReply(reply, rows, layout);
            // The tree reader supplies the expected values, so a new reply can be added to the
            // list without working out its cells by hand.
            const CisReplyRows tree = ReadCisInfoTree(reply, rows, layout);
            EXPECT_EQ(fast.results, tree.results) << reply.constData();
            EXPECT_EQ(fast.errorMessage, tree.errorMessage) << reply.constData();
            // This has to be an ASSERT: the loop below indexes both lists by the size of the
            // first.
            ASSERT_EQ(fast.rows.size(), tree.rows.size()) << reply.constData();
            for (size_t i = 0; i < fast.rows.size(); ++i) {
                EXPECT_EQ(fast.rows[i].row, tree.rows[i].row) << reply.constData();
                // Compared apart from the texts, since an unwritten column and one written as
                // empty can hold the same text.
                EXPECT_EQ(fast.rows[i].written, tree.rows[i].written) << reply.constData();
                for (int c = 0; c < kCisColumns; ++c)
                    EXPECT_EQ(fast.rows[i].cells[size_t(c)], tree.rows[i].cells[size_t(c)])
                        << reply.constData() << " column " << c;
            }
        }
}
