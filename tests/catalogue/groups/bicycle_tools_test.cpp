// The bicycle form's order tools, own-card list filter, card records and window titles without a
// window: a client's order made technical cards, the own cards' GTINs written by name, the
// order-station lines of a product-info answer.
#include "catalogue/core/group_services.h"
#include "catalogue/core/group_tool_steps.h"
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/core/own_card_rules.h"
#include "catalogue/groups/bicycle/core/bicycle_descriptor.h"
#include "core/string_table.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

namespace bicycle_tools {

namespace {

const QStringList kBtCountries = {QStringLiteral("643: РОССИЯ (RU|RUS)"),
                                  QStringLiteral("840: СОЕДИНЕННЫЕ ШТАТЫ (US|USA)"),
                                  QStringLiteral("156: КИТАЙ (CN|CHN)")};

// A client's order as the client fills it: quantity, kind, gender, brand, article, a carried
// value, size kind, frame, a carried value, code, country.
StringTable BtClientOrder(const QList<QStringList> &rows)
{
    StringTable table(11, int(rows.size()) + 1);
    table.SetRows(0, {U("Количество"), U("Вид изделия"), U("Целевой пол"), U("Бренд"), U("Артикул"), U("Цвет"),
                      U("Тип размера"), U("Рама"), U("Прочее"), U("ТН ВЭД"), U("Страна")});
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r + 1, rows[r]);
    return table;
}

nk::OrderSheetLists BtLists(QSet<QString> flags)
{
    nk::OrderSheetLists lists;
    lists.kinds = {U("ВЕЛОСИПЕД BMX"), U("ВЕЛОСИПЕД ГИБРИДНЫЙ"), U("РАМА ДЛЯ ТРАНСПОРТНОГО ВЕЛОСИПЕДА")};
    lists.countries = kBtCountries;
    lists.tnvedNodes = {U("8712: Велосипеды"), U("8712003000: Велосипеды двухколесные"),
                        U("8714911001: Рамы из стали")};
    lists.flags = std::move(flags);
    return lists;
}

QStringList BtTexts(const nk::OrderSheetRun &run)
{
    QStringList texts;
    for (const nk::OrderSheetMessage &m : run.messages)
        texts << m.text;
    return texts;
}

} // namespace

// Tool "1" on a client's order: rearranged into the order layout, the names composed by the
// ticked boxes, the brands, article kinds, size kinds and regulation filled, every row a
// technical card the form's own table check takes, the countries coded.
TEST(BicycleOrderSheet, ClientOrderMadeTechnicalCards)
{
    const QList<QStringList> rows = {
        {U("2"), U("рама для транспортного велосипеда"), U("мужской"), U(" нет "), U("R-1"), U("x"), U(""), U("СТАЛЬ"),
         U(""), U("8714911001"), U("россия")},
        {U("3"), U("ВЕЛОСИПЕД BMX"), U("ЖЕНСКИЙ"), U(""), U("B-2"), U(""), U("ДЮЙМ"), U("20"), U(""), U("8712003000"),
         U("США")},
        {U("4"), U("ВЕЛОСИПЕД ГИБРИДНЫЙ"), U("УНИВЕРСАЛЬНЫЙ (УНИСЕКС)"), U("Stels"), U("H-3"), U(""), U("---"),
         U("Алюминий"), U(""), U("8712003000"), U("")},
    };
    const struct {
        const char *what;
        QSet<QString> flags;
        QStringList names;
    } cases[] = {
        {"no box ticked",
         {},
         {U("Рама для транспортного велосипеда мужская"), U("Велосипед bmx женский"),
          U("Велосипед гибридный унисекс")}},
        {"every box ticked",
         {QStringLiteral("cbBrand"), QStringLiteral("cbRamaMat"), QStringLiteral("cbRazmer"), QStringLiteral("cbArt"),
          QStringLiteral("cbCountry")},
         {U("Рама для транспортного велосипеда мужская, рама сталь, артикул R-1, россия"),
          U("Велосипед bmx женский, рама 20, размер 20, артикул B-2, США"),
          U("Велосипед гибридный унисекс Stels, рама алюминий, артикул H-3")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StringTable table = BtClientOrder(rows);
        const nk::OrderSheetRun run = nk::RunOrderSheet(BicycleDescriptor(), BtLists(c.flags), table);
        EXPECT_TRUE(run.complete) << BtTexts(run).join(" | ").toStdString();
        ASSERT_EQ(table.RowCount(), 4);
        EXPECT_EQ(table.ColCount(), 26);
        EXPECT_EQ(table.Cols(1).mid(1), c.names);
        // The titles the tool sets, the others as the order's.
        EXPECT_EQ(table.Cells(1, 0), U("Полное наименование товара"));
        EXPECT_EQ(table.Cells(3, 0), U("Арт.Тип"));
        EXPECT_EQ(table.Cells(12, 0), U("Регламент/Стандарт"));
        EXPECT_EQ(table.Cells(14, 0), U("ГТИН"));
        EXPECT_EQ(table.Cells(15, 0), U("Признак"));
        EXPECT_EQ(table.Cells(5, 0), U("Вид изделия"));
        EXPECT_EQ(table.Cols(2).mid(1), (QStringList{U("Без товарного знака"), U("Без товарного знака"), U("Stels")}));
        EXPECT_EQ(table.Cols(3).mid(1), QStringList(3, U("Артикул")));
        EXPECT_EQ(table.Cols(5).mid(1),
                  (QStringList{U("РАМА ДЛЯ ТРАНСПОРТНОГО ВЕЛОСИПЕДА"), U("ВЕЛОСИПЕД BMX"), U("ВЕЛОСИПЕД ГИБРИДНЫЙ")}));
        EXPECT_EQ(table.Cols(8).mid(1), (QStringList{U("---"), U("ДЮЙМ"), U("---")}));
        EXPECT_EQ(table.Cols(12).mid(1),
                  QStringList(3, U("ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\"")));
        EXPECT_EQ(table.Cols(13).mid(1), (QStringList{U("RU"), U("US"), U("")}));
        // The card kind the form lists and its table check admits, not a shortened one.
        EXPECT_EQ(table.Cols(15).mid(1), QStringList(3, U("Техническая карточка")));
        EXPECT_TRUE(BicycleDescriptor().sending.tableKinds.contains(table.Cells(15, 1)));
    }
}

// The counts, the merge of one name's rows (5 + 3 = 8), the countries and kinds reported with
// the files they go into, and the stops at a code that isn't ten long or isn't known.
TEST(BicycleOrderSheet, CountsMergesReportsAndStops)
{
    auto row = [](const char *quantity, const char *kind, const char *code, const char *country) {
        return QStringList{U(quantity), U(kind), U("ЖЕНСКИЙ"), U(""),   U("B-2"),  U(""),
                           U(""),       U("20"), U(""),        U(code), U(country)};
    };
    {
        SCOPED_TRACE("merged");
        StringTable table = BtClientOrder({row("5", "ВЕЛОСИПЕД BMX", "8712003000", "США"),
                                           row("1", "ВЕЛОСИПЕД ЧУДО", "8712003000", "Атлантида"),
                                           row("3", "ВЕЛОСИПЕД BMX", "8712003000", "США")});
        const nk::OrderSheetRun run = nk::RunOrderSheet(BicycleDescriptor(), BtLists({}), table);
        EXPECT_TRUE(run.complete);
        ASSERT_EQ(table.RowCount(), 3);
        EXPECT_EQ(table.Cols(0).mid(1), (QStringList{U("8"), U("1")}));
        EXPECT_EQ(table.Cols(13).mid(1), (QStringList{U("US"), U("АТЛАНТИДА")}));
        EXPECT_EQ(BtTexts(run),
                  (QStringList{U("Не удалось определить страну производства в таблице \r\nАТЛАНТИДА   исправьте ее и "
                                 "попробуйте снова"),
                               U("Вид изделия отсутствуют в списке допустимых \r\nВЕЛОСИПЕД ЧУДО   исправьте его и "
                                 "попробуйте снова"),
                               U("Количество кодов в заказе: 9"),
                               U("Количество кодов в заказе клиента: 9\r\nКоличество кодов  после  обработки: 9"),
                               U("Сохраните таблицу для последующей работы")}));
        ASSERT_EQ(run.files.size(), 2);
        EXPECT_EQ(run.files[0].name, U("Страны не существуют.txt"));
        EXPECT_EQ(run.files[0].lines, QStringList{U("АТЛАНТИДА")});
        EXPECT_EQ(run.files[1].name, U("Вид изделия кривой.txt"));
        EXPECT_EQ(run.files[1].lines, QStringList{U("ВЕЛОСИПЕД ЧУДО")});
    }
    const struct {
        const char *what;
        QList<QStringList> rows;
        QString message;
        int rowsAfter;
    } stops[] = {
        {"a code of nine characters in row 4",
         {row("1", "ВЕЛОСИПЕД BMX", "8712003000", ""), row("1", "ВЕЛОСИПЕД BMX", "8712003000", ""),
          row("1", "ВЕЛОСИПЕД BMX", "8712003000", ""), row("1", "ВЕЛОСИПЕД BMX", "871200300", "")},
         U("Не все строки содержат 10 знаков ТН ВЭД. Первая (4). Исправьте и попробуйте снова"),
         5},
        {"a code the reference doesn't know",
         {row("1", "ВЕЛОСИПЕД BMX", "8712003000", ""), row("1", "ВЕЛОСИПЕД BMX", "8711100000", "")},
         U("Не все строки содержат допустимый ТН ВЭД. Первая (2). Сохраните таблицу и отправьте клиенту для "
           "редактирования"),
         3},
        // Neither the merge nor the deleting of rows starts: the rows are named.
        {"a quantity that doesn't read",
         {row("5", "ВЕЛОСИПЕД BMX", "8712003000", ""), row("пять", "ВЕЛОСИПЕД BMX", "8712003000", ""),
          row("3", "ВЕЛОСИПЕД BMX", "8712003000", "")},
         U("Не удалось просчитать количество кодов в заказе. Проверьте первую колонку\r\nСтроки: 2"),
         4},
    };
    for (const auto &s : stops) {
        SCOPED_TRACE(s.what);
        StringTable table = BtClientOrder(s.rows);
        const nk::OrderSheetRun run = nk::RunOrderSheet(BicycleDescriptor(), BtLists({}), table);
        EXPECT_FALSE(run.complete);
        ASSERT_FALSE(run.messages.isEmpty());
        EXPECT_EQ(run.messages.last().text, s.message);
        EXPECT_EQ(table.RowCount(), s.rowsAfter);
    }
    StringTable unread =
        BtClientOrder({row("5", "ВЕЛОСИПЕД BMX", "8712003000", ""), row("пять", "ВЕЛОСИПЕД BMX", "8712003000", ""),
                       row("3", "ВЕЛОСИПЕД BMX", "8712003000", "")});
    nk::RunOrderSheet(BicycleDescriptor(), BtLists({}), unread);
    EXPECT_EQ(unread.Cols(0).mid(1), (QStringList{U("5"), U("пять"), U("3")})) << "the quantities as they were";
}

// Tool "2": the own cards of the four groups find the rows of their name (quotes as entities);
// the GTIN and id go under the two columns the tool titles, where the card table keeps them.
TEST(BicycleOrderSheet, GtinsByNameUnderTheirTitles)
{
    const nk::GtinByNameRules rules = nk::GtinByNameOf(BicycleDescriptor());
    StringTable table(16, 6);
    const QStringList names = {U("Велосипед &quot;Лев&quot;"), U("Мопед"), U("Рама"), U("Самокат"), U("Брюки")};
    for (int r = 0; r < names.size(); ++r)
        table.SetCells(1, r + 1, names[r]);
    nk::TitleGtinByName(rules, table);
    EXPECT_EQ(table.ColCount(), 28);
    EXPECT_EQ(table.Cells(26, 0), U("GTIN"));
    EXPECT_EQ(table.Cells(27, 0), U("good_ID"));
    auto card = [](const char *gtin, const char *name, const char *id, const char *tnved) {
        NkListedCard c;
        c.gtin = U(gtin);
        c.goodName = U(name);
        c.goodId = U(id);
        c.tnved = U(tnved);
        return c;
    };
    const int matched = nk::FillGtinsByName(
        rules,
        {card("4600000000011", "Велосипед \"Лев\"", "1", "8712003000"),
         card("4600000000028", "Мопед", "2", "8711100000"), card("4600000000035", "Рама", "3", "8714911001"),
         card("4600000000042", "Самокат", "4", "9503001009"), card("4600000000059", "Брюки", "5", "6203421100")},
        table);
    EXPECT_EQ(matched, 4);
    EXPECT_EQ(table.Cols(26).mid(1),
              (QStringList{U("04600000000011"), U("04600000000028"), U("04600000000035"), U("04600000000042"), U("")}));
    EXPECT_EQ(table.Cols(27).mid(1), (QStringList{U("1"), U("2"), U("3"), U("4"), U("")}));
    EXPECT_EQ(table.Cols(14).mid(1), QStringList(5, QString())) << "the order's GTIN column is left alone";
}

// The own-card list keeps the four groups and the leftovers cards named by two digits.
TEST(BicycleOwnCards, ListKeepsTheGroupsAndTheLeftovers)
{
    const nk::OwnCardRules &rules = BicycleDescriptor().ownCards;
    const struct {
        const char *tnved;
        bool kept;
    } cases[] = {
        {"8711100000", true},  {"8712003000", true}, {"8714911001", true}, {"9503001009", true},
        {"87", true},          {"95", true},         {"8703", false},      {"870321", false},
        {"9504500000", false}, {"8", false},         {"", false},          {"6403990500", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::KeptInList(rules, U(c.tnved), true), c.kept) << c.tnved;
}

// The order-station lines of a product-info answer: an archived card left out but counted, the
// kind the technical card before the kit and the set, the status as received, quotes as entities.
TEST(BicycleServices, GtinLinesAndTitles)
{
    const QString reply = QStringLiteral(
        R"({"results":[{"gtin":"04600000000011","goodStatus":"archived","name":"A"},)"
        R"({"gtin":"04600000000028","goodStatus":"published","isKit":true,"isSet":true,"name":"Велосипед \"Лев\"",)"
        R"("brand":"Stels","productKind":"ВЕЛОСИПЕД BMX","model":"B-2","frameMaterial":"СТАЛЬ","frameSize":"20",)"
        R"("productionYear":"2024","weightGross":"12","brakeSystemType":"ДИСКОВАЯ","frontForkType":"ЖЕСТКАЯ",)"
        R"("beadSeatDiameter":"26","beadSeatDiameterUnit":"дюйм","tireProfileWidth":"2.1",)"
        R"("tireProfileWidthUnit":"дюйм","engineType":"","enginePower":"","country":"РОССИЯ",)"
        R"("countryAlpha2":"RU","inn":"7707083893","tnVedCode":"8712","tnVedCode10":"8712003000","id":"77"},)"
        R"({"gtin":"04600000000035","goodStatus":"draft","isTechGtin":true,"isKit":true}]})");
    const nk::GroupServices &s = BicycleDescriptor().services;
    ASSERT_NE(s.gtinRows, nullptr);
    QStringList rows, gtins;
    ASSERT_TRUE(s.gtinRows(reply, false, rows, gtins));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], U("2;04600000000028;\"Велосипед &quot;Лев&quot;\";\"Stels\";\"ВЕЛОСИПЕД BMX\";\"B-2\";"
                         "\"СТАЛЬ\";\"20\";\"2024\";\"12\";\"ДИСКОВАЯ\";\"ЖЕСТКАЯ\";\"26\";\"дюйм\";\"2.1\";\"дюйм\";"
                         "\"\";\"\";\"РОССИЯ\";\"RU\";\"7707083893\";\"8712\";\"8712003000\";\"published\";\"77\";"
                         "\"Комплект\""));
    EXPECT_TRUE(rows[1].startsWith(U("3;04600000000035;"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].endsWith(U(";\"draft\";\"\";\"Техническая карточка\""))) << rows[1].toStdString();
    EXPECT_EQ(gtins, (QStringList{U("04600000000028"), U("04600000000035")}));
    rows.clear();
    gtins.clear();
    ASSERT_TRUE(s.gtinRows(reply, true, rows, gtins));
    EXPECT_EQ(rows.size(), 1) << "only the published card";

    // Every line field has its column and title; the code table's tags count from column 2.
    EXPECT_EQ(s.orderGridTitles.size(), 26);
    EXPECT_EQ(QString(rows[0]).replace(QStringLiteral("&quot;"), QStringLiteral("'")).count(QLatin1Char(';')) + 1, 26);
    EXPECT_EQ(s.orderGridTitles.value(6), U("Материал рамы"));
    EXPECT_EQ(s.orderGridTitles.value(25), U("Признак"));
    QList<int> widths(26, 50);
    widths[6] = -1;
    widths[20] = 5;
    const QStringList titles = nk::OrderGridTitles(s, widths);
    EXPECT_TRUE(titles[6].isNull()) << "a hidden column keeps its own";
    EXPECT_EQ(titles[20], U("ИНН произв.")) << "a narrow column is titled while it shows";
    EXPECT_EQ(nk::CodeTableTitles(U("ВЕЛОСИПЕДЫ И РАМЫ"), QList<int>(29, 30)).size(), 29);
    EXPECT_EQ(s.codeTableTitles.value(4), U("Расширинный статус"));
    EXPECT_EQ(s.codeTableTitles.value(22), U("С2"));
    EXPECT_EQ(s.codeTableTitles.value(28), U("Признак"));
}

} // namespace bicycle_tools
