// The withdrawal per receipt without a window: receipt groups, the LK_RECEIPT body and the
// texts of a send and of a result read.
#include "connection/core/code_tables.h"
#include "core/string_table.h"
#include "info/core/marketplace_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marketplace;

namespace {

// A marketplace row: receipt number, date, cash register, product group and column 14.
struct BodyRow {
    const char *receipt;
    const char *date;
    const char *reg;
    const char *group;
    // Rows that leave this out carry no result of a send, so their receipt counts as not yet
    // created.
    const char *created = "";
};

// Fills the code column and the five columns BodyRow names; the other columns, such as the price,
// keep their initial state until a test sets them. The code ends in the row index, so row 3 gets
// 010460123456789321000003 and no two rows of a table share a code.
StringTable BodyTable(const std::vector<BodyRow> &rows)
{
    StringTable t;
    t.SetColCount(kWithdrawalColumns);
    t.SetRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        // SetCells and Cells take the column first and the row second.
        t.SetCells(kCodeColumn, r, QStringLiteral("01046012345678932100000%1").arg(r));
        t.SetCells(kReceiptColumn, r, QString::fromUtf8(rows[r].receipt));
        t.SetCells(kReceiptDateColumn, r, QString::fromUtf8(rows[r].date));
        t.SetCells(kRegisterColumn, r, QString::fromUtf8(rows[r].reg));
        t.SetCells(kGroupColumn, r, QString::fromUtf8(rows[r].group));
        t.SetCells(kCreatedColumn, r, QString::fromUtf8(rows[r].created));
    }
    return t;
}

// A comparable and printable copy of a ReceiptGroup. The leader is left out because Groups checks
// it against the rows.
struct Group {
    std::vector<int> rows;
    std::string pg;
    bool created;
    // Memberwise comparison makes the order of the rows count: {0, 1} and {1, 0} are different
    // groups.
    bool operator==(const Group &) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints groups readably on
// failure, for example {0 1 3 lp} or {0 1 lp created}.
std::ostream &operator<<(std::ostream &os, const Group &g)
{
    os << "{";
    for (int r : g.rows)
        os << r << ' ';
    return os << g.pg << (g.created ? " created}" : "}");
}

// Runs the real grouping over a built table and turns its result into Group values, keeping the
// order in which ReceiptGroups gives them.
std::vector<Group> Groups(const std::vector<BodyRow> &rows)
{
    std::vector<Group> out;
    for (const ReceiptGroup &g : ReceiptGroups(BodyTable(rows))) {
        // The leader must be the receipt's first row. Reading front() also relies on ReceiptGroups
        // giving no group without rows.
        EXPECT_EQ(g.leader, g.rows.front());
        out.push_back({g.rows, g.productGroup.toStdString(), g.created});
    }
    return out;
}

// Serves both ways: as the column 14 text of a sent receipt in the grouping cases, and as the text
// CreatedText must give for status 201 with the id doc-1 and this date.
const char *const kDoc1 = "Документ вывода из оборота № doc-1 от 14.03.2026 успешно создан в системе";

} // namespace

// Groups come in the order of their first rows, and rows of one receipt need not be adjacent: rows
// 0, 1 and 3 form the first group, row 2 the second. In column 14 the leader holds the text of the
// send and the other rows "+". Only a text of success in the leader makes the group created; a
// failure text leaves created false, yet the "+" rows stay in that group so they are sent again
// together.
TEST(MarketplaceReceipts, RowsGroupByReceiptRegisterDateAndGroup)
{
    const struct {
        const char *name;
        std::vector<BodyRow> rows;
        std::vector<Group> groups;
    } cases[] = {
        {"three rows of one receipt and one of another",
         {{"15", "14.03.2026", "K1", "lp"},
          {"15", "14.03.2026", "K1", "lp"},
          {"16", "14.03.2026", "K1", "lp"},
          {"15", "14.03.2026", "K1", "lp"}},
         {{{0, 1, 3}, "lp", false}, {{2}, "lp", false}}},
        {"the product group, the register and the date part receipts",
         {{"15", "14.03.2026", "K1", "lp"},
          {"15", "14.03.2026", "K1", "shoes"},
          {"15", "14.03.2026", "K2", "lp"},
          {"15", "13.03.2026", "K1", "lp"}},
         {{{0}, "lp", false}, {{1}, "shoes", false}, {{2}, "lp", false}, {{3}, "lp", false}}},
        {"exact texts: a blank after the number is another receipt",
         {{"15", "14.03.2026", "K1", "lp"}, {"15 ", "14.03.2026", "K1", "lp"}},
         {{{0}, "lp", false}, {{1}, "lp", false}}},
        {"a run cut short: the sent receipt is known, a failed one is sent again with its rows",
         {{"15", "14.03.2026", "K1", "lp", kDoc1},
          {"15", "14.03.2026", "K1", "lp", "+"},
          {"16", "14.03.2026", "K1", "lp", "Сервер честного знака не доступен или отсутствует интернет"},
          {"16", "14.03.2026", "K1", "lp", "+"},
          {"17", "14.03.2026", "K1", "lp"}},
         {{{0, 1}, "lp", true}, {{2, 3}, "lp", false}, {{4}, "lp", false}}},
        {"a refused receipt is no created one",
         {{"15", "14.03.2026", "K1", "lp", "Ошибка создания документа ВЫВОД ИЗ ОБОРОТА  Неверный"}},
         {{{0}, "lp", false}}},
        {"a row marked sent without its leader leads nothing", {{"15", "14.03.2026", "K1", "lp", "+"}}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Groups(c.rows), c.groups) << c.name;
}

// The price text loses its blank and comma and always gets two decimal digits: "1 499,99" gives
// 149999 and "12,5" gives 1250. The result is a text and not a number, so "0,00" stays 000 with
// its leading zeros.
TEST(MarketplaceReceipts, ProductsTakeTheRowsPricesInKopecks)
{
    // Receipts are compared as exact texts, so "d" and "K" serve as date and register as long as
    // the three rows agree.
    StringTable t = BodyTable({{"15", "d", "K", "lp"}, {"15", "d", "K", "lp"}, {"15", "d", "K", "lp"}});
    t.SetCells(kPriceColumn, 0, QStringLiteral("1 499,99"));
    t.SetCells(kPriceColumn, 1, QStringLiteral("0,00"));
    t.SetCells(kPriceColumn, 2, QStringLiteral("12,5"));
    const std::vector<ReceiptGroup> groups = ReceiptGroups(t);
    // Fatal, because groups[0] is read next; the check on the products' size guards their indexing
    // in the same way.
    ASSERT_EQ(groups.size(), 1u);
    const std::vector<ReceiptProduct> products = ReceiptProducts(t, groups[0]);
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].cis, t.Cells(kCodeColumn, 0));
    EXPECT_EQ(products[0].cost, QStringLiteral("149999"));
    EXPECT_EQ(products[1].cost, QStringLiteral("000"));
    EXPECT_EQ(products[2].cost, QStringLiteral("1250"));
}

TEST(MarketplaceReceipts, BodyInItsOwnOrderWithThePlaceOnlyWhereItBelongs)
{
    ReceiptParams p;
    p.date = QDate(2026, 3, 14);
    p.number = QStringLiteral("15");
    // The blanks around the INN and the place id must be gone from the body expected below.
    p.inn = QStringLiteral(" 7707083893 ");
    p.fiasId = QStringLiteral(" 0c5b2444-70a0-4932-980c-b4dc0d3f02b5 ");
    p.kpp = QStringLiteral("770701001");
    // The first code holds a quote and a backslash, so the expected text proves the JSON escaping:
    // they come out as \" and \\.
    p.products = {{QStringLiteral("0104601234567893215Ab\"c\\d"), QStringLiteral("149999")},
                  {QStringLiteral("0104601234567893215N0002"), QStringLiteral("000")}};
    // Compares the whole text, so the order of the keys counts. "inn" stands before "fias_id",
    // which a plain nlohmann::json would sort the other way round; ordered_json keeps the order of
    // insertion.
    EXPECT_EQ(ReceiptBody(p),
              QByteArray(R"({"action":"DISTANCE","action_date":"2026-03-14","document_date":"2026-03-14",)"
                         R"("document_number":"15","document_type":"RECEIPT","inn":"7707083893",)"
                         R"("fias_id":"0c5b2444-70a0-4932-980c-b4dc0d3f02b5","kpp":"770701001","products":[)"
                         R"({"cis":"0104601234567893215Ab\"c\\d","product_cost":"149999"},)"
                         R"({"cis":"0104601234567893215N0002","product_cost":"000"}]})"));

    // A place id of blanks counts as none. The KPP goes in only beside a ten-digit INN: twelve
    // digits or an empty INN drop it even when it is filled.
    const struct {
        const char *inn;
        const char *fias;
        const char *kpp;
        bool hasFias;
        bool hasKpp;
    } cases[] = {
        {"7707083893", "f-1", "770701001", true, true},
        {"770708389312", "f-1", "770701001", true, false}, // a person has no KPP
        {"7707083893", "  ", " ", false, false},
        {"", "", "770701001", false, false},
    };
    // Only these three fields change; the date, number and products stay as set for the full body
    // above.
    for (const auto &c : cases) {
        p.inn = QString::fromLatin1(c.inn);
        p.fiasId = QString::fromLatin1(c.fias);
        p.kpp = QString::fromLatin1(c.kpp);
        const nlohmann::ordered_json body = ReceiptJson(p);
        EXPECT_EQ(body.contains("fias_id"), c.hasFias) << c.inn << '/' << c.fias;
        EXPECT_EQ(body.contains("kpp"), c.hasKpp) << c.inn << '/' << c.kpp;
    }
}

TEST(MarketplaceReceipts, SendResultsAndTheIdTheyHold)
{
    const QDate date(2026, 3, 14);
    // Status 0 stands for no answer at all, so the second argument must not show up in the text.
    EXPECT_EQ(CreatedText(0, QStringLiteral("ignored"), date),
              QStringLiteral("Сервер честного знака не доступен или отсутствует интернет"));
    EXPECT_EQ(CreatedText(201, QStringLiteral("doc-1"), date), QString::fromUtf8(kDoc1));
    EXPECT_EQ(CreatedText(400, QStringLiteral("Неверный"), date),
              QStringLiteral("Ошибка создания документа ВЫВОД ИЗ ОБОРОТА  Неверный"));

    // CreatedDocumentId reads back what CreatedText wrote. The id "a от b" contains the very word
    // that precedes the date, so cutting at the first " от " would give just "a". An error text
    // that quotes the success phrase gives no id, nor does a success phrase without its date and
    // ending.
    const struct {
        QString text;
        QString id;
    } cases[] = {
        {QString::fromUtf8(kDoc1), QStringLiteral("doc-1")},
        {CreatedText(201, QStringLiteral("a от b"), date), QStringLiteral("a от b")},
        {CreatedText(400, QStringLiteral("Документ вывода из оборота № x от y"), date), QString()},
        {QStringLiteral("+"), QString()},
        {QStringLiteral("Документ вывода из оборота № doc-1"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CreatedDocumentId(c.text), c.id) << c.text.toStdString();
}

// The reply may be an object or an array holding one. For CHECKED_NOT_OK the first common error
// wins over the list "errors", an empty common list falls through to "errors", and an entry that
// is no string is shown as its JSON. A 404 means the document is still being processed, whatever
// message comes with it. Other failures quote error_message, or point to the journal when the
// reply is not JSON.
TEST(MarketplaceReceipts, ResultTextsOfTheReads)
{
    const QString withErrors = QStringLiteral("Документ обработан с ошибками:");
    const struct {
        int status;
        const char *reply;
        QString text;
    } cases[] = {
        {200, R"({"status":"CHECKED_OK","errors":[]})", QStringLiteral("Документ успешно обработан")},
        {200, R"([{"status":"CHECKED_OK"}])", QStringLiteral("Документ успешно обработан")},
        {200,
         R"({"status":"CHECKED_NOT_OK","commonErrors":[{"errorMessage":"Первая"},{"errorMessage":"Вторая"}],)"
         R"("errors":["Из списка"]})",
         withErrors + QStringLiteral("Первая")},
        {200, R"([{"status":"CHECKED_NOT_OK","commonErrors":[],"errors":["Код не найден","Другая"]}])",
         withErrors + QStringLiteral("Код не найден")},
        {200, R"({"status":"CHECKED_NOT_OK","errors":[{"code":7}]})", withErrors + QStringLiteral("{\"code\":7}")},
        {200, R"({"status":"CHECKED_NOT_OK"})",
         QStringLiteral("Документ обработан с ошибками. Подробности смотрите в журнале документов")},
        {200, R"({"status":"IN_PROGRESS"})",
         QStringLiteral("Статус документа: ") + StatusDocument(QStringLiteral("IN_PROGRESS"))},
        {404, R"({"error_message":"Документ не найден в ГИС МТ"})",
         QStringLiteral("Документ в обработке в ГИС МТ. Смотрите результат в журнале документов")},
        {400, R"({"error_message":"Нет прав"})", QStringLiteral("Документ отклонен. Нет прав")},
        {500, "<html>", QStringLiteral("Документ отклонен. Смотрите результат в журнале документов")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProcessedText(c.status, QString::fromUtf8(c.reply)), c.text) << c.reply;
    // The status text is the one the journal shows.
    EXPECT_NE(StatusDocument(QStringLiteral("IN_PROGRESS")), QStringLiteral("IN_PROGRESS"));
}
