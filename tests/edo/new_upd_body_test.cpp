// The goods lines of a new УПД made from the code table, without the window.
#include "edo/core/new_upd_body.h"

#include "connection/gtin_list.h"
#include "core/string_table.h"
#include "edo/core/upd_columns.h"
#include "platform/ini_file.h"
#include "support/test_text.h"

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace upd;

namespace {

// As text, A sorts after B. Expected lines therefore put B first, even where A's codes come first
// in the table.
const QString kBodyGtinA = QStringLiteral("04600000000028");
const QString kBodyGtinB = QStringLiteral("04600000000011");

// A unit code of 31 characters.
QString BodyUnit(const QString &gtin, const QString &serial)
{
    // 2 + 14 + 2 + 13 characters. A short serial is filled with "0" on the right, so "a1" becomes
    // "a100000000000"; a serial longer than 13 would not be cut and would make the code too long.
    return QStringLiteral("01") + gtin + QStringLiteral("21") + serial.leftJustified(13, QLatin1Char('0'));
}

// A code table as the import leaves it: column 1 the code, column 2 the tail.
StringTable Codes(const QList<QStringList> &rows, int cols = 3)
{
    // cols counts the unused column 0 as well, so the default 3 leaves room for the code and its
    // tail. Unlike the grids below, this table has no title row.
    StringTable table(cols, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table.SetCells(c + 1, r, rows[r][c]);
    return table;
}

StringTable CodesOf(const QStringList &codes)
{
    QList<QStringList> rows;
    for (const QString &c : codes)
        rows << QStringList{c};
    return Codes(rows);
}

// Rows 1 on as "key|quantity|unit".
QStringList Lines(const StringTable &grid)
{
    // Cells takes the column first, then the row. Row 0 is the title row and is left out.
    QStringList lines;
    for (int r = 1; r < grid.RowCount(); ++r)
        lines << grid.Cells(kGtin, r) + u'|' + grid.Cells(kQuantity, r) + u'|' + grid.Cells(kUnit, r);
    return lines;
}

QStringList ColumnOf(const StringTable &grid, int col)
{
    // Cols gives the whole column with its title cell; mid(1) keeps the data rows.
    return grid.Cols(col).mid(1);
}

StringTable GridOfGtins(const QStringList &gtins)
{
    // The single row made here is the title row, so the first appended line becomes row 1.
    StringTable grid(kColumnCount, 1);
    for (const QString &g : gtins) {
        QStringList cells(kColumnCount);
        cells[kGtin] = g;
        // Two pieces, not two thousand: the comma is the decimal separator and three decimals
        // follow it.
        cells[kQuantity] = QStringLiteral("2,000");
        grid.AppendRow(cells);
    }
    return grid;
}

// A settings file of "section|key|value" entries.
class IniFile
{
public:
    explicit IniFile(const QStringList &entries)
    {
        for (const QString &e : entries) {
            // Each entry needs both bars, as three parts are read. Empty parts are kept, so an
            // entry ending in a bar writes an empty value.
            const QStringList parts = e.split(u'|');
            m_ini.WriteString(parts[0], parts[1], parts[2]);
        }
    }
    TIniFile &Ini() { return m_ini; }

private:
    // Declared before m_ini, whose path comes from it. Members are destroyed in reverse order, so
    // the settings object is gone before the folder is removed.
    QTemporaryDir m_dir;
    TIniFile m_ini{m_dir.filePath(QStringLiteral("cards.ini"))};
};

} // namespace

TEST(NewUpdRows, CodesCountedPerGtinInTheirOrderEachCodeOnce)
{
    // Row 0 holds a code too; a placeholder and a repeated code do not count.
    const StringTable codes =
        CodesOf({BodyUnit(kBodyGtinA, QStringLiteral("a1")), BodyUnit(kBodyGtinB, QStringLiteral("b1")),
                 BodyUnit(kBodyGtinA, QStringLiteral("a2")), BodyUnit(kBodyGtinA, QStringLiteral("a3")),
                 BodyUnit(kBodyGtinA, QStringLiteral("xxxxxxxx")), BodyUnit(kBodyGtinA, QStringLiteral("a4")),
                 BodyUnit(kBodyGtinB, QStringLiteral("b2")), BodyUnit(kBodyGtinA, QStringLiteral("a5")),
                 BodyUnit(kBodyGtinA, QStringLiteral("a1"))});
    // Nine rows less one placeholder and one repeat leave seven codes: a1 to a5 for the first
    // GTIN, b1 and b2 for the second.
    const std::vector<CodeGroup> groups = CodeGroups(codes);
    EXPECT_EQ(CodeCount(groups), 7);
    EXPECT_EQ(Lines(GroupRows(groups, kComma)),
              (QStringList{kBodyGtinB + QStringLiteral("|2,000|"), kBodyGtinA + QStringLiteral("|5,000|")}));
    EXPECT_EQ(GroupRows(groups, kComma).ColCount(), kColumnCount);
    // The separator belongs to the writing of the rows, not to the counting, so the same groups
    // can be written either way.
    EXPECT_EQ(Lines(GroupRows(groups, QLatin1Char('.'))).first(), kBodyGtinB + QStringLiteral("|2.000|"));
    // A serial that begins with the eight "x" is a placeholder whatever follows them, and a table
    // of nothing else gives no groups at all.
    EXPECT_TRUE(CodeGroups(CodesOf({BodyUnit(kBodyGtinA, QStringLiteral("xxxxxxxx1"))})).empty());
}

TEST(NewUpdRows, ManyCodesWithRepeatsFarApartAreEachCountedOnce)
{
    // Thousands of codes over three GTINs, every other one repeated after all the others.
    const QString gtinC = QStringLiteral("04600000000035");
    const QString gtins[] = {kBodyGtinA, kBodyGtinB, gtinC};
    QStringList codes;
    // The running number, padded to 13 digits, makes each serial unique, while i % 3 deals the
    // codes to the three GTINs in turn.
    for (int i = 0; i < 9000; ++i)
        codes << BodyUnit(gtins[i % 3], QStringLiteral("%1").arg(i, 13, 10, QLatin1Char('0')));
    // Takes the odd numbers from 8999 down to 1, adding 4500 repeats. The reverse order keeps a
    // repeat from standing at the same distance from its first copy, so comparing neighbours in
    // table order would not find them.
    for (int i = 8999; i >= 0; i -= 2)
        codes << codes[i];
    const std::vector<CodeGroup> groups = CodeGroups(CodesOf(codes));
    EXPECT_EQ(CodeCount(groups), 9000);
    // 9000 codes dealt to three GTINs make 3000 each; counting the repeats would bring the total
    // to 13500.
    EXPECT_EQ(Lines(GroupRows(groups, kComma)),
              (QStringList{kBodyGtinB + QStringLiteral("|3000,000|"), kBodyGtinA + QStringLiteral("|3000,000|"),
                           gtinC + QStringLiteral("|3000,000|")}));
}

TEST(NewUpdRows, PackageCodesAreRowsOfTheirOwnWhereTheySortEvenInsideARun)
{
    // Package codes come with the leading "00" at 20 characters and without it at 18. As text,
    // "001..." sorts before the unit codes' "01..." and "146..." after them, which fixes the order
    // of the lines expected below.
    const QString sscc1 = QStringLiteral("00146000000000000017"), sscc2 = QStringLiteral("00146000000000000024");
    const QString sscc18 = QStringLiteral("146000000000000031");
    EXPECT_EQ(Lines(GroupRows(CodeGroups(CodesOf({sscc2, BodyUnit(kBodyGtinA, QStringLiteral("a1")), sscc1, sscc18})),
                              kComma)),
              (QStringList{sscc1 + QStringLiteral("|1,000|"), sscc2 + QStringLiteral("|1,000|"),
                           BodyUnit(kBodyGtinA, QStringLiteral("a1")).mid(2, 14) + QStringLiteral("|1,000|"),
                           sscc18 + QStringLiteral("|1,000|")}));
    // A 20-character code that sorts between two unit codes of one GTIN splits their run.
    const QString inside = QStringLiteral("01") + kBodyGtinA + QStringLiteral("21aB");
    // (unit serials are padded with "0": "aA000..." < "aB" < "zz000...")
    ASSERT_EQ(inside.size(), 20);
    // Groups are runs in the sorted codes, not totals per GTIN. The package code ends the first
    // run, so the GTIN gets two lines of 1 instead of one line of 2.
    EXPECT_EQ(Lines(GroupRows(CodeGroups(CodesOf({BodyUnit(kBodyGtinA, QStringLiteral("zz")), inside,
                                                  BodyUnit(kBodyGtinA, QStringLiteral("aA"))})),
                              kComma)),
              (QStringList{kBodyGtinA + QStringLiteral("|1,000|"), inside + QStringLiteral("|1,000|"),
                           kBodyGtinA + QStringLiteral("|1,000|")}));
}

TEST(NewUpdRows, TailWeights)
{
    // The weight is read at a fixed place: separator, "93" with four characters, separator,
    // "3103", then six digits of grams. So "000500" is 500. With six characters after "93" the
    // mark stands two places further on and the tail counts as having no weight, which is 0.
    const struct {
        QString tail;
        qint64 grams;
    } cases[] = {
        {QString(kGsChar) + QStringLiteral("93abcd") + kGsChar + QStringLiteral("3103000500"), 500},
        {QString(kGsChar) + QStringLiteral("93abcd") + kGsChar + QStringLiteral("3103001250") + kGsChar
             + QStringLiteral("17x"),
         1250},
        {QString(kGsChar) + QStringLiteral("93abcd") + kGsChar + QStringLiteral("3103000000"), 0}, // all zeros
        {QString(kGsChar) + QStringLiteral("93abcd") + kGsChar + QStringLiteral("31030a0500"), 0}, // no number
        {QString(kGsChar) + QStringLiteral("933103") + kGsChar + QStringLiteral("3103000500"),
         0}, // first "3103" elsewhere
        {QString(kGsChar) + QStringLiteral("93abcdef") + kGsChar + QStringLiteral("3103000500"), 0},
        {QString(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TailGrams(c.tail), c.grams) << c.tail.toStdString();
}

TEST(NewUpdRows, MilkLineWeighsItsCodesOnceEach)
{
    // These tails carry 500 g and 1250 g.
    const QString w500 = QString(kGsChar) + QStringLiteral("93abcd") + kGsChar + QStringLiteral("3103000500");
    const QString w1250 = QString(kGsChar) + QStringLiteral("93abcd") + kGsChar + QStringLiteral("3103001250");
    const StringTable codes =
        Codes({{BodyUnit(kBodyGtinA, QStringLiteral("m1")), w500},
               {BodyUnit(kBodyGtinA, QStringLiteral("m2")), w1250},
               {BodyUnit(kBodyGtinA, QStringLiteral("m1")), w500}, // the same code again
               {BodyUnit(kBodyGtinB, QStringLiteral("n1")), QString(kGsChar) + QStringLiteral("93abcd")}});
    std::vector<CodeGroup> groups = CodeGroups(codes);
    // Weighing needs the groups already made and the same table they were made from, since the
    // tails are read there. It must come before GroupRows, which turns a group's weight into the
    // line's quantity and unit.
    WeighGroups(codes, groups);
    // 500 + 1250 = 1750 g, written as 1,75 kg; adding the repeated code's tail again would give
    // 2,25. The other GTIN has no weight in its tail, so it keeps its piece count and an empty
    // unit.
    EXPECT_EQ(Lines(GroupRows(groups, kComma)),
              (QStringList{kBodyGtinB + QStringLiteral("|1,000|"), kBodyGtinA + QStringLiteral("|1,75|кг")}));
}

TEST(NewUpdRows, VolumeSortRowsWithoutAQuantityAreDropped)
{
    // One title row, then the data: column 1 is the quantity, column 2 the GTIN, column 3 the
    // name.
    StringTable osu(4, 1);
    const QList<QStringList> rows{{QString(), QStringLiteral("5"), kBodyGtinA, QStringLiteral("Молоко")},
                                  {QString(), QStringLiteral("-2"), kBodyGtinB, QStringLiteral("Кефир")},
                                  {QString(), QStringLiteral(" 0 "), kBodyGtinB, QStringLiteral("Кефир")},
                                  {QString(), QStringLiteral("  "), kBodyGtinB, QStringLiteral("Кефир")},
                                  {QString(), QStringLiteral("12"), kBodyGtinB, QStringLiteral("Творог")}};
    for (const QStringList &r : rows)
        osu.AppendRow(r);
    // A negative, zero or blank quantity drops the row, with spaces ignored in the test. The
    // quantities that stay are taken over as they are written, so "5" does not become "5,000".
    const StringTable grid = VolumeSortRows(osu);
    EXPECT_EQ(Lines(grid), (QStringList{kBodyGtinA + QStringLiteral("|5|"), kBodyGtinB + QStringLiteral("|12|")}));
    EXPECT_EQ(ColumnOf(grid, kName), (QStringList{QStringLiteral("Молоко"), QStringLiteral("Творог")}));
}

TEST(NewUpdRows, ActNamesTakeThePackagesOfTheirNameInTurnOrCountTheUnits)
{
    // Columns 1 code, 5-7 the name parts, 8 the package's goods, 10 its GTIN.
    const QString pack1 = QStringLiteral("00146000000000000017"), pack2 = QStringLiteral("00146000000000000024");
    auto row = [](const QString &code, const QString &a, const QString &b, const QString &c, const QString &goods,
                  const QString &gtin) {
        // The list starts at column 1 of the table, so its ten entries reach column 10 and the
        // table needs 11 columns.
        return QStringList{code, QString(), QString(), QString(), a, b, c, goods, QString(), gtin};
    };
    StringTable codes =
        Codes({row(BodyUnit(kBodyGtinA, QStringLiteral("u1")), QStringLiteral("Платье"), QStringLiteral("синее"),
                   QStringLiteral("0"), QString(), QString()),
               row(pack1, QStringLiteral("Куртка"), QStringLiteral("M"), QString(), QStringLiteral("6"), kBodyGtinB),
               row(BodyUnit(kBodyGtinA, QStringLiteral("u2")), QStringLiteral("Платье"), QStringLiteral("синее"),
                   QString(), QString(), QString()),
               row(pack2, QStringLiteral("Куртка"), QStringLiteral("M"), QString(), QStringLiteral("x"), kBodyGtinB)},
              11);
    // With false, each name gives one line and the lines are sorted by name. The third name part
    // "0" counts as absent, so both unit rows share the name "Платье синее" and are counted
    // together as 2. "Куртка M" takes its first package, which holds 6.
    StringTable grid = ActNameRows(codes, false, kComma);
    EXPECT_EQ(ColumnOf(grid, kName), (QStringList{QStringLiteral("Куртка M"), QStringLiteral("Платье синее")}));
    EXPECT_EQ(Lines(grid),
              (QStringList{kBodyGtinB + QStringLiteral("|6,000|"), kBodyGtinA + QStringLiteral("|2,000|")}));
    // The call also writes the joined name into column 9 of the code table, which is why the table
    // is not const. The second call below works on the table so changed.
    EXPECT_EQ(codes.Cells(9, 0), QStringLiteral("Платье синее"));

    // In table order with repeats, the second "Куртка M" takes the next package.
    grid = ActNameRows(codes, true, kComma);
    // With true, there is one line per table row. Both lines of the units' name show the full
    // count of 2, while the second package has "x" for its goods, which is no number, and so
    // counts 1.
    EXPECT_EQ(Lines(grid),
              (QStringList{kBodyGtinA + QStringLiteral("|2,000|"), kBodyGtinB + QStringLiteral("|6,000|"),
                           kBodyGtinA + QStringLiteral("|2,000|"), kBodyGtinB + QStringLiteral("|1,000|")}));
}

TEST(NewUpdRows, MarketplaceLineIsFreeOfVat)
{
    StringTable grid = GridOfGtins({kBodyGtinA});
    // The quantity is kept; the unit, the zero amounts and the rate are what the call writes.
    FillMarketplaceRow(grid, 1, kComma);
    EXPECT_EQ(
        grid.Rows(1).mid(3, 7),
        (QStringList{QStringLiteral("2,000"), QStringLiteral("шт"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                     QStringLiteral("без НДС"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    // Both the typographic quote and the HTML entity become the plain quote character.
    EXPECT_EQ(PlainQuotes(QStringLiteral("Сок \u201DЯ\u201D &quot;1&quot;")), QStringLiteral("Сок \"Я\" \"1\""));
}

TEST(NewUpdRows, CardSettingsGivePriceRateAndForOzonItsIdsThenTheOzonFileWins)
{
    // The second GTIN has only an id here, without name, price or rate, so its line shows what is
    // used when a card is silent.
    IniFile cards({kBodyGtinA + QStringLiteral("|name|Молоко"), kBodyGtinA + QStringLiteral("|price|12.5"),
                   kBodyGtinA + QStringLiteral("|sno|10%"), kBodyGtinA + QStringLiteral("|OzonId|111"),
                   kBodyGtinA + QStringLiteral("|OzonArt|A-1"), kBodyGtinB + QStringLiteral("|OzonId|222")});
    StringTable grid = GridOfGtins({kBodyGtinA, kBodyGtinB});
    grid.SetCells(kName, 2, QStringLiteral("Кефир"));
    // The rate passed in is only the fallback: the first line takes 10% from its card, the second
    // gets 5%. The flag asks for the id columns to be filled.
    FillFromCardIni(grid, cards.Ini(), QStringLiteral("5%"), true, kComma);
    // The price keeps its own decimals and only changes its separator, 12.5 to 12,5. The cost is 2
    // x 12,5 = 25,00; the amount starts equal to it and the VAT cell stays empty.
    EXPECT_EQ(grid.Rows(1).mid(2, 11),
              (QStringList{QStringLiteral("Молоко"), QStringLiteral("2,000"), QStringLiteral("шт"),
                           QStringLiteral("12,5"), QStringLiteral("25,00"), QStringLiteral("10%"), QString(),
                           QStringLiteral("25,00"), QString(), QStringLiteral("111"), QStringLiteral("A-1")}));
    // The name already in the grid survives, as the card gives none. A missing price becomes 0,00
    // and so do the cost and the amount.
    EXPECT_EQ(grid.Rows(2).mid(2, 11),
              (QStringList{QStringLiteral("Кефир"), QStringLiteral("2,000"), QStringLiteral("шт"),
                           QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("5%"), QString(),
                           QStringLiteral("0,00"), QString(), QStringLiteral("222"), QString()}));

    IniFile ozon({kBodyGtinB + QStringLiteral("|OzonId|999"), kBodyGtinB + QStringLiteral("|OzonArt|")});
    // Must run after the cards are read, because it overwrites what they gave. The file's 999
    // replaces 222, while the first GTIN is not in this file and keeps its 111.
    FillOzonIds(grid, ozon.Ini());
    EXPECT_EQ(ColumnOf(grid, kOzonId), (QStringList{QStringLiteral("111"), QStringLiteral("999")}));
    EXPECT_EQ(ColumnOf(grid, kProductCode), (QStringList{QStringLiteral("A-1"), QString()}));

    // Not for OZON: the id columns stay as they were; a weighed line stays in kilograms.
    StringTable plain = GridOfGtins({kBodyGtinA});
    plain.SetCells(kQuantity, 1, QStringLiteral("1,75"));
    plain.SetCells(kUnit, 1, QStringLiteral("кг"));
    FillFromCardIni(plain, cards.Ini(), QStringLiteral("без НДС"), false, kComma);
    EXPECT_EQ(plain.Cells(kOzonId, 1), QString());
    EXPECT_EQ(plain.Cells(kUnit, 1), QStringLiteral("кг"));
    // 1,75 x 12,5 = 21,875, rounded up to 21,88. The weight has to be in the quantity before the
    // cards are applied, as the cost is worked out there.
    EXPECT_EQ(plain.Cells(kCost, 1), QStringLiteral("21,88"));
}

TEST(NewUpdRows, GtinListNames)
{
    // The name is the third field. Quotes around a field protect a ";" inside it and a doubled
    // quote stands for one, while a line too short to have a third field gives an empty name.
    const struct {
        QString line;
        QString name;
    } cases[] = {
        {QStringLiteral("1;04600000000028;Молоко 3,2%;шт"), QStringLiteral("Молоко 3,2%")},
        {QStringLiteral("2;04600000000028;\"Сок \"\"Добрый\"\"; 1 л\";x"), QStringLiteral("Сок \"Добрый\"; 1 л")},
        {QStringLiteral("3;04600000000028;Сок &quot;Я&quot; \u201D1\u201D"), QStringLiteral("Сок \"Я\" \"1\"")},
        {QStringLiteral("4;04600000000028"), QString()},
    };
    // The line is prepared before it is split, and the result is what both GtinListName and
    // FillNamesFromGtinList work on.
    const auto split = [](const QString &line) { return SplitDelimitedRow(GtinListLineToSplit(line)); };
    for (const auto &c : cases)
        EXPECT_EQ(GtinListName(split(c.line)), c.name) << c.line.toStdString();

    StringTable grid = GridOfGtins({kBodyGtinA, kBodyGtinB, QStringLiteral("04600000000035")});
    // A name set beforehand must not be replaced, although the list has "Кефир" for this GTIN.
    grid.SetCells(kName, 2, QStringLiteral("Своё"));
    QList<QStringList> lines;
    for (const QString &line : {QStringLiteral("№;GTIN;Наименование"), QStringLiteral("1;04600000000011;Кефир"),
                                QStringLiteral("2;04600000000028;Молоко"), QStringLiteral("3;04600000000028;Другое")})
        lines << split(line);
    FillNamesFromGtinList(grid, lines);
    // The first list line of a GTIN wins, so "Молоко" and not "Другое". The third GTIN is not in
    // the list and its name stays empty; the list's title line matches no row.
    EXPECT_EQ(ColumnOf(grid, kName), (QStringList{QStringLiteral("Молоко"), QStringLiteral("Своё"), QString()}));
}

TEST(NewUpdRows, CodeInformationBodiesCarryAtMostAThousandCodesAsJson)
{
    QStringList codes;
    for (int i = 0; i < 2001; ++i)
        codes << BodyUnit(kBodyGtinA, QString::number(i));
    // A quote and a backslash in the serial must be escaped in the body, or the JSON would break
    // or come back as a different code.
    codes[5] = QStringLiteral("01") + kBodyGtinA + QStringLiteral("21a\"b\\c");
    const std::vector<QByteArray> bodies = CisInfoBodies(codes);
    // 2001 codes give two full bodies and a third with the one left over. Asserted, since the
    // sizes and codes below depend on it.
    ASSERT_EQ(bodies.size(), 3u);
    QStringList back;
    std::vector<size_t> sizes;
    for (const QByteArray &body : bodies) {
        // parse throws on malformed text, so a body with a broken escape fails the test here.
        const nlohmann::json array = nlohmann::json::parse(body.toStdString());
        sizes.push_back(array.size());
        for (const auto &code : array)
            back << QString::fromStdString(code.get<std::string>());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{1000, 1000, 1}));
    // The codes joined from all bodies must equal the list in content and order: nothing is lost
    // or doubled where one body ends and the next begins.
    EXPECT_EQ(back, codes);
    // No codes means no bodies at all, rather than one with an empty array.
    EXPECT_TRUE(CisInfoBodies({}).empty());
}

TEST(NewUpdRows, CodeInformationNamesTheFirstRowOfItsGtin)
{
    // The first GTIN stands in two rows, to show that only the earlier one is named.
    StringTable grid = GridOfGtins({kBodyGtinA, kBodyGtinB, kBodyGtinA});
    const QString reply =
        QStringLiteral("[{\"cisInfo\":{\"gtin\":\"%1\",\"productName\":\"Молоко\"}},{\"errorMessage\":\"x\"},"
                       "{\"cisInfo\":{\"gtin\":\"04600000000099\",\"productName\":\"Чужое\"}}]")
            .arg(kBodyGtinA);
    // The result is the number of rows named. The entry with an error and the one for a GTIN
    // outside the grid are passed over without stopping the reading.
    EXPECT_EQ(FillNamesFromCisReply(grid, reply), 1);
    EXPECT_EQ(ColumnOf(grid, kName), (QStringList{QStringLiteral("Молоко"), QString(), QString()}));
    // An object in place of the array, text that is not JSON and an empty reply name nothing and
    // throw nothing.
    for (const QString &other : {QStringLiteral("{\"results\":[]}"), QStringLiteral("not json"), QString()})
        EXPECT_EQ(FillNamesFromCisReply(grid, other), 0);
}

TEST(NewUpdRows, CatalogueNameIsTheLastGoodNameOfTheResult)
{
    // A later entry without "good_name" does not clear the name found before it. A "result" that
    // is empty, missing or an object, or a reply that is not JSON, gives an empty name.
    const struct {
        QString reply;
        QString name;
    } cases[] = {
        {QStringLiteral("{\"result\":[{\"good_name\":\"Первое\"},{\"good_name\":\"Второе\"}]}"),
         QStringLiteral("Второе")},
        {QStringLiteral("{\"result\":[{\"good_name\":\"Одно\"},{\"good_id\":1}]}"), QStringLiteral("Одно")},
        {QStringLiteral("{}"), QString()},
        {QStringLiteral("{\"result\":[]}"), QString()},
        {QStringLiteral("{\"result\":{\"errors\":[]}}"), QString()},
        {QStringLiteral("<html>"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CatalogueGoodName(c.reply), c.name) << c.reply.toStdString();
}

TEST(NewUpdRows, FinishedRowsAreNumberedWithPlainQuotes)
{
    StringTable grid = GridOfGtins({kBodyGtinA, kBodyGtinB});
    grid.SetCells(kName, 2, QStringLiteral("\u201DЛето\u201D"));
    // Numbers the data rows from 1 and turns the names' quotes into plain ones in the same pass
    // over the finished grid.
    FinishRows(grid);
    EXPECT_EQ(ColumnOf(grid, kNo), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(grid.Cells(kName, 2), QStringLiteral("\"Лето\""));
    // Two different numbers count as this marketplace, so a comparison with a single one is not
    // enough.
    EXPECT_TRUE(IsWildberriesInn(QStringLiteral("9714053621")));
    EXPECT_TRUE(IsWildberriesInn(QStringLiteral("7721546864")));
    EXPECT_FALSE(IsWildberriesInn(upd::kOzonInn));
}
