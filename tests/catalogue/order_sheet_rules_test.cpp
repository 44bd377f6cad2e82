// A client's order sheet turned into card rows, and listed cards matched to rows by name.
#include "catalogue/core/order_sheet_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "catalogue/groups/lp/core/lp_lists.h"
#include "core/oksm_countries.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

// Hands out a reference to the one descriptor the tests below share; a test that wants to alter it
// has to copy it first, as the last test does.
const nk::CardDescriptor &SheetD()
{
    return LpDescriptor();
}

// Card-row columns the tool fills.
enum SheetCol {
    // The numbers are column positions in the finished card row, in the order of the headings the
    // first test expects in row 0. A client's 11-column sheet has its own order, so these apply to
    // it only after a run has moved the columns.
    kSheetQty = 0,
    kSheetName = 1,
    kSheetBrand = 2,
    kSheetArtType = 3,
    kSheetArticle = 4,
    kSheetKind = 5,
    kSheetColour = 6,
    kSheetGender = 7,
    kSheetSizeType = 8,
    kSheetSize = 9,
    kSheetComposition = 10,
    kSheetTnved = 11,
    kSheetStandard = 12,
    kSheetCountry = 13,
    kSheetGtin = 14,
    kSheetCardKind = 15,
};

// A client's sheet: quantity, kind, gender, brand, article, colour, size type, size,
// composition, TN VED, country.
StringTable ClientSheet(const QList<QStringList> &rows)
{
    // The column count comes first. Row 0 holds the headings, so rows[r] lands in table row r + 1,
    // and the row numbers in the expected messages count the same way.
    StringTable table(11, int(rows.size()) + 1);
    table.SetRows(0, {"Количество", "Вид изделия", "Целевой пол", "Бренд", "Модель", "Цвет", "Тип размера", "Размер",
                      "Состав", "ТН ВЭД", "Страна"});
    for (int r = 0; r < rows.size(); ++r)
        table.SetRows(r + 1, rows[r]);
    return table;
}

// The flags are the ticked boxes that let a part into the product name. By default composition and
// country stay out, so rows that differ just in those still get one name and merge.
nk::OrderSheetLists SheetLists(QSet<QString> flags = {"cbBrand", "cbColor", "cbRazmer", "cbArt"})
{
    nk::OrderSheetLists lists;
    lists.kinds = {"ФУТБОЛКА", "БРЮКИ", "ПАЛЬТО", "КОСТЮМ"};
    lists.countries = OksmCountryItems();
    // Short headings stand beside full ten-digit codes. 6109100001 is refused later although
    // heading 6109 is here, so a full code has to be listed itself.
    lists.tnvedNodes = {"6109: Майки, фуфайки", "6109100000: Из хлопчатобумажной пряжи", "62034: Брюки",
                        "6203420000: Из хлопчатобумажной пряжи", "6201300000: Пальто"};
    lists.standard = lp::Regulations().value(1);
    lists.flags = std::move(flags);
    return lists;
}

// The base row the tests vary. The space in " 10" serves twice: it must still count as 10, and it
// shows whether a stopped run left the cell as typed. The brand "нет" becomes "Без товарного
// знака" in its column and stays out of the name.
const QStringList kTshirt{" 10",    "футболка", "женский", "нет",        "123",   "Белый",
                          "РОССИЯ", "48",       "Хлопок",  "6109100000", "Россия"};

// Folds text, order and severity into one list, so a single comparison covers all three; errors
// carry the prefix "error: ".
QStringList SheetRunTexts(const nk::OrderSheetRun &run)
{
    QStringList texts;
    for (const nk::OrderSheetMessage &m : run.messages)
        texts << (m.error ? "error: " : "") + m.text;
    return texts;
}

TEST(OrderSheet, ClientColumnsMoveIntoTheCardRowAndRowsOfOneNameMerge)
{
    // Differs from kTshirt in quantity and in the spelling of the country. Neither is part of the
    // name under the default flags, so both rows are named alike and merge into one with 10 + 5 =
    // 15.
    QStringList again = kTshirt;
    again[0] = "5";
    again[10] = " россия ";
    StringTable table = ClientSheet({kTshirt, again});
    const nk::OrderSheetRun run = nk::RunOrderSheet(SheetD(), SheetLists(), table);
    EXPECT_TRUE(run.complete);
    EXPECT_TRUE(run.files.isEmpty());
    EXPECT_EQ(SheetRunTexts(run),
              (QStringList{"Количество кодов в заказе: 15",
                           "Количество кодов в заказе клиента: 15\r\nКоличество кодов  после  обработки: 15",
                           "Сохраните таблицу для последующей работы"}));
    // Heading plus one merged row. An assertion that stops the test, because the row contents are
    // read right after it.
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.ColCount(), 26) << "a sheet of 11 columns is widened";
    // The first 16 columns are those of SheetCol; the widened ones behind them are not compared
    // here.
    EXPECT_EQ(table.Rows(0).mid(0, 16),
              (QStringList{"Количество", "Наименование товара", "Бренд", "Арт.Тип", "Модель", "Вид изделия", "Цвет",
                           "Целевой пол", "Тип размера", "Размер", "Состав", "ТН ВЭД", "Регламент/Стандарт", "Страна",
                           "ГТИН", "Признак"}));
    // Kind, colour and gender end up in capitals in their columns while the name uses them in
    // small letters. " россия " has become RU despite its spaces and case, and the GTIN stays
    // empty.
    EXPECT_EQ(table.Rows(1).mid(0, 16),
              (QStringList{"15", "Футболка женская, цвет белый, размер 48, артикул 123", "Без товарного знака",
                           "Артикул", "123", "ФУТБОЛКА", "БЕЛЫЙ", "ЖЕНСКИЙ", "РОССИЯ", "48", "Хлопок", "6109100000",
                           lp::Regulations().value(1), "RU", "", "Техническая карточка"}));
}

TEST(OrderSheet, NamesFollowTheGenderTheKindsLastLetterAndTheTickedBoxes)
{
    struct NameCase {
        // An empty brand or size type keeps the value of kTshirt, so a blank size type has to be
        // given as a single space. Kind and gender are replaced in every case.
        QStringList changes; // kind, gender, brand, size type (empty: as kTshirt)
        QSet<QString> flags;
        QString name;
    };
    const QSet<QString> all{"cbBrand", "cbColor", "cbRazmer", "cbArt", "cbMaterial", "cbCountry"};
    // The adjective follows the last letter of the kind: "и" gives "мужские", "о" gives "мужское",
    // "а" gives "женская", a consonant gives "мужской". Unisex adds one unchanging word and an
    // unstated gender adds none. In the last case the blank size type drops size 48 although its
    // box is ticked.
    const QList<NameCase> cases{
        {{"брюки", "МУЖСКОЙ", "", ""}, {}, "Брюки мужские"},
        {{"пальто", "мужской", "", ""}, {}, "Пальто мужское"},
        {{"костюм", "МУЖСКОЙ", "", ""}, {}, "Костюм мужской"},
        {{"юбка", "женский", "", ""}, {}, "Юбка женская"},
        {{"брюки", "УНИВЕРСАЛЬНЫЙ (УНИСЕКС)", "", ""}, {}, "Брюки унисекс"},
        {{"брюки", "БЕЗ УКАЗАНИЯ ПОЛА", "", ""}, {}, "Брюки"},
        {{"футболка", "женский", "Север", ""},
         all,
         "Футболка женская Север, цвет белый, размер 48, артикул 123, состав: хлопок, Россия"},
        {{"футболка", "женский", "без товарного знака", " "},
         all,
         "Футболка женская, цвет белый, артикул 123, состав: хлопок, Россия"},
    };
    for (const NameCase &c : cases) {
        QStringList row = kTshirt;
        row[1] = c.changes[0];
        row[2] = c.changes[1];
        if (!c.changes[2].isEmpty())
            row[3] = c.changes[2];
        if (!c.changes[3].isEmpty())
            row[6] = c.changes[3];
        // A run rewrites the table in place, so each case starts from a fresh one.
        StringTable table = ClientSheet({row});
        // The result is ignored on purpose: "юбка" is not among the listed kinds, which is
        // reported but does not keep the name from being built.
        nk::RunOrderSheet(SheetD(), SheetLists(c.flags), table);
        EXPECT_EQ(table.Cells(kSheetName, 1), c.name) << c.changes.join('|').toStdString();
    }
}

TEST(OrderSheet, EmptySizeTypeBecomesDashesAndCountriesTheirCodes)
{
    QStringList usa = kTshirt;
    usa[6] = "";
    usa[10] = "сша";
    QStringList england = kTshirt;
    // The three rows have different kinds, hence different names. Without that they could merge,
    // and the row numbers 1 to 3 checked below would no longer hold.
    england[1] = "брюки";
    england[10] = "Англия";
    QStringList empty = kTshirt;
    empty[1] = "пальто";
    empty[10] = "";
    StringTable table = ClientSheet({usa, england, empty});
    nk::RunOrderSheet(SheetD(), SheetLists(), table);
    EXPECT_EQ(table.Cells(kSheetSizeType, 1), "---");
    // The size is left out of the name when its type is missing, although the sheet gives 48 and
    // the size box is ticked.
    EXPECT_EQ(table.Cells(kSheetName, 1), "Футболка женская, цвет белый, артикул 123");
    EXPECT_EQ(table.Cells(kSheetCountry, 1), "US");
    EXPECT_EQ(table.Cells(kSheetCountry, 2), "GB");
    EXPECT_EQ(table.Cells(kSheetCountry, 3), "") << "nothing to look up";
}

TEST(OrderSheet, UnlistedValuesAreReportedAndTheRunGoesOn)
{
    QStringList odd = kTshirt;
    odd[1] = "сарафанчик";
    odd[5] = "ЗЕЛЕНЫЙ-БОЛОТНЫЙ";
    odd[10] = "Атлантида";
    // Copied from odd, so all three rows share the unlisted colour, which must be reported once.
    QStringList odder = odd;
    odder[0] = "1";
    odder[1] = "бушлат";
    odder[10] = "Лемурия";
    StringTable table = ClientSheet({odder, odd, odd});
    const nk::OrderSheetRun run = nk::RunOrderSheet(SheetD(), SheetLists(), table);
    ASSERT_EQ(run.files.size(), 3);
    EXPECT_EQ(run.files[0].name, "Страны не существуют.txt");
    // АТЛАНТИДА comes first although its row stands below that of ЛЕМУРИЯ, and once although two
    // rows have it: the entries are distinct, in capitals and in alphabetical order, not sheet
    // order.
    EXPECT_EQ(run.files[0].lines, (QStringList{"АТЛАНТИДА", "ЛЕМУРИЯ"}));
    EXPECT_EQ(run.files[1].name, "Цвет не возможен.txt");
    EXPECT_EQ(run.files[1].lines, QStringList{"ЗЕЛЕНЫЙ-БОЛОТНЫЙ"});
    EXPECT_EQ(run.files[2].name, "Вид изделия кривой.txt");
    EXPECT_EQ(run.files[2].lines, (QStringList{"БУШЛАТ", "САРАФАНЧИК"}));
    const QStringList texts = SheetRunTexts(run);
    // Guards the three indexes below. Further messages may follow, since the run goes on to the
    // quantities.
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], "Не удалось определить страну производства в таблице \r\nАТЛАНТИДА  ЛЕМУРИЯ   исправьте ее и "
                        "попробуйте снова");
    EXPECT_EQ(texts[1], "Цвета отсутствуют в списке допустимых \r\nЗЕЛЕНЫЙ-БОЛОТНЫЙ   исправьте их и попробуйте снова");
    EXPECT_EQ(texts[2],
              "Вид изделия отсутствуют в списке допустимых \r\nБУШЛАТ  САРАФАНЧИК   исправьте его и попробуйте снова");
    EXPECT_TRUE(run.complete);
    EXPECT_EQ(table.RowCount(), 3) << "the two rows of one name merged";
    // The two equal rows add up to 10 + 10 = 20 and sit below the "бушлат" row, which keeps row 1.
    EXPECT_EQ(table.Cells(kSheetQty, 2), "20");
}

TEST(OrderSheet, TnvedCodesStopTheToolBeforeTheQuantities)
{
    struct CodeCase {
        QString code;
        QString message;
        QString written;
        bool refit;
    };
    // The first code has nine digits and is left as typed. The second has ten but is not listed,
    // so the cell gets the suffix "_НЕТ" and refit is set, which goes with a table whose text has
    // changed.
    const QList<CodeCase> cases{
        {"610910000", "Не все строки содержат 10 знаков ТН ВЭД. Первая (2). Исправьте и попробуйте снова", "610910000",
         false},
        {"6109100001",
         "Не все строки содержат допустимый ТН ВЭД. Первая (2). Сохраните таблицу и отправьте клиенту для "
         "редактирования",
         "6109100001_НЕТ", true},
    };
    for (const CodeCase &c : cases) {
        QStringList bad = kTshirt;
        bad[9] = c.code;
        // The faulty row stands between two good ones, so the reported row 2 is its own table row.
        // All three would share one name, which makes the unchanged count of 4 rows proof that
        // merging was never reached.
        StringTable table = ClientSheet({kTshirt, bad, kTshirt});
        const nk::OrderSheetRun run = nk::RunOrderSheet(SheetD(), SheetLists(), table);
        EXPECT_EQ(SheetRunTexts(run), QStringList{c.message}) << c.code.toStdString();
        EXPECT_EQ(run.refit, c.refit);
        EXPECT_FALSE(run.complete);
        EXPECT_EQ(table.RowCount(), 4) << "nothing merged";
        EXPECT_EQ(table.Cells(kSheetQty, 1), " 10") << "quantities untouched";
        EXPECT_EQ(table.Cells(kSheetTnved, 2), c.written);
    }
}

TEST(OrderSheet, QuantitiesThatAreNoNumbers)
{
    QStringList none = kTshirt;
    none[0] = "десять";
    // Another kind gives the row another name, so it is not merged with the good one and can be
    // reported as row 2.
    none[1] = "брюки";
    StringTable table = ClientSheet({kTshirt, none});
    const nk::OrderSheetRun run = nk::RunOrderSheet(SheetD(), SheetLists(), table);
    // The unreadable quantity is left out of the sum, so the total is 10. The notice comes first,
    // then the total, then the error that lists the rows; the run ends incomplete.
    EXPECT_EQ(SheetRunTexts(run),
              (QStringList{"Не удалось просчитать количество кодов в заказе. Проверьте первую колонку",
                           "Количество кодов в заказе: 10",
                           "error: Не удалось просчитать количество кодов в заказе. Проверьте первую "
                           "колонку\r\nСтроки: 2"}));
    EXPECT_FALSE(run.complete);
}

TEST(OrderSheet, ASheetOfTheCardLayoutKeepsItsColumns)
{
    // With 31 columns and the name heading already in column 1, the values are taken where they
    // stand, and the table is not cut down to the 26 columns a client's sheet is widened to.
    StringTable table(31, 2);
    table.SetRows(0, {"Кол-во", "Наименование товара"});
    table.SetRows(
        1, {"4", "", "Север", "", "A1", "брюки", "синий", "мужской", "", "50", "шерсть", "6203420000", "", "Китай"});
    const nk::OrderSheetRun run = nk::RunOrderSheet(SheetD(), SheetLists(), table);
    EXPECT_TRUE(run.complete);
    EXPECT_EQ(table.ColCount(), 31);
    EXPECT_EQ(table.Cells(kSheetName, 0), "Наименование товара");
    // The name cell was empty and is built from the other columns. Size 50 is missing from it
    // because the size type is blank.
    EXPECT_EQ(table.Cells(kSheetName, 1), "Брюки мужские Север, цвет синий, артикул A1");
    EXPECT_EQ(table.Cells(kSheetCountry, 1), "CN");
    EXPECT_EQ(table.Cells(kSheetCardKind, 1), "Техническая карточка");
}

TEST(OrderSheet, ListedCardsFillTheFirstRowOfTheirName)
{
    // Wide enough for column 29, which receives the card's good id. The names hold quotes as HTML
    // entities while the cards below have plain ones, so a match depends on treating both alike.
    StringTable table(31, 4);
    table.SetCells(kSheetName, 1, "Платье &quot;Лето&quot;");
    table.SetCells(kSheetName, 2, "Платье &quot;Лето&quot;");
    table.SetCells(kSheetName, 3, "Платье");
    auto card = [](const char *tnved, const char *gtin, const char *name, const char *goodId) {
        NkListedCard c;
        c.tnved = QString::fromUtf8(tnved);
        c.gtin = QString::fromUtf8(gtin);
        c.goodName = QString::fromUtf8(name);
        c.goodId = QString::fromUtf8(goodId);
        return c;
    };
    // One card of three finds a row. The first has a 13-digit GTIN that is stored with a leading
    // zero to make 14. The second matches row 3 by name but not by heading. The third is a
    // shortened "Платье" and must not match as a prefix.
    const QList<NkListedCard> cards{
        card("6104420000", "4600000000107", "Платье \"Лето\"", "11"),
        card("9503000000", "4600000000114", "Платье", "12"),
        card("6104", "4600000000121", "Плать", "13"),
    };
    EXPECT_EQ(nk::FillGtinsByName(SheetD(), cards, table), 1);
    EXPECT_EQ(table.Cells(kSheetGtin, 1), "04600000000107");
    EXPECT_EQ(table.Cells(29, 1), "11");
    EXPECT_EQ(table.Cells(kSheetGtin, 2), "") << "only the first row of the name";
    EXPECT_EQ(table.Cells(kSheetGtin, 3), "") << "a card of another group's heading";
}

} // namespace

namespace {

// What the group tools of a descriptor lack to run; empty when they have all.
QStringList ToolProblems(const nk::CardDescriptor &d)
{
    // Problems are collected instead of stopping at the first, so a failed comparison shows
    // everything that is wrong with a descriptor.
    QStringList problems;
    const nk::OrderSheetRules &r = d.orderSheet;
    QSet<QString> buttons;
    for (const nk::GroupTool &tool : d.tools) {
        const QString button = QString::fromLatin1(tool.button);
        if (button.isEmpty() || tool.caption.isEmpty() || buttons.contains(button))
            problems << QStringLiteral("tool %1 unnamed or twice").arg(button);
        // Inserted after the check above; the other way round each tool would count as its own
        // duplicate.
        buttons.insert(button);
        if (tool.kind == nk::GroupToolKind::OrderSheet) {
            // These columns are required, so -1 is a problem here. The upper limit is the wider of
            // the minimum and the widened table: with 11 and 26, column 25 passes and 26 does not.
            for (int col :
                 {r.quantity, r.name, r.brand, r.articleType, r.article, r.kind, r.size, r.composition, r.cardKind})
                if (col < 0 || col >= qMax(r.minColumns, r.widenTo))
                    problems << QStringLiteral("order sheet column %1 outside the widened table").arg(col);
            // A sheet may have no gender, size type, code, regulation, colour or country column.
            for (int col : {r.gender, r.sizeType, r.tnved, r.standard, r.colour, r.country})
                if (col >= qMax(r.minColumns, r.widenTo))
                    problems << QStringLiteral("order sheet column %1 outside the widened table").arg(col);
            for (const QString &field : nk::NameFields(r.nameRule)) {
                bool number = false;
                // toInt returns 0 for text that is no number, and 0 is a valid column, so the flag
                // is what tells a control's name from column 0.
                const int col = field.toInt(&number);
                if (!number || col < 0 || col >= r.widenTo)
                    problems << QStringLiteral("order sheet name reads %1, no column").arg(field);
            }
            for (const auto &[from, to] : r.moves)
                if (from < 0 || to < 0 || to >= r.minColumns)
                    problems << QStringLiteral("order sheet moves %1 to %2").arg(from).arg(to);
            // A sheet names the files of its country and kind reports or of none; the colour report
            // is left out where the sheet's colour column is only carried along.
            if (r.countriesFile.isEmpty() != r.kindsFile.isEmpty()
                || (r.countriesFile.isEmpty() && !r.coloursFile.isEmpty()))
                problems << QStringLiteral("order sheet files unnamed");
            // The regulation from a list's entry, from the fixed text of a form without the list, or none.
            bool standard = !*r.standardField && (r.standard < 0 || !r.standardText.isEmpty());
            // One field is enough: its control must be the one named by the rule and its list must
            // reach the chosen entry. The |= keeps an earlier hit when later fields do not match.
            for (const nk::EditorField &f : d.fields)
                standard |= qstrcmp(f.control, r.standardField) == 0 && r.standardEntry < f.list.size();
            if (!standard)
                problems << QStringLiteral("order sheet regulation from no list entry");
        } else if (d.gtinsByName.name >= 0) {
            // Rules of its own: the columns it fills, their titles as the rules say.
            const nk::GtinByNameRules &own = d.gtinsByName;
            // Reached by a tool of another kind whose descriptor has its own matching rules;
            // without those, the branch below falls back on the order sheet's columns and also
            // requires their titles.
            if (own.gtin < 0 || own.goodId < 0)
                problems << QStringLiteral("cards by name without their columns");
        } else if (r.name < 0 || r.gtin < 0 || r.goodId < 0 || r.gtinTitle.isEmpty() || r.goodIdTitle.isEmpty()) {
            problems << QStringLiteral("cards by name without their columns");
        }
    }
    return problems;
}

TEST(OrderSheet, EveryGroupsToolsHaveWhatTheyRead)
{
    for (const nk::CardDescriptor *d : nk::AllDescriptors())
        EXPECT_EQ(ToolProblems(*d), QStringList()) << d->caption.toStdString();
    // Each plant breaks one rule, to show that the check notices it: a repeated button, a missing
    // required column, a name part that is no number, a move past the sheet, an entry beyond the
    // list, a missing title. The last is read just for a tool that matches cards by name without
    // rules of its own, so the descriptor must have one.
    const QList<std::function<void(nk::CardDescriptor &)>> plants{
        [](nk::CardDescriptor &d) { d.tools << d.tools.first(); },
        [](nk::CardDescriptor &d) { d.orderSheet.kind = -1; },
        [](nk::CardDescriptor &d) { d.orderSheet.nameRule.pieces.first().field = "ACcbVid"; },
        [](nk::CardDescriptor &d) {
            d.orderSheet.moves << QPair<int, int>{10, 40};
        },
        [](nk::CardDescriptor &d) { d.orderSheet.standardEntry = 99; },
        [](nk::CardDescriptor &d) { d.orderSheet.goodIdTitle.clear(); },
    };
    for (int i = 0; i < plants.size(); ++i) {
        // A copy for each round, so that plants do not add up and the shared descriptor stays as
        // it was for other tests.
        nk::CardDescriptor d = SheetD();
        plants[i](d);
        EXPECT_FALSE(ToolProblems(d).isEmpty()) << "plant " << i;
    }
}

} // namespace
