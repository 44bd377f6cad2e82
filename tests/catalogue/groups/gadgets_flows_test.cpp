// The laptops-and-smartphones form's flows without a window: a listed card's details as a row,
// the code-table fill's places, the order station's GTIN lines, the sets feed and the workbook's
// width. The group keeps no GTIN base.
#include "catalogue/core/card_workbook_rules.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/core/set_rules.h"
#include "catalogue/groups/gadgets/core/gadgets_descriptor.h"
#include "catalogue/groups/gadgets/core/gadgets_flows.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace gadgets_flows_data {

namespace {

// The flows on a descriptor of the gadgets table's width with a country list of its form.
const nk::CardDescriptor &GadgetsFlowsDescriptor()
{
    // The descriptor is built on the first call and lives until the program ends, so the tests
    // share one constant object, and references taken into it, such as its codeFill and services,
    // stay valid.
    static const nk::CardDescriptor d = [] {
        nk::CardDescriptor made;
        made.tableWidth = 34;
        // The country field is what a card's country name can be looked up in: the reply below
        // says "Россия", the list holds "643: РОССИЯ (RU|RUS)", and the row is expected to carry
        // the two-letter code RU in column 13.
        nk::EditorField country;
        country.control = "ACcbCountry";
        country.role = nk::FieldRole::Country;
        country.list = {U("156: КИТАЙ (CN|CHN)"), U("643: РОССИЯ (RU|RUS)")};
        made.fields << country;
        AddGadgetsFlows(made);
        return made;
    }();
    return d;
}

} // namespace

// A catalogue reply is parsed by NkReadCards and its one card is laid out by CardToRow. The reply
// gives the GTIN with 14 digits, 04600000000107, while column 14 must hold the 13-digit form that
// is passed in as the last argument.
TEST(GadgetsFlowsDetails, CardAsRow)
{
    const NkCards cards = NkReadCards(QString::fromUtf8(
        R"({"result":[{"good_id":91,"good_name":"Ноутбук","brand_name":"Бук","good_status":"draft",)"
        R"("categories":[{"cat_name":"Ноутбуки"}],"identified_by":[{"value":"04600000000107","type":"gtin"}],)"
        R"("good_attrs":[{"attr_id":3959,"attr_value":"8471"},{"attr_id":12,"attr_value":"НОУТБУК"},)"
        R"({"attr_id":36,"attr_value":"ЧЕРНЫЙ"},{"attr_id":13914,"attr_value":"X1","attr_value_type":"Модель"},)"
        R"({"attr_id":3961,"attr_value":"26.20.11.110"},{"attr_id":13933,"attr_value":"8471300000"},)"
        R"({"attr_id":2630,"attr_value":"Россия"},{"attr_id":14548,"attr_value":"15.6"},)"
        R"({"attr_id":21639,"attr_value":"512","attr_value_type":"ГБ"},)"
        R"({"attr_id":21579,"attr_value":"16","attr_value_type":"ГБ"},)"
        R"({"attr_id":21942,"attr_value":"INTEL"},{"attr_id":21573,"attr_value":"I7"},)"
        R"({"attr_id":23561,"attr_value":"СС-1:::2024-01-31"},{"attr_id":2503,"attr_value":"Завод"},)"
        R"({"attr_id":13797,"attr_value":"K-1"}]}]})"));
    // This has to be an ASSERT, because first() on an empty list is not allowed; a reply that
    // yields no card ends the test here.
    ASSERT_EQ(cards.cards.size(), 1);
    const QStringList row = nk::CardToRow(GadgetsFlowsDescriptor(), cards.cards.first(), U("4600000000107"));
    // QStringList::value() gives an empty string past the end, so a row that is too short would
    // show up below just as wrong cells; the width is checked on its own first.
    ASSERT_EQ(row.size(), 34);
    // Some attributes fill two cells: 21639 puts 512 in column 16 and its unit ГБ in 17, and
    // 23561, "СС-1:::2024-01-31", is split at the colons into the number in 26 and the date,
    // turned to 31.01.2024, in 27. The status draft becomes "Черновик". Columns 8, 9, 22 to 25, 28
    // and 30 are not compared.
    const struct {
        int col;
        const char *text;
    } cells[] = {{0, "8471"},
                 {1, "Ноутбук"},
                 {2, "Бук"},
                 {3, "НОУТБУК"},
                 {4, "ЧЕРНЫЙ"},
                 {5, "X1"},
                 {6, "Модель"},
                 {7, "26.20.11.110"},
                 {10, "8471300000"},
                 {11, "Единица товара"},
                 {12, "Ноутбуки"},
                 {13, "RU"},
                 {14, "4600000000107"},
                 {15, "15.6"},
                 {16, "512"},
                 {17, "ГБ"},
                 {18, "16"},
                 {19, "ГБ"},
                 {20, "INTEL"},
                 {21, "I7"},
                 {26, "СС-1"},
                 {27, "31.01.2024"},
                 {29, "Завод"},
                 {31, "K-1"},
                 {32, "91"},
                 {33, "Черновик"}};
    // EXPECT lets the loop go on after a mismatch, so one run reports every wrong column by its
    // number.
    for (const auto &c : cells)
        EXPECT_EQ(row.value(c.col), U(c.text)) << c.col;
    EXPECT_TRUE(GadgetsFlowsDescriptor().gtinBase.fields.isEmpty());
}

// The gadgets places: colour in 4, memories with a blank in front; the radio characteristics
// (own kind, variable characteristic) take free columns from 29 on.
TEST(GadgetsFlowsCodeFill, PlacesOfTheAttributes)
{
    const nk::CodeFillRules &r = GadgetsFlowsDescriptor().codeFill;
    EXPECT_TRUE(r.fills);
    // An empty problem list means the rules passed their own check; otherwise the problems are
    // printed one to a line in the failure message.
    EXPECT_TRUE(nk::CodeFillProblems(r).isEmpty()) << nk::CodeFillProblems(r).join(QLatin1Char('\n')).toStdString();
    // The work table is made for a single GTIN and WriteFillCards then writes into it in place.
    // Rows 0 and 1 are headings, so this card lands in row 2.
    StringTable work = nk::CodeFillWorkTable(r, {U("4600000000107")});
    nk::WriteFillCards(
        r, work,
        QString::fromUtf8(
            R"({"result":[{"good_id":7,"identified_by":[{"value":"4600000000107","type":"gtin"}],"good_attrs":[)"
            R"({"attr_id":36,"attr_name":"Цвет","attr_value":"ЧЕРНЫЙ"},)"
            R"({"attr_id":23828,"attr_name":"Собственный вид","attr_value":"ПЛАНШЕТ"},)"
            R"({"attr_id":14548,"attr_name":"Экран","attr_value":"15.6"},)"
            R"({"attr_id":21639,"attr_name":"Встроенная","attr_value":"5","attr_value_type":"ГБ"},)"
            R"({"attr_id":21579,"attr_name":"Оперативная","attr_value":"16","attr_value_type":"ГБ"},)"
            R"({"attr_id":21942,"attr_name":"Производитель процессора","attr_value":"INTEL"},)"
            R"({"attr_id":21573,"attr_name":"Модель процессора","attr_value":"I7"},)"
            R"({"attr_id":2503,"attr_name":"Производитель","attr_value":"Завод"},)"
            R"({"attr_id":13797,"attr_name":"Код","attr_value":"K-1"}]}]})"));
    // These columns belong to the work table, not to the form's 34-column table: the screen size
    // is in 12 here but in 15 of a card's row. The memory 5 is expected as " 5" while its unit ГБ
    // gets no blank. Attribute 23828 has no place of its own, so it takes column 29 with its name
    // in row 0, its id in row 1 and its value in row 2.
    const struct {
        int col;
        int row;
        const char *text;
    } cells[] = {{4, 2, "ЧЕРНЫЙ"}, {12, 2, "15.6"},   {13, 2, " 5"},  {14, 2, "ГБ"},
                 {14, 0, "Тип"},   {15, 2, " 16"},    {16, 2, "ГБ"},  {17, 2, "INTEL"},
                 {18, 2, "I7"},    {19, 2, "Завод"},  {21, 2, "K-1"}, {29, 0, "Собственный вид"},
                 {29, 1, "23828"}, {29, 2, "ПЛАНШЕТ"}};
    for (const auto &c : cells)
        EXPECT_EQ(work.Cells(c.col, c.row), U(c.text)) << c.col << "," << c.row;
}

// The reply holds two goods, one of product group 51 and one of group 28. A single line must come
// back, and its numbering starts at 1.
TEST(GadgetsFlowsServices, GtinLinesOfTheGroupOnly)
{
    const QString reply = QString::fromUtf8(R"({"results":[
        {"gtin":"04600000000107","name":"Ноутбук \"X\"","brand":"Бук","productKind":"НОУТБУК","model":"X1",
         "color":"ЧЕРНЫЙ","processorType":"I7 \"Gen\"","processorProducer":"INTEL","screenSize":"15.6",
         "embeddedMemory":"512","coreMemory":"16","country":"РОССИЯ","tnVedCode10":"8471300000",
         "inn":"7707083893","goodStatus":"published","productGroupId":"51"},
        {"gtin":"04600000000114","goodStatus":"published","productGroupId":"28"}]})");
    QStringList rows, gtins;
    ASSERT_TRUE(GadgetsGtinRows(reply, false, rows, gtins));
    ASSERT_EQ(rows.size(), 1);
    // Fields are parted by semicolons, and the texts stand in double quotes, so a quote inside a
    // value is written as &quot; to keep it from ending the field. The line number and the GTIN,
    // which keeps its leading zero, stand without quotes. The status published comes out as
    // "Опубликована".
    EXPECT_EQ(rows.at(0), U(R"(1;04600000000107;"Ноутбук &quot;X&quot;";"Бук";"НОУТБУК";"X1";"ЧЕРНЫЙ";)"
                            R"("I7 &quot;Gen&quot;";"INTEL";"15.6";"512";"16";"РОССИЯ";"8471300000";"7707083893";)"
                            R"("Опубликована";"Единица товара")"));
    const nk::GroupServices &s = GadgetsFlowsDescriptor().services;
    ASSERT_EQ(s.codeTableTitles.size(), 20);
    EXPECT_EQ(s.codeTableTitles.at(9), U("Цвет [Pr7]"));
    EXPECT_EQ(s.codeTableTitles.at(16), U("ТН ВЭД 10 [Pr14]"));
    // There are as many titles as fields in the line above, 17, and they match by position: index
    // 8 is the processor's producer, where the line has "INTEL". A field added to or moved in one
    // of them needs the same change in the other.
    ASSERT_EQ(s.orderGridTitles.size(), 17);
    EXPECT_EQ(s.orderGridTitles.at(8), U("Производитель процессора"));
}

// Every set item carries the group's id 51.
TEST(GadgetsFlowsSets, FeedCarriesTheGroupId)
{
    // Row 0 holds the set columns' titles and row 1 one set: its GTIN, name, brand and code, an
    // empty cell, then the item's GTIN and its quantity 2.
    StringTable table(7, 2);
    table.SetRows(0, GadgetsFlowsDescriptor().setColumns);
    table.SetRows(1,
                  {U("4600000000107"), U("Набор"), U("Бук"), U("8471300000"), QString(), U("4600000000114"), U("2")});
    // The dumped text is compared whole, so order and type count too: the group id must be the
    // number 51, while the quantity stays the string "2".
    EXPECT_EQ(nk::BuildSetsFeed(GadgetsFlowsDescriptor(), table, 1).at(0).at("good_attrs").dump(),
              R"([{"attr_id":23768,"attr_value":51},{"attr_id":23821,"attr_value":"2"}])");
}

// A saved table of 34 columns reads back whole: the catalogue's id and status (32, 33) stay, so the
// cards don't go out again as new. Its dates are columns 25 and 27.
TEST(GadgetsFlowsWorkbook, ReadAtTheTableWidth)
{
    // The headings are plain T0 to T33 instead of the form's titles, so the columns have to be
    // recognised by their position.
    StringTable cells(34, 2);
    for (int col = 0; col < 34; ++col)
        cells.SetCells(col, 0, QStringLiteral("T%1").arg(col));
    cells.SetCells(0, 1, U("8471"));
    // Dates arrive with a time part and must come out day first without it: 2024-03-05 00:00:00
    // becomes 05.03.2024.
    cells.SetCells(25, 1, U("2024-03-05 00:00:00"));
    cells.SetCells(27, 1, U("2023-12-01 00:00:00"));
    cells.SetCells(32, 1, U("91"));
    cells.SetCells(33, 1, U("Черновик"));
    // The cells are moved into the call, so from here on the checks read sheet.table and no longer
    // the source table.
    const nk::CardSheet sheet = nk::CardTableFromSheet(GadgetsFlowsDescriptor(), std::move(cells), 34, 2);
    EXPECT_EQ(sheet.table.ColCount(), 34);
    EXPECT_EQ(sheet.table.Cells(32, 1), U("91"));
    EXPECT_EQ(sheet.table.Cells(33, 1), U("Черновик"));
    EXPECT_EQ(sheet.table.Cells(25, 1), U("05.03.2024"));
    EXPECT_EQ(sheet.table.Cells(27, 1), U("01.12.2023"));
}

// The form's own descriptor carries the flows at its table's 34 columns, without a GTIN base.
TEST(GadgetsFlowsDescriptor, TheFormCarriesItsFlows)
{
    // The tests above use a descriptor put together in this file; this one checks the form's real
    // descriptor, so a flow that works there but is not wired into the form is noticed here.
    const nk::CardDescriptor &d = GadgetsDescriptor();
    EXPECT_EQ(d.tableWidth, 34);
    EXPECT_EQ(d.workbookColumns, 34);
    EXPECT_TRUE(d.workbookAtTableWidth);
    EXPECT_EQ(d.workbookDateColumns, QList<int>({25, 27}));
    EXPECT_EQ(d.catalogueGroupId, 51);
    EXPECT_TRUE(d.codeFill.fills);
    EXPECT_TRUE(d.gtinBase.fields.isEmpty());
    // Comparing the addresses ties the form to the very function whose lines are tested above.
    EXPECT_EQ(d.services.gtinRows, &GadgetsGtinRows);
    EXPECT_NE(d.services.tnvedTree, nullptr);
    EXPECT_FALSE(d.packageRowsBack);
    // These are the columns where a card's row carries 91 and "Черновик" in the row test, and both
    // lie inside the 34 columns a workbook is read at.
    EXPECT_EQ(d.cardRow.goodIdColumn, 32);
    EXPECT_EQ(d.cardRow.statusColumn, 33);
    // The "04" rule of the sets and the card kinds of the readers are the radio form's.
    EXPECT_FALSE(nk::SetRefusal(d, U("4600000000107"), U("Набор ИМ")).isEmpty());
    // SetRefusal returns the reason for a refusal, and empty text means the set is accepted.
    // Neither half is enough alone: a name with ИМ is refused with a code starting 46, and a code
    // starting 04 is refused with the plain name; together they pass.
    EXPECT_FALSE(nk::SetRefusal(d, U("0460000000010"), U("Набор")).isEmpty());
    EXPECT_TRUE(nk::SetRefusal(d, U("0460000000010"), U("Набор ИМ")).isEmpty());
    // The card row and the code-table fill each hold their own kind order, so both are checked; if
    // they differed, one card could be given different kinds by the two.
    EXPECT_EQ(d.cardRow.kindOrder, nk::KindOrder::KitTechSimSet);
    EXPECT_EQ(d.codeFill.kindOrder, nk::KindOrder::KitTechSimSet);
}

} // namespace gadgets_flows_data
