// The check of a marketplace table without its window: what stops it, the rows each stage
// drops, the lists of the status stage and the protocol file.
#include "info/core/marketplace_checks.h"

#include "core/string_table.h"
#include "platform/cp1251.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

using namespace marketplace;

namespace {

// Both INNs end in valid check digits, ten digits for an organisation and twelve for a person. For
// 7707083893 the weighted sum of the first nine digits is 267, and 267 mod 11 is 3, the last
// digit; 7707083894 in the first test breaks exactly this rule.
const QString kInn = QStringLiteral("7707083893");
const QString kPersonInn = QStringLiteral("500100732259");
const QString kPlaceMessage =
    QStringLiteral("Вывод из оборота без указания места осуществления деятельности не возможен\r\nДобавьте МОД в "
                   "профиле личного кабинета честного знака и повторите вывод");

// A marketplace table of rows {code, status, receipt, operation, owner}.
struct ChecksRow {
    const char *code;
    const char *status;
    const char *receipt;
    const char *operation;
    const char *owner;
};

StringTable ChecksTable(std::initializer_list<ChecksRow> rows)
{
    // StringTable takes columns before rows, and SetCells takes them in the same order. The table
    // is 14 wide because the KeepRows test writes to column 13 and expects it to survive.
    StringTable table(14, int(rows.size()));
    int r = 0;
    for (const ChecksRow &row : rows) {
        // The number column counts from 1 while row indexes count from 0. The number is an
        // ordinary cell, so it shows later where a moved row came from.
        table.SetCells(0, r, QString::number(r + 1));
        table.SetCells(kCodeColumn, r, QString::fromUtf8(row.code));
        table.SetCells(kStatusColumn, r, QString::fromUtf8(row.status));
        table.SetCells(kReceiptColumn, r, QString::fromUtf8(row.receipt));
        table.SetCells(kOperationColumn, r, QString::fromUtf8(row.operation));
        table.SetCells(kOwnerColumn, r, QString::fromUtf8(row.owner));
        ++r;
    }
    return table;
}

QStringList Column(const StringTable &table, int col)
{
    return table.Cols(col);
}

} // namespace

TEST(MarketplaceChecks, StartStopsAtTheInnThenAtTheExchange)
{
    struct Case {
        const char *name;
        QString inn;
        bool tokenOk;
        QString message;
        const char *control;
        bool paint;
    };
    const QString badInn = QStringLiteral("Введен некорректный ИНН участника оборота");
    const QString noExchange = QStringLiteral("Для списания кодов необходимо настроить прямой обмен с ГИС МТ");
    // The third case has both faults and expects only the INN message, which fixes the order of
    // the two checks. The exchange problem names no control and asks for no painting, unlike the
    // INN problem.
    const Case cases[] = {
        {"empty INN", QString(), true, badInn, "INN_CZ", true},
        {"wrong check digit", QStringLiteral("7707083894"), true, badInn, "INN_CZ", true},
        {"wrong INN before no exchange", QStringLiteral("12345"), false, badInn, "INN_CZ", true},
        {"no exchange", kInn, false, noExchange, "", false},
        {"person, no exchange", kPersonInn, false, noExchange, "", false},
        {"organisation ready", kInn, true, QString(), "", false},
        {"person ready", kPersonInn, true, QString(), "", false},
    };
    for (const Case &c : cases) {
        const CheckStart check = CheckMarketplaceStart(c.inn, c.tokenOk);
        // The paint flag is compared only when the helper returns true, so a wrong problem is not
        // reported a second time through its flag.
        if (ExpectFirstProblem(check.problem, c.name, c.message, c.control, FormProblem::Kind::Stop)) {
            EXPECT_EQ(check.paint, c.paint) << c.name;
        }
    }
}

TEST(MarketplaceChecks, OnlyGroupsOfASalePlaceNeedTheFiasId)
{
    struct Case {
        const char *group;
        const char *fias;
        bool refused;
    };
    // A FIAS id of blanks counts as missing, as " \t" for shoes shows. The groups bio, lp, milk
    // and the empty group pass with no id at all.
    const Case cases[] = {
        {"shoes", "", true}, {"shoes", " \t", true},   {"shoes", "f-1", false}, {"perfumery", "", true},
        {"tires", "", true}, {"softdrinks", "", true}, {"toys", "", true},      {"water", "", true},
        {"radio", "", true}, {"gadgets", "", true},    {"bio", "", false},      {"lp", "", false},
        {"milk", "", false}, {"", "", false},
    };
    for (const Case &c : cases) {
        // The brackets make an empty or blank id visible in a failure text, such as "shoes []".
        const std::string name = std::string(c.group) + " [" + c.fias + "]";
        ExpectFirstProblem(CheckMarketplacePlace(QString::fromLatin1(c.group), QString::fromLatin1(c.fias)), name,
                           c.refused ? kPlaceMessage : QString(), "", FormProblem::Kind::Stop);
    }
}

TEST(MarketplaceChecks, EveryRowFallsIntoTheFirstListItMeets)
{
    const char *other = "7700000001";
    const char *out = "Вывод из оборота";
    StringTable table = ChecksTable({
        {"c0", "", "1", out, "7707083893"},                         // not found
        {"c1", " ", "1", out, other},                               // not found before other owner
        {"c2", "В ОБОРОТЕ", "1", out, other},                       // other owner though withdrawable
        {"c3", "ВЫБЫЛ", "1", out, "7707083893"},                    // withdrawn
        {"c4", "СПИСАН", "1", out, "7707083893"},                   // withdrawn
        {"c5", "В ОБОРОТЕ", "1", "Возврат в оборот", "7707083893"}, // another operation
        {"c6", "В ОБОРОТЕ", "1", " Вывод из оборота ", "7707083893"},
        {"c7", "ВЫБЫЛ", "1", out, other},             // other owner before withdrawn
        {"c8", "В ОБОРОТЕ", "1", out, "7707083893 "}, // the owner INN compares exactly
        {"c9", "ERROR", "1", out, "7707083893"},      // a status the check could not read
        {"c10", "В ОБОРОТЕ", "1", "", "7707083893"},
        {"c11", "НЕ НАЙДЕН", "1", out, ""}, // left out of the reply  // no operation
    });
    // The lists hold row indexes from 0, and together they cover the twelve rows once each: 3 + 3
    // + 4 + 2. A row that fits two lists must stay in the earlier one, or its code would be
    // reported and dropped twice.
    const ResultLists lists = SortIntoLists(table, kInn);
    EXPECT_EQ(lists.notFound, (std::vector<int>{0, 1, 11}));
    EXPECT_EQ(lists.otherOwner, (std::vector<int>{2, 7, 8}));
    // Rows 5 and 10 are in circulation, yet they land here because their operation is not a
    // withdrawal. The list therefore means "nothing to withdraw", not only "already withdrawn".
    EXPECT_EQ(lists.withdrawn, (std::vector<int>{3, 4, 5, 10}));
    // Row 6 passes although its operation has blanks around it, so the operation is trimmed before
    // comparing. Row 9 passes because ERROR is neither a missing nor a withdrawn status.
    EXPECT_EQ(lists.toWithdraw, (std::vector<int>{6, 9}));
}

TEST(MarketplaceChecks, StatusLinesListEachListOrSayItIsEmpty)
{
    const char *out = "Вывод из оборота";
    const StringTable table = ChecksTable({
        {"c0", "", "1", out, "7707083893"},
        {"c1", "ВЫБЫЛ", "1", out, "7707083893"},
        {"c2", "В ОБОРОТЕ", "1", "Возврат в оборот", "7707083893"},
    });
    const QString sep = kProtocolSeparator;
    EXPECT_EQ(sep.size(), 31);
    // Row 0 fills the first block, no row has a foreign owner, and rows 1 and 2 fill the last
    // block, so its count is 2. Codes come before the separator and the count after it; an empty
    // list gives one sentence instead.
    EXPECT_EQ(StatusResult(table, SortIntoLists(table, kInn)),
              QStringList({"c0", sep, "Не найдены в ГИС МТ 1 кодов.Они были удалены", "", "Проверка владельца кодов...",
                           "Все коды принадлежат владельцу", "", "Проверка выбывших кодов...", "c1", "c2", sep,
                           "Уже выведены из оборота, списаны или с неверной операцией2 кодов.Они были удалены", ""}));
    // These lists are made by hand: row 0 stands as a foreign owner's although its empty status
    // would sort it under not found. The text must follow the lists and not look at the cells
    // again. Rows 1 and 2, still to be withdrawn, add no line.
    EXPECT_EQ(StatusResult(table, ResultLists{{}, {0}, {}, {1, 2}}),
              QStringList({"Все коды найдены в ГИС МТ", "", "Проверка владельца кодов...", "c0", sep,
                           "Не принадлежат владельцу 1 кодов.Они были удалены", "", "Проверка выбывших кодов...",
                           "Выбывших кодов не обнаружено", ""}));
}

TEST(MarketplaceChecks, DroppedRowsLeaveTheOthersInOrderWithTheirCells)
{
    StringTable table = ChecksTable({
        {"c0", "", "12", "", ""},
        {"c1", "", " ", "", ""},
        {"c2", "", "13", "", ""},
        {"c3", "", "", "", ""},
        {"c4", "", "\t14", "", ""},
    });
    // A mark in a column outside the helper's five, on row 2, shows that whole rows move up: once
    // row 1 is dropped, the value must stand on row 1.
    table.SetCells(8, 2, QStringLiteral("150,00"));
    // The result names the codes of the dropped rows. A receipt of blanks counts as none, while
    // "\t14" counts as one and keeps its tab.
    EXPECT_EQ(DropRowsWithoutReceipt(table), QStringList({"c1", "c3"}));
    EXPECT_EQ(Column(table, kCodeColumn), QStringList({"c0", "c2", "c4"}));
    EXPECT_EQ(Column(table, kReceiptColumn), QStringList({"12", "13", "\t14"}));
    EXPECT_EQ(table.Cells(8, 1), QStringLiteral("150,00"));

    // The character stage's rows come as "3, 1, " numbered from 1.
    EXPECT_EQ(DropRows(table, RowsOfNumberList(QStringLiteral("3, 1, "))), QStringList({"c0", "c4"}));
    // Numbers 3 and 1 mean rows 2 and 0, so only the middle code stays. The dropped codes come
    // back in table order, not in the order of the list, and the trailing comma adds no row.
    EXPECT_EQ(Column(table, kCodeColumn), QStringList({"c2"}));
}

TEST(MarketplaceChecks, KeptRowsBecomeTheWholeTable)
{
    StringTable table = ChecksTable({
        {"c0", "", "1", "", ""},
        {"c1", "ВЫБЫЛ", "2", "", ""},
        {"c2", "", "3", "", ""},
    });
    table.SetCells(13, 2, QStringLiteral("agent"));
    // The given order becomes the new row order, so row 2 comes first. It brings its old number
    // "3" along, since nothing renumbers the rows here.
    KeepRows(table, {2, 0});
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.ColCount(), 14);
    EXPECT_EQ(table.Rows(0), (QStringList{"3", "c2", "", "", "", "3", "", "", "", "", "", "", "", "agent"}));
    EXPECT_EQ(table.Rows(1).mid(0, 6), (QStringList{"1", "c0", "", "", "", "1"}));

    KeepRows(table, {});
    // Keeping nothing leaves one blank row, not zero rows, so a row count of 1 does not prove that
    // the table holds a code.
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Cells(kCodeColumn, 0), QString());
}

TEST(MarketplaceChecks, ProtocolFileIsNamedAfterTheMarketplaceAndWrittenInCp1251)
{
    // Month, day, hour, minute and second are all single digits, so the expected names also prove
    // the zero padding.
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7, 1));
    EXPECT_EQ(ProtocolFileName(true, at), QStringLiteral("Proverka_WB_05.03.2024_09.07.01.txt"));
    EXPECT_EQ(ProtocolFileName(false, at), QStringLiteral("Proverka_OZON_05.03.2024_09.07.01.txt"));
    // Each line ends with CR LF, the empty ones and the last one included. The eight letters
    // become eight bytes, one per letter in cp1251.
    EXPECT_EQ(ProtocolFileBytes({QString(), QStringLiteral("Проверка"), QString()}),
              QByteArray("\r\n\xcf\xf0\xee\xe2\xe5\xf0\xea\xe0\r\n\r\n"));
}
