// The bodies the document window's actions send and the rows its move hands to the main table.
#include "core/string_table.h"
#include "documents/core/gtin_cancel_body.h"
#include "info/core/doc_actions_body.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace info;

namespace {

using BodyJson = nlohmann::ordered_json;

// A document's code table as the rendering leaves it: row 0 the titles, then the rows.
StringTable DocTable(const QList<QStringList> &rows)
{
    StringTable table(7, int(rows.size()) + 1);
    table.SetRows(0, {QStringLiteral("№"), QStringLiteral("КИ (Код идентификации)"), QStringLiteral("ТН ВЭД")});
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r + 1, QStringList{QString::number(r + 1)} + rows[r]);
    return table;
}

class AcceptGoodsTest : public ::testing::Test
{
protected:
    StringTable table = DocTable({{QStringLiteral("0104601234567893215Ab\"c"), QStringLiteral("6109100000"),
                                   QStringLiteral("1500"), QStringLiteral("250,50")},
                                  {QStringLiteral("0104601234567893215XYZ12"), QStringLiteral("6109100000"),
                                   QStringLiteral(" 99.9 "), QStringLiteral("0")}});
    AcceptGoodsParams p;

    void SetUp() override
    {
        p.lbNumberDok = QStringLiteral("EAS-\"7\"");
        p.lbIdSender = QString();
        p.lbNameSender = QStringLiteral("  ");
        p.lbIdRes = QStringLiteral("7707083893");
        p.lbNameRes = QStringLiteral("ООО \"Ромашка\"");
        p.lbIdTax = QStringLiteral("190000001");
        p.lbNameTax = QStringLiteral("ОДО Лён");
        p.lbDocN = QStringLiteral("ТН-5");
        p.lbDocDate = QStringLiteral("2026-12-01");
        p.lbTransDate = QStringLiteral("2026-12-02");
        // 10:15 in Moscow is 07:15 UTC.
        p.now = QDateTime(QDate(2026, 12, 15), QTime(10, 15, 30, 45), QTimeZone("Europe/Moscow"));
        p.sgKode = &table;
    }
};

TEST_F(AcceptGoodsTest, GoldenBody)
{
    // The blank sender name is left out, the empty sender INN sent empty, quotes escaped, the time in UTC, the
    // cost and tax numbers whatever the decimal separator.
    EXPECT_EQ(AcceptGoodsBody(p).toStdString(),
              R"({"release_order_number":"EAS-\"7\"","trade_sender_inn":"","trade_recipient_inn":"7707083893",)"
              R"("trade_recipient_name":"ООО \"Ромашка\"","exporter_taxpayer_id":"190000001",)"
              R"("exporter_name":"ОДО Лён","document_number":"ТН-5","document_date":"2026-12-01",)"
              R"("transfer_date":"2026-12-02","acceptance_date":"2026-12-15T07:15:30.045Z",)"
              R"("request_type":"ACCEPTANCE","release_method":"CROSSBORDER","products":[)"
              R"({"uit_code":"0104601234567893215Ab\"c","accepted":true,"tnved_code":"6109100000",)"
              R"("product_cost":1500,"product_tax":250.5},)"
              R"({"uit_code":"0104601234567893215XYZ12","accepted":true,"tnved_code":"6109100000",)"
              R"("product_cost":99.9,"product_tax":0}]})");
}

TEST_F(AcceptGoodsTest, NamesPresentAndNoCodes)
{
    p.lbNameSender = QStringLiteral(" Оператор ");
    p.lbNameTax = QString();
    StringTable empty(7, 1);
    p.sgKode = &empty;
    const BodyJson body = AcceptGoodsJson(p);
    EXPECT_EQ(body["trade_sender_name"], " Оператор ");
    EXPECT_FALSE(body.contains("exporter_name"));
    EXPECT_EQ(body["products"], BodyJson::array());
}

TEST(DocActionsBody, AmountCellsAlwaysGiveValidJson)
{
    struct Case {
        const char *cell;
        std::optional<BodyJson> value;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12", BodyJson(12)},
        {"-3", BodyJson(-3)},
        {"12,30", BodyJson(12.3)},
        {"12.05", BodyJson(12.05)},
        {"99999999999999999999", BodyJson(1e20)},
        {"1,2,3", BodyJson("1,2,3")},
        {"12 руб", BodyJson("12 руб")},
        {"1e5", BodyJson("1e5")},
        {"inf", BodyJson("inf")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(AmountValue(QString::fromUtf8(c.cell)), c.value);
    }
    // Whatever is in the cells, the body parses.
    StringTable table = DocTable({{QStringLiteral("c"), QString(), QString(), QStringLiteral("\"}")}});
    AcceptGoodsParams p;
    p.sgKode = &table;
    const auto parsed = nlohmann::json::parse(AcceptGoodsBody(p).toStdString());
    EXPECT_FALSE(parsed["products"][0].contains("product_cost"));
    EXPECT_EQ(parsed["products"][0]["product_tax"], "\"}");
}

TEST(DocActionsBody, Cancellations)
{
    EXPECT_EQ(ReceiptCancelBody(QStringLiteral("7707083893"), QStringLiteral("id-\"1\"")).toStdString(),
              R"({"inn":"7707083893","lk_receipt_id":"id-\"1\""})");
    // The GTIN withdrawal's: the INN trimmed, the id as given, blanks included, the version a number.
    EXPECT_EQ(documents::GtinReceiptCancelBody(QStringLiteral(" 7707083893\t"), QStringLiteral(" ab-1 ")).toStdString(),
              R"({"inn":"7707083893","lk_gtin_receipt_id":" ab-1 ","version":1})");
}

TEST(DocActionsBody, CodesToMove)
{
    const StringTable remark =
        DocTable({{QStringLiteral("new1"), QStringLiteral("old1")}, {QStringLiteral("new2"), QStringLiteral("old2")}});
    const auto rowsOf = [](const StringTable &t) {
        QList<QStringList> rows;
        for (int r = 0; r < t.RowCount(); ++r)
            rows << t.Rows(r);
        return rows;
    };
    // New codes: column 1 only; the number shown stays with its code.
    std::optional<StringTable> moved = CodesToMove({&remark, false, QStringLiteral("LK_REMARK")});
    ASSERT_TRUE(moved);
    EXPECT_EQ(rowsOf(*moved), (QList<QStringList>{{"1", "new1", ""}, {"2", "new2", ""}}));
    // Old codes: column 2 in column 1.
    moved = CodesToMove({&remark, true, QStringLiteral("LK_REMARK")});
    ASSERT_TRUE(moved);
    EXPECT_EQ(rowsOf(*moved), (QList<QStringList>{{"1", "old1", ""}, {"2", "old2", ""}}));
    // A receipt keeps the check part of its code in column 2.
    moved = CodesToMove({&remark, false, QStringLiteral("RECEIPT_RETURN")});
    ASSERT_TRUE(moved);
    EXPECT_EQ(rowsOf(*moved), (QList<QStringList>{{"1", "new1", "old1"}, {"2", "new2", "old2"}}));

    // Old codes asked for where the document has none: the titles do not count, nor blanks.
    const StringTable noOld = DocTable({{QStringLiteral("new1"), QStringLiteral(" ")}});
    EXPECT_FALSE(CodesToMove({&noOld, true, QStringLiteral("LK_REMARK")}));
}

} // namespace
