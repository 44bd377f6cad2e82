// The local GTIN cards without the window: values through the settings file, the list
// read into the grid, the keys a save writes, the sort and the import's matching.
#include "catalogue/core/gtin_card_file.h"
#include "platform/cp1251.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "support/program_test.h"
#include "support/test_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Latin-1 is enough because the file names used by these tests are plain ASCII.
QString CardTestFile(const char *name)
{
    return ProgramFile(QString::fromLatin1(name));
}

// A fatal assertion ends just this helper, not the test that called it, and needs a function
// returning void. The file is opened without text mode, so CR, LF and CR LF reach it as the test
// wrote them.
void WriteCp1251Bytes(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ToCp1251(text));
}

using GtinCardFileTest = ProgramTest;

// What the settings file would lose comes back whole.
TEST_F(GtinCardFileTest, ValuesSurviveTheSettingsFile)
{
    const QString file = CardTestFile("cards.ini");
    // Each value holds something that line-based key=value text can lose or misread. The entity
    // case checks that escaping is unambiguous: a typed "&#38;" has to return as those five
    // characters, not as the "&" it would stand for.
    const struct {
        const char *what;
        QString value;
    } cases[] = {
        {"quotes around", U("\"Ромашка\"")},
        {"single quotes around", U("'Ромашка'")},
        {"quote inside", U("ООО \"Ромашка\" и Ко")},
        {"tab inside", U("a\tb")},
        {"tab and blanks at the ends", U("\t  край  \t")},
        {"bare LF", U("первая\nвторая")},
        {"CR LF", U("первая\r\nвторая")},
        {"lone CR", U("a\rb")},
        {"outside cp1251", U("Zürich 東京 € ✓")},
        {"outside the basic plane", U("торт 🍰")},
        {"an entity of its own", U("&#38; and &#x41; and &amp; and &#")},
        {"a section-looking value", U("[Hosts]")},
        {"equals and semicolon", U("a=b;c")},
        {"backslashes", U("C:\\Рисунки\\a.png")},
        {"empty", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Writing and reading use separate objects, so the value compared has come through the
        // file and not from what the writer still held.
        TIniFile(file).WriteString(QStringLiteral("04600000000012"), QStringLiteral("nameprint"),
                                   nk::CardValueToIni(c.value));
        const QString read = TIniFile(file).ReadString(QStringLiteral("04600000000012"), QStringLiteral("nameprint"),
                                                       QStringLiteral("<none>"));
        EXPECT_EQ(nk::CardValueFromIni(read), c.value);
    }
    // Plain values stay as they are for the other readers of the file.
    EXPECT_EQ(nk::CardValueToIni(U("Куртка мужская 48")), U("Куртка мужская 48"));
}

TEST(GtinCardPrice, EitherDecimalMarkIsRead)
{
    // Comma and point are both read as the decimal mark; the separator passed in decides just how
    // the result is written. "12,346" with a point gives "12.35", rounded to two places. Text that
    // is no number, such as "1,2,3" with two marks, gives an empty string, not a zero price.
    const struct {
        const char *typed;
        QChar separator;
        const char *price;
    } cases[] = {
        {"12,5", QLatin1Char(','), "12,50"}, {"12.5", QLatin1Char(','), "12,50"},
        {"12.5", QLatin1Char('.'), "12.50"}, {"12,346", QLatin1Char('.'), "12.35"},
        {" 7 ", QLatin1Char(','), "7,00"},   {"abc", QLatin1Char(','), ""},
        {"", QLatin1Char(','), ""},          {"1,2,3", QLatin1Char(','), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::TwoDecimalPrice(U(c.typed), c.separator), U(c.price)) << c.typed;
}

TEST(GtinCardPrice, DescriptionIsOneLine)
{
    // CR LF counts as one break and becomes one blank, not two; the break and blanks at the ends
    // are trimmed away.
    EXPECT_EQ(nk::OneLineDescription(U("  a\r\nb\nc\r ")), U("a b c"));
}

// The columns and their titles, 31 to 57.
TEST(GtinCardColumns, KeysHoldColumns31To57WithTheirTitles)
{
    // The position in this list gives the column: title i belongs to column 31 + i. "Цена" is at
    // index 10 and so in column 41, and the last, index 26, is in column 57.
    const char *titles[] = {"Наименование для печати",
                            "Товарный знак",
                            "Страна",
                            "Производитель",
                            "ИНН",
                            "Адрес",
                            "Телефон",
                            "E-Mail",
                            "Сайт",
                            "EAN13",
                            "Цена",
                            "Ставка НДС",
                            "ОЗОН артикул",
                            "ОЗОН ID",
                            "В упаковке",
                            "Имя Р1",
                            "Знач Р1",
                            "Имя Р2",
                            "Знач Р2",
                            "Имя Р3",
                            "Знач Р3",
                            "Имя Р4",
                            "Знач Р4",
                            "Имя Р5",
                            "Знач Р5",
                            "Описание",
                            "Рисунок"};
    const QList<nk::GtinCardKey> &keys = nk::GtinCardKeys();
    // Has to stop the test on a mismatch, because the loop below indexes the titles by the number
    // of keys.
    ASSERT_EQ(keys.size(), int(std::size(titles)));
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(QString::fromUtf16(keys[i].title), U(titles[i])) << i;
    EXPECT_EQ(nk::GtinCardColumn(QStringLiteral("nameprint")), 31);
    EXPECT_EQ(nk::GtinCardColumn(QStringLiteral("OzonArt")), 43);
    EXPECT_EQ(nk::GtinCardColumn(QStringLiteral("ozonid")), 44);
    EXPECT_EQ(nk::GtinCardColumn(QStringLiteral("picture")), 57);
    // "name" begins "nameprint" but is no key itself: keys match whole, and an unknown one gives
    // -1.
    EXPECT_EQ(nk::GtinCardColumn(QStringLiteral("name")), -1);
}

TEST_F(GtinCardFileTest, ListLinesFillTheGridAndACutLastLineReadsTheRest)
{
    const QString list = CardTestFile("list.txt");
    // The first data line holds the entity in both letter cases, the second a semicolon inside
    // quotes. The third breaks off inside a quoted field, without a closing quote or a line end,
    // and still has to give its text.
    WriteCp1251Bytes(list, U("№;GTIN;Наименование;Бренд;Страна;Модель\r\n"
                             "1;04600000000012;\"Куртка &quot;Зима&QUOT;\";\"Бренд &quot;Б&quot;\";Россия;М1\r\n"
                             "2;04600000000029;\"Брюки; синие\";Б2;Китай;М2\r\n"
                             "3;04600000000036;\"Плащ, недописан"));
    StringTable grid;
    ASSERT_TRUE(nk::ReadGtinCardGrid(list, false, grid));
    // Three lines and the header. Asserted, because the cells are read by row number from here on.
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColCount(), nk::kGtinCardGridColumns);
    EXPECT_EQ(grid.Cells(2, 0), U("Наименование"));
    EXPECT_EQ(grid.Cells(2, 1), U("Куртка \"Зима\""));
    EXPECT_EQ(grid.Cells(3, 1), U("Бренд \"Б\""));
    EXPECT_EQ(grid.Cells(2, 2), U("Брюки; синие"));
    EXPECT_EQ(grid.Cells(4, 2), U("Китай"));
    EXPECT_EQ(grid.Cells(1, 3), U("04600000000036"));
    EXPECT_EQ(grid.Cells(2, 3), U("Плащ, недописан"));

    StringTable none;
    EXPECT_FALSE(nk::ReadGtinCardGrid(CardTestFile("missing.txt"), false, none));
}

// A list of megabytes is read a piece at a time: a CR LF split between two pieces is one
// line end, a line longer than a piece comes whole, bare LF and lone CR end lines as well,
// and the last line needs no end.
TEST_F(GtinCardFileTest, LinesOfALargeListAcrossItsPieces)
{
    const QString list = CardTestFile("list.txt");
    const QByteArray header = ToCp1251(U("№;GTIN;Наименование\r\n"));
    const auto line = [](int n, const QByteArray &name, const QByteArray &end) {
        return QByteArray::number(n) + ";0460000000" + QByteArray::number(1000 + n) + ";" + name + end;
    };
    const QByteArray name = ToCp1251(U("Куртка ёЁ"));
    QByteArray bytes = header;
    // Line 1's CR is the first megabyte's last byte, its LF the next one's first.
    const qsizetype pad = (qsizetype(1) << 20) + 1 - bytes.size() - line(1, name, "\r\n").size();
    bytes += line(1, name + QByteArray(pad, 'x'), "\r\n");
    // Guards the arithmetic above: if the header or the line helper changes, the split pair would
    // silently move off the boundary.
    EXPECT_EQ(bytes.at((qsizetype(1) << 20) - 1), '\r');
    const QByteArray ends[] = {"\r\n", "\n", "\r"};
    int n = 2;
    // The three line ends take turns, and n % 97 varies the length so that line ends fall at
    // shifting offsets. A lone CR is followed by the digit that begins the next line, so it cannot
    // pass for half of a CR LF.
    for (; n < 20000; ++n)
        bytes += line(n, name + QByteArray(n % 97, 'y'), ends[n % 3]);
    // Three megabytes in one field, more than a whole piece.
    const QByteArray longName = name + QByteArray(3 << 20, 'z');
    // The increment matters: the long line is 20000 and the one without an end is 20001, which is
    // why n - 1 and n are used for them below.
    bytes += line(n++, longName, "\r\n");
    bytes += line(n, name, ""); // no line end
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    StringTable grid;
    ASSERT_TRUE(nk::ReadGtinCardGrid(list, false, grid));
    ASSERT_EQ(grid.RowCount(), n + 1);
    EXPECT_EQ(grid.Cells(2, 0), U("Наименование"));
    for (int r = 1; r <= n; ++r) {
        // Asserted, not expected: one line lost or split would shift the rows after it and report
        // thousands of failures.
        ASSERT_EQ(grid.Cells(0, r), QString::number(r)) << r;
        ASSERT_EQ(grid.Cells(1, r), QStringLiteral("0460000000%1").arg(1000 + r)) << r;
        ASSERT_TRUE(grid.Cells(2, r).startsWith(U("Куртка ёЁ"))) << r;
    }
    // "Куртка ёЁ" has 9 characters and takes as many bytes in cp1251, so padding counted in bytes
    // can be added to a length in characters.
    EXPECT_EQ(grid.Cells(2, 1).size(), 9 + pad);
    EXPECT_EQ(grid.Cells(2, n - 1), FromCp1251(longName));
    EXPECT_EQ(grid.Cells(2, n), U("Куртка ёЁ"));
}

TEST_F(GtinCardFileTest, QuotEntitiesOnlyInTheNameColumns)
{
    const QString list = CardTestFile("list.txt");
    // The list writer quotes a field holding "&quot;", whose ";" would split it.
    QStringList fields = {QStringLiteral("1"), QStringLiteral("04600000000012")};
    // Fifteen letters, a to o, fill columns 2 to 16, so each column after the GTIN holds an entity
    // of its own.
    for (char c = 'a'; c <= 'o'; ++c)
        fields << QStringLiteral("\"&quot;%1\"").arg(QLatin1Char(c));
    WriteCp1251Bytes(list, U("h\r\n") + fields.join(QLatin1Char(';')) + U("\r\n"));
    for (const bool vet : {false, true}) {
        StringTable grid;
        ASSERT_TRUE(nk::ReadGtinCardGrid(list, vet, grid));
        for (int c = 2; c <= 16; ++c) {
            // Columns 2 to 5 and 9 are decoded in both modes, 13 to 16 just with the flag set.
            // Elsewhere the cell still begins with "&", so a first character of '"' shows that the
            // entity was replaced.
            const bool replaced = c == 2 || c == 3 || c == 4 || c == 5 || c == 9 || (vet && c >= 13);
            EXPECT_EQ(grid.Cells(c, 1).startsWith(QLatin1Char('"')), replaced) << "column " << c << " vet " << vet;
        }
    }
}

TEST_F(GtinCardFileTest, CardsJoinTheirRows)
{
    const QString list = CardTestFile("list.txt");
    const QString cards = CardTestFile("list.ini");
    WriteCp1251Bytes(list, U("h\r\n1;04600000000012;A\r\n2;04600000000029;B\r\n"));
    // "name" is not among the card keys, so its value must not reach any card column; the loop at
    // the end would show it. The "&#10;" has to be decoded on the way in.
    WriteCp1251Bytes(cards, U("[04600000000029]\r\nprice=12,50\r\nOzonArt=art&#10;2\r\nname=Кефир\r\n"));
    StringTable grid;
    ASSERT_TRUE(nk::ReadGtinCardGrid(list, false, grid));
    nk::JoinGtinCards(cards, grid);
    EXPECT_EQ(grid.Cells(41, 2), U("12,50"));
    EXPECT_EQ(grid.Cells(43, 2), U("art\n2"));
    // The first GTIN has no section in the cards file, so its row keeps empty card cells.
    EXPECT_EQ(grid.Cells(41, 1), QString());
    for (int c = nk::kGtinCardFirstColumn; c < nk::kGtinCardGridColumns; ++c) {
        if (c != 41 && c != 43) {
            EXPECT_EQ(grid.Cells(c, 2), QString()) << c;
        }
    }
}

// The keys a save writes or removes, by what was typed.
TEST(GtinCardWrites, KeysFollowWhatWasTyped)
{
    // Tells three outcomes apart: the key is written, removed, or not mentioned at all. The last
    // leaves whatever the file already holds, which is not the same as removing it.
    const auto writeOf = [](const QList<nk::CardKeyWrite> &writes, const char *key) {
        for (const nk::CardKeyWrite &w : writes)
            if (w.key == QLatin1String(key))
                return w.remove ? QStringLiteral("<removed>") : w.value;
        return QStringLiteral("<untouched>");
    };
    const QString zero = QStringLiteral("0,00");
    nk::GtinCardInput base;
    base.catalogueName = U("Куртка");
    base.catalogueBrand = U("Бренд");
    // A print name or brand equal to the catalogue's, blanks aside, is removed, not stored as a
    // copy. When it differs, the name is stored trimmed but the brand with its blanks. A zero
    // price also takes away the rate typed beside it and the old pNDC key; with a real price pNDC
    // is not touched.
    const struct {
        const char *what;
        QHash<QString, QString> typed;
        const char *key;
        const char *expected;
    } cases[] = {
        {"print name equal to the catalogue's", {{"nameprint", U(" Куртка ")}}, "nameprint", "<removed>"},
        {"print name of its own", {{"nameprint", U(" Куртка 2 ")}}, "nameprint", "Куртка 2"},
        {"brand equal to the catalogue's", {{"brandprint", U("Бренд ")}}, "brandprint", "<removed>"},
        {"brand kept as typed", {{"brandprint", U(" Мой бренд ")}}, "brandprint", " Мой бренд "},
        {"country emptied", {{"country", U("  ")}}, "country", "<removed>"},
        {"country trimmed", {{"country", U(" Россия ")}}, "country", "Россия"},
        {"price at zero", {{"price", zero}, {"sno", U("10%")}}, "price", "<removed>"},
        {"rate with a zero price", {{"price", zero}, {"sno", U("10%")}}, "sno", "<removed>"},
        {"old VAT key with a zero price", {{"price", zero}}, "pNDC", "<removed>"},
        {"price", {{"price", U("12,50")}, {"sno", U("10%")}}, "price", "12,50"},
        {"rate with a price", {{"price", U("12,50")}, {"sno", U("10%")}}, "sno", "10%"},
        {"old VAT key with a price", {{"price", U("12,50")}}, "pNDC", "<untouched>"},
        {"description", {{"deskription", U("a\r\nb")}}, "deskription", "a b"},
        {"Ozon article", {{"OzonArt", U(" A-1 ")}}, "OzonArt", "A-1"},
        {"fifth free value", {{"dp5Value", U("x")}}, "dp5Value", "x"},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, so what one case typed does not carry over into the next.
        nk::GtinCardInput input = base;
        input.typed = c.typed;
        EXPECT_EQ(writeOf(nk::GtinCardWrites(input, zero), c.key), U(c.expected)) << c.what;
    }
}

TEST_F(GtinCardFileTest, ACardIsWrittenWholeOrNotAtAll)
{
    const QString cards = CardTestFile("cards.ini");
    WriteCp1251Bytes(cards, U("[04600000000012]\r\ncountry=Китай\r\nprice=1,00\r\n"));
    // One write of each kind: a key changed, a key removed and a key added, the added one with a
    // line break that needs escaping.
    const QList<nk::CardKeyWrite> writes = {{QStringLiteral("country"), U("Россия")},
                                            {QStringLiteral("price"), QString(), true},
                                            {QStringLiteral("nameprint"), U("Куртка\nдлинная")}};
    ASSERT_TRUE(nk::WriteGtinCard(cards, QStringLiteral("04600000000012"), writes));
    // Opened after the write, so it reads what the file now holds.
    TIniFile ini(cards);
    EXPECT_EQ(ini.ReadString(QStringLiteral("04600000000012"), QStringLiteral("country"), QString()), U("Россия"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("04600000000012"), QStringLiteral("price")));
    EXPECT_EQ(nk::CardValueFromIni(ini.ReadString(QStringLiteral("04600000000012"), QStringLiteral("nameprint"), {})),
              U("Куртка\nдлинная"));

    // A key the file refuses (a line break in its name) leaves every key as it was.
    const QByteArray before = ReadAll(cards);
    // The good key comes first on purpose: if keys were written one by one, the country would
    // already have changed when the second is refused, and the byte comparison would show it.
    const QList<nk::CardKeyWrite> refused = {{QStringLiteral("country"), U("Китай")},
                                             {QStringLiteral("bad\nkey"), U("x")}};
    EXPECT_FALSE(nk::WriteGtinCard(cards, QStringLiteral("04600000000012"), refused));
    EXPECT_EQ(ReadAll(cards), before);
    // No copy is left beside it.
    EXPECT_EQ(QDir(QFileInfo(cards).absolutePath()).entryList({QStringLiteral("cards.ini.*")}, QDir::Files),
              QStringList());
}

// The numbers stand as 1, 2, 10, 9, in neither numeric nor text order. Restoring must therefore
// sort by number: keeping the fixture's order would leave 10 before 9, and comparing as text would
// put 10 before 2.
StringTable SortFixture()
{
    StringTable grid(nk::kGtinCardGridColumns, 5);
    grid.SetRows(0, {U("№"), U("GTIN"), U("Наименование")});
    grid.SetRows(1, {U("1"), U("04600000000012"), U("Брюки")});
    grid.SetRows(2, {U("2"), U("04600000000029"), U("Але")});
    grid.SetRows(3, {U("10"), U("04600000000036"), U("Ал")});
    grid.SetRows(4, {U("9"), U("04600000000043"), U("ёлка")});
    return grid;
}

// Begins with row 0, so the result also shows that the header stayed on top.
QString NumbersInOrder(const StringTable &grid)
{
    QStringList numbers;
    for (int r = 0; r < grid.RowCount(); ++r)
        numbers << grid.Cells(0, r);
    return numbers.join(QLatin1Char(' '));
}

TEST(GtinCardSort, ModesAscendDescendAndRestore)
{
    // Mode 1 ascends, mode 2 descends and mode 0 goes back to the order of the numbers, whatever
    // column is given. Sorting column 0 compares values and not text, so 9 comes before 10.
    const struct {
        int col;
        int mode;
        const char *order;
    } cases[] = {
        // "Ал" before "Але" (the "@" after "Ал" sorts below "е"); "ё" (0xB8) before "А" (0xC0).
        {2, 1, "№ 9 10 2 1"},
        {2, 2, "№ 1 2 10 9"},
        {2, 0, "№ 1 2 9 10"},
        {0, 1, "№ 1 2 9 10"},
    };
    for (const auto &c : cases) {
        // A new fixture for each case, so no mode starts from the order the previous one left.
        StringTable grid = SortFixture();
        nk::SortGtinCardRows(grid, c.col, c.mode);
        EXPECT_EQ(NumbersInOrder(grid), U(c.order)) << c.col << " " << c.mode;
        EXPECT_EQ(grid.Cells(1, 0), U("GTIN"));
    }
}

TEST(GtinCardImport, TheFirstLineHoldingTheGtinGivesItsValue)
{
    // The second and third lines both hold the last 13 digits of the first GTIN asked for; the
    // earlier one wins. Its value is what follows the first semicolon, so "7;8" comes back whole.
    const QStringList lines = {U("4600000000029;1,5"), U("04600000000012;7;8"), U("4600000000012;9"), U("nothing")};
    EXPECT_EQ(nk::ImportValueOf(lines, U("04600000000012")), U("7;8"));
    // 14 characters match by their last 13.
    EXPECT_EQ(nk::ImportValueOf(lines, U("04600000000029")), U("1,5"));
    // 13 characters are looked for as they are.
    EXPECT_EQ(nk::ImportValueOf(lines, U("4600000000029")), U("1,5"));
    // Not found is a null string. An empty GTIN gives the same, although an empty text could be
    // said to occur in each line.
    EXPECT_TRUE(nk::ImportValueOf(lines, U("04600000000036")).isNull());
    EXPECT_TRUE(nk::ImportValueOf(lines, QString()).isNull());
}

} // namespace

#include "catalogue/core/gtin_card_rows.h"

namespace {

// Column 1 of every line is taken in the one pass over the list; a row read later splits
// the whole line. Both must agree however the line writes its first two fields.
TEST_F(GtinCardFileTest, LazyRowsGiveTheGtinTheLineSplitGives)
{
    const QString list = CardTestFile("list.txt");
    WriteCp1251Bytes(list, U("№;GTIN;Наименование\r\n"
                             "1;04600000000012;Куртка\r\n"
                             "2;\"04600000000029\";\"Брюки &quot;Б&quot;\"\r\n"
                             "\"3;три\";04600000000036;Плащ\r\n"
                             "4; \t04600000000043  ;Шарф\n"
                             "5;\"0460\"\"5\";Шапка\r"
                             "\r\n"
                             "только одно поле\r\n"
                             "8;Ё4600000000081;Ёж"));
    nk::GtinCardRows rows;
    ASSERT_TRUE(rows.Open(list, false));
    ASSERT_EQ(rows.RowCount(), 9);
    // Blanks are trimmed and the doubled quote becomes one. The empty line and the line with a
    // single field have an empty GTIN, and they still keep their row numbers.
    const QStringList gtins = {U("GTIN"),           U("04600000000012"), U("04600000000029"),
                               U("04600000000036"), U("04600000000043"), U("0460\"5"),
                               QString(),           QString(),           U("Ё4600000000081")};
    for (int r = 0; r < rows.RowCount(); ++r) {
        EXPECT_EQ(rows.Gtin(r), gtins[r]) << r;
        EXPECT_EQ(rows.Cell(1, r), gtins[r]) << r;
    }
    EXPECT_EQ(rows.Cell(2, 2), U("Брюки \"Б\""));
    EXPECT_EQ(rows.Cell(0, 3), U("3;три"));
    EXPECT_EQ(rows.Cell(0, 7), U("только одно поле"));
    EXPECT_EQ(rows.Cell(2, 8), U("Ёж"));
    // The search minds letter case, unlike the joining of cards, where "Ё46" finds the section
    // "ё46".
    EXPECT_EQ(rows.FindGtin(U("ё4600000000081"), true), -1);
    EXPECT_EQ(rows.FindGtin(U("Ё4600000000081"), true), 8);

    // A failed Open drops the nine rows read before and leaves just the header row. An empty file
    // counts as a failure too.
    EXPECT_FALSE(rows.Open(CardTestFile("missing.txt"), false));
    EXPECT_EQ(rows.RowCount(), 1);
    WriteCp1251Bytes(list, QString());
    EXPECT_FALSE(rows.Open(list, false));
    EXPECT_EQ(rows.RowCount(), 1);
}

// Both places of %1 take the same number, so line i holds i, a GTIN of 4600000000000 + i padded to
// 14 digits, and the name "Товар i". A cell thus tells which line it came from.
QString LazyListLine(int i)
{
    return QStringLiteral("%1;%2;Товар %1").arg(i).arg(QString::number(4600000000000LL + i).rightJustified(14, u'0'));
}

// A search never finds a text that only runs across two neighbouring GTINs, nor a GTIN's
// start or end where the whole GTIN is asked for; a changed row is searched as changed.
TEST_F(GtinCardFileTest, FindGtinStaysWithinOneGtin)
{
    const QString list = CardTestFile("find.txt");
    // Row 2 has an empty GTIN, so "1234" and "5678" would touch if the GTINs were simply joined,
    // and "12345678" holds "45" and "345" where no single GTIN does.
    WriteCp1251Bytes(list, U("№;GTIN\n1;1234\n2;\n3;5678\n4;345\n5;4534\n6;78\n7;1234\n"));
    nk::GtinCardRows rows;
    ASSERT_TRUE(rows.Open(list, false));
    // The start row is included in the search: "1234" from row 2 is found in row 7, and from row 8
    // it is not found any more.
    const struct {
        const char *text;
        bool whole;
        int from;
        int row;
    } cases[] = {
        {"45", false, 1, 4},   // not across "1234" and "5678" but in "345"
        {"345", true, 1, 4},   // across "1234" and "5678" first
        {"34", true, 1, -1},   // a start and an end, never a whole GTIN
        {"8", false, 1, 3},    // the last character of a GTIN
        {"781", false, 1, -1}, // across "78" and "1234" only
        {"1234", true, 2, 7},  // from a later row
        {"1234", true, 8, -1}, // past the last
        {"GTIN", false, 0, 0}, // the header row when asked from it
        {"12345", false, 1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows.FindGtin(QString::fromUtf8(c.text), c.whole, c.from), c.row) << c.text << " from " << c.from;
    rows.SetCell(1, 1, U("9999"));
    EXPECT_EQ(rows.FindGtin(U("1234"), true), 7);
    EXPECT_EQ(rows.FindGtin(U("9999"), true), 1);
    // Row 3 now comes before row 4, whose "345" was the first match for "45" above; the search has
    // to see the new text, not the file's.
    rows.SetCell(1, 3, U("0045"));
    EXPECT_EQ(rows.FindGtin(U("45"), false), 3);
}

// Rows changed, added and deleted keep their texts while the rows around them are read
// from the file and dropped again.
TEST_F(GtinCardFileTest, LazyRowsKeepWhatWasChanged)
{
    const QString list = CardTestFile("list.txt");
    const int lines = 2000;
    QStringList text{U("№;GTIN;Наименование")};
    for (int i = 1; i <= lines; ++i)
        text << LazyListLine(i);
    WriteCp1251Bytes(list, text.join(U("\n")));
    const QString cards = CardTestFile("list.ini");
    WriteCp1251Bytes(cards, U("[04600000001500]\r\nOzonArt=A-1500\r\n"));
    nk::GtinCardRows rows;
    ASSERT_TRUE(rows.Open(list, false));
    rows.JoinCards(cards);
    ASSERT_EQ(rows.RowCount(), lines + 1);
    // A row read, then changed: the change is what it reads from then on.
    EXPECT_EQ(rows.Cell(43, 1000), QString());
    rows.SetCell(43, 1000, U("A-1000"));
    EXPECT_EQ(rows.Cell(43, 1000), U("A-1000"));
    // The new row comes after the last one, at index 2001; its number is kept for the search and
    // the deletion below.
    const int added = rows.AppendRow();
    rows.SetCell(1, added, U("04699999999999"));
    // Reads 2002 rows between the change and the checks that follow, so a change kept only with a
    // recently read row would be lost by then.
    for (int r = 0; r < rows.RowCount(); ++r)
        ASSERT_FALSE(rows.Row(r).isEmpty()) << r;
    EXPECT_EQ(rows.Cell(43, 1000), U("A-1000"));
    EXPECT_EQ(rows.Cell(2, 1000), U("Товар 1000"));
    EXPECT_EQ(rows.Cell(43, 1500), U("A-1500"));
    EXPECT_EQ(rows.Cell(43, 1501), QString());
    EXPECT_EQ(rows.FindGtin(U("04699999999999"), true), added);

    // A value that is a prefix of a GTIN is found by "holds", not by "equals".
    const QString gtin1999 = QString::number(4600000000000LL + 1999).rightJustified(14, u'0');
    // The first 13 characters of 04600000001999 are 0460000000199, which ten lines share, from
    // 1990 to 1999; the first of them is returned.
    EXPECT_EQ(rows.FindGtin(gtin1999.left(13), false), 1990);
    EXPECT_EQ(rows.FindGtin(gtin1999.left(13), true), -1);
    EXPECT_EQ(rows.FindGtin(gtin1999, true), 1999);
    // An empty text is found nowhere, not in the first row.
    EXPECT_EQ(rows.FindGtin(QString(), false), -1);

    rows.DeleteRow(added);
    rows.DeleteRow(lines);
    ASSERT_EQ(rows.RowCount(), lines);
    EXPECT_EQ(rows.Cell(2, lines - 1), U("Товар 1999"));
    EXPECT_EQ(rows.FindGtin(U("04699999999999"), true), -1);
    rows.DeleteRow(1);
    EXPECT_EQ(rows.Cell(2, 1), U("Товар 2"));
    EXPECT_EQ(rows.Cell(43, 999), U("A-1000"));
    EXPECT_EQ(rows.Cell(43, 1499), U("A-1500"));
}

// Sorted, the rows move whole (cards and changes with them) and mode 0 gives the list's order.
TEST_F(GtinCardFileTest, LazyRowsSortLikeTheTable)
{
    const QString list = CardTestFile("list.txt");
    WriteCp1251Bytes(list, U("№;GTIN;Наименование\r\n1;04600000000012;Але\r\n2;04600000000029;Ал\r\n"
                             "9;04600000000036;ёж\r\n10;04600000000043;Ал\r\n"));
    const QString cards = CardTestFile("list.ini");
    WriteCp1251Bytes(cards, U("[04600000000036]\r\ncountry=Россия\r\n"));
    nk::GtinCardRows rows;
    ASSERT_TRUE(rows.Open(list, false));
    rows.JoinCards(cards);
    // Set on "Але" before sorting; ascending order puts that row last, so the value has to turn up
    // in row 4.
    rows.SetCell(43, 1, U("A-1"));
    const auto numbers = [&rows] {
        QStringList n;
        for (int r = 0; r < rows.RowCount(); ++r)
            n << rows.Cell(0, r);
        return n.join(u' ');
    };
    rows.Sort(2, 1);
    EXPECT_EQ(numbers(), U("№ 9 10 2 1"));
    EXPECT_EQ(rows.Cell(33, 1), U("Россия"));
    EXPECT_EQ(rows.Cell(43, 4), U("A-1"));
    // The GTIN search follows the rows too: the line numbered 9 was third in the list and is now
    // found in row 1.
    EXPECT_EQ(rows.FindGtin(U("04600000000036"), true), 1);
    rows.Sort(2, 2);
    EXPECT_EQ(numbers(), U("№ 1 2 10 9"));
    rows.Sort(2, 0);
    EXPECT_EQ(numbers(), U("№ 1 2 9 10"));
}

// The rows join the cards as the whole table does: a GTIN is its section's whatever the
// case of either, a second section of a name is never read, lines of one GTIN share its card,
// and a line left is the only one that loses it.
TEST_F(GtinCardFileTest, LazyRowsJoinCardsAsTheTableDoes)
{
    const QString list = CardTestFile("list.txt");
    WriteCp1251Bytes(list, U("№;GTIN;Наименование\r\n"
                             "1;04600000000012;Куртка\r\n"
                             "2;ABC;Прописные\r\n"
                             "3;abc;Строчные\r\n"
                             "4;Ё46;Ёлка\r\n"
                             "5;04600000000012;Ещё раз\r\n"
                             "6;0460000000001;Начало другого\r\n"
                             "7;04600000000029;Без ключей\r\n"
                             "8;µ1;Микро\r\n"));
    const QString cards = CardTestFile("list.ini");
    WriteCp1251Bytes(cards, U("[04600000000012]\r\nprice=12,50\r\nPRICE=13\r\ncountry=Россия\r\n"
                              "[abc]\r\nOzonArt=first&#59;\r\n"
                              "[ABC]\r\nOzonArt=second\r\n"
                              "[ё46]\r\ncountry=Ёлочная\r\n"
                              "[04600000000029]\r\nunknown=1\r\n"
                              "[µ1]\r\nsno=10%\r\n"));
    StringTable grid;
    ASSERT_TRUE(nk::ReadGtinCardGrid(list, false, grid));
    nk::JoinGtinCards(cards, grid);
    nk::GtinCardRows rows;
    ASSERT_TRUE(rows.Open(list, false));
    rows.JoinCards(cards);
    ASSERT_EQ(rows.RowCount(), grid.RowCount());
    // The table read as a whole is the measure, cell by cell. The fixed values after the loop are
    // needed as well: without them two equally empty results would pass.
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = nk::kGtinCardFirstColumn; c < nk::kGtinCardGridColumns; ++c)
            EXPECT_EQ(rows.Cell(c, r), grid.Cells(c, r)) << "row " << r << " column " << c;
    EXPECT_EQ(rows.Cell(41, 1), U("12,50"));
    EXPECT_EQ(rows.Cell(41, 5), U("12,50"));
    EXPECT_EQ(rows.Cell(43, 2), U("first;"));
    EXPECT_EQ(rows.Cell(43, 3), U("first;"));
    EXPECT_EQ(rows.Cell(33, 4), U("Ёлочная"));
    EXPECT_EQ(rows.Cell(41, 6), QString());

    // Removes the first of the two lines sharing a card. The former row 5 is now row 4 and must
    // still read the shared price and country.
    rows.DeleteRow(1);
    EXPECT_EQ(rows.Cell(41, 4), U("12,50"));
    EXPECT_EQ(rows.Cell(33, 4), U("Россия"));
    int cardCells = 0;
    rows.VisitCardCells([&cardCells](int, const QString &) { ++cardCells; });
    // Filled cells are counted for each line, not for each card: two for the remaining line of the
    // shared card, then one each for "ABC", "abc", "Ё46" and "µ1". The section read by both "ABC"
    // and "abc" therefore counts twice, and the deleted line no longer counts.
    EXPECT_EQ(cardCells, 2 + 1 + 1 + 1 + 1);
}

} // namespace
