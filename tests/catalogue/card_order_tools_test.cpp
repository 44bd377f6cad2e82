// The order tools of a group whose sheet has no code column, no size type and no report
// files (an order of technical cards that keeps its own names), and the titles of the
// cards-by-name tool.
#include "catalogue/core/group_tool_steps.h"
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/oksm_countries.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

// The order layout: quantity, name, brand, article kind, article, kind, colour, size, upper,
// lining, sole, TN VED, country, GTIN, sign.
nk::CardDescriptor PlainOrderDescriptor()
{
    // Only the order sheet rules are replaced here. The rest of the descriptor stays as
    // LpDescriptor gives it, so the tests differ from that group in nothing but the sheet.
    nk::CardDescriptor d = LpDescriptor();
    nk::OrderSheetRules r;
    // No minimum width is set, so the sheet stays at the 15 columns it came with, which the
    // merging test checks.
    r.minColumns = 0;
    r.quantity = 0;
    r.name = 1;
    r.brand = 2;
    r.articleType = 3;
    r.article = 4;
    r.kind = 5;
    r.colour = 6;
    r.size = 7;
    r.composition = 8;
    r.country = 12;
    r.gtin = 13;
    r.cardKind = 14;
    // Column 18 lies past the end of a sheet whose columns run from 0 to 14, so the rules are run
    // with an id column that the table does not have.
    r.goodId = 18;
    r.noBrand = QStringLiteral("Без товарного знака");
    r.cardKindText = QStringLiteral("Тех. карточка");
    // Pairs a spelling used in orders with another name of the same country. A row that says США
    // comes out of the run with the code US.
    r.countryNames = {{QStringLiteral("США"), QStringLiteral("СОЕДИНЕННЫЕ ШТАТЫ")}};
    using P = nk::NamePart;
    // The name is put together from these pieces in order. With cbRazmer on and cbBrand off, "
    // Ботинки " and size 40 give "Ботинки, размер 40": the first piece loses its blanks, the brand
    // adds nothing and the size brings its own prefix.
    r.nameRule.pieces = {
        {.part = P::Text, .field = "1", .trimmed = true},
        {.part = P::Brand, .flag = "cbBrand", .field = "2", .prefix = QStringLiteral(" ")},
        {.flag = "cbRazmer", .field = "7", .prefix = QStringLiteral(", размер "), .trimmed = true},
    };
    r.nameRule.noBrand = {QStringLiteral("без товарного знака")};
    d.orderSheet = r;
    return d;
}

// Row 0 takes the titles, so the order row at index i of the list lands in table row i + 1. The
// expected row numbers in the tests count from there.
StringTable PlainOrder(const QList<QStringList> &rows)
{
    StringTable table(15, int(rows.size()) + 1);
    table.SetRows(0, {"Кол-во", "Наименование", "Бренд", "Тип", "Артикул", "Вид", "Цвет", "Размер", "Верх", "Подкладка",
                      "Подошва", "ТН ВЭД", "Страна", "ГТИН", "Признак"});
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r + 1, rows[r]);
    return table;
}

// Only the four cells that the tests vary are parameters. The name carries blanks on both sides on
// purpose, so that trimming shows in the result.
QStringList PlainOrderRow(const QString &quantity, const QString &size, const QString &tnved, const QString &country)
{
    return {quantity, " Ботинки ", "",       "Артикул", "A-1",   "ботинки", "черный", size,
            "Кожа",   "Текстиль",  "Резина", tnved,     country, "",        ""};
}

// Errors get a prefix, so comparing one list of strings checks the text, the order and the
// severity of the messages together.
QStringList PlainOrderTexts(const nk::OrderSheetRun &run)
{
    QStringList texts;
    for (const nk::OrderSheetMessage &m : run.messages)
        texts << (m.error ? "error: " : "") + m.text;
    return texts;
}

} // namespace

TEST(CardOrderTools, ASheetWithoutCodesSizeTypesOrFilesMergesItsRows)
{
    // A nine-character code and an unlisted kind and country stop nothing and are not reported.
    StringTable table =
        PlainOrder({PlainOrderRow("5", "40", "640399", "США"), PlainOrderRow("3", "40", "6403990000", "США"),
                    PlainOrderRow("2", "41", "6403990000", "Атлантида")});
    nk::OrderSheetLists lists;
    // The rows have the kind "ботинки", which this list lacks, so the run has to get past a kind
    // it cannot find.
    lists.kinds = {"ТУФЛИ"};
    lists.countries = OksmCountryItems();
    // Turns on the size piece of the name rule. The flag of the brand piece is left out, so no
    // brand shows up in the expected names.
    lists.flags = {"cbRazmer"};
    const nk::OrderSheetRun run = nk::RunOrderSheet(PlainOrderDescriptor(), lists, table);
    EXPECT_TRUE(run.complete);
    EXPECT_TRUE(run.files.isEmpty());
    // The quantities are 5 + 3 + 2 = 10 before the run and 8 + 2 = 10 after it: merging adds
    // quantities up and loses none.
    EXPECT_EQ(PlainOrderTexts(run),
              (QStringList{"Количество кодов в заказе: 10",
                           "Количество кодов в заказе клиента: 10\r\nКоличество кодов  после  обработки: 10",
                           "Сохраните таблицу для последующей работы"}));
    // The title row and two cards: the rows of size 40 have become one. The loop below reads rows
    // 1 and 2, so a wrong count ends the test here.
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ColCount(), 15) << "a sheet of its own width keeps it";
    const struct {
        int row;
        QString quantity, name, country, tnved;
    } rows[] = {
        {1, "8", "Ботинки, размер 40", "US", "640399"},
        {2, "2", "Ботинки, размер 41", "АТЛАНТИДА", "6403990000"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(table.Cells(0, r.row), r.quantity);
        // The size goes into the name though the sheet has no size type.
        EXPECT_EQ(table.Cells(1, r.row), r.name);
        EXPECT_EQ(table.Cells(2, r.row), "Без товарного знака");
        // A country that is not found is kept in capitals and not dropped: "Атлантида" becomes
        // "АТЛАНТИДА".
        EXPECT_EQ(table.Cells(12, r.row), r.country);
        // The two merged rows had different codes, 640399 and 6403990000. The merged row keeps
        // that of the first.
        EXPECT_EQ(table.Cells(11, r.row), r.tnved);
        // The sign is the form's technical card, which its own check takes.
        EXPECT_EQ(table.Cells(14, r.row), "Техническая карточка");
    }
}

TEST(CardOrderTools, AQuantityThatDoesNotReadNamesItsRowsAndMergesNothing)
{
    StringTable table =
        PlainOrder({PlainOrderRow("5", "40", "6403990000", "США"), PlainOrderRow("три", "40", "6403990000", "США")});
    const nk::OrderSheetRun run = nk::RunOrderSheet(PlainOrderDescriptor(), {}, table);
    EXPECT_FALSE(run.complete);
    ASSERT_EQ(table.RowCount(), 3) << "no row merged or dropped";
    // Still 5: the good row is left as it was too, though it matches the other in all but the
    // quantity.
    EXPECT_EQ(table.Cells(0, 1), "5");
    EXPECT_EQ(table.Cells(0, 2), "три");
    const QStringList texts = PlainOrderTexts(run);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().startsWith("error: ")) << texts.last().toStdString();
    // The bad quantity stands in table row 2, as the titles take row 0, and the message has to
    // name that row.
    EXPECT_TRUE(texts.last().contains("2")) << texts.last().toStdString();
}

TEST(CardOrderTools, TheCardsByNameToolTitlesWhatItIsGiven)
{
    const struct {
        const char *name;
        nk::GtinByNameRules rules;
        int columns;
        QStringList titles; // of columns 13, 14, 18, 26, 27
    } cases[] = {
        {"its GTIN and id columns",
         {.name = 1, .gtin = 26, .goodId = 27},
         28,
         {"ГТИН", "Признак", "", "GTIN", "good_ID"}},
        {"a further title, the others kept",
         {.name = 1,
          .gtin = 13,
          .goodId = 18,
          .gtinTitle = "",
          .goodIdTitle = "",
          .titles = {{14, "Признак карточки"}}},
         19,
         {"ГТИН", "Признак карточки", "", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StringTable table = PlainOrder({PlainOrderRow("1", "40", "6403990000", "RU")});
        table.SetCells(14, 0, "Признак");
        nk::TitleGtinByName(c.rules, table);
        // The table grows to take the columns named in the rules, 28 or 19 here, and is not cut
        // below its own 15.
        EXPECT_EQ(table.ColCount(), std::max(15, c.columns));
        QStringList titles;
        // The second case ends at 19 columns, so 26 and 27 do not exist there and are read as
        // empty instead of being asked of the table.
        for (int col : {13, 14, 18, 26, 27})
            titles << (col < table.ColCount() ? table.Cells(col, 0) : QString());
        EXPECT_EQ(titles, c.titles);
    }
}
