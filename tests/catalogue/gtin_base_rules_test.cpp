// A catalogue card as a card row, the batches of "РЕКВИЗИТЫ", and the GTIN base file's
// lines, merge and writing.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/catalogue_readers.h"
#include "catalogue/core/gtin_base_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"
#include "core/text_helpers.h"
#include "platform/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The second member of the attribute stays empty, so no expectation below can rest on it. Ids are
// given as numbers and stored as text, the form in which the card holds them.
NkAttr BaseAttr(int id, const QString &value, const QString &valueType = QString())
{
    return {QString::number(id), QString(), value, valueType};
}

// A clothing kit with every attribute the row takes, each value its own.
NkCardObject TrousersCard()
{
    NkCardObject c;
    c.goodId = "9001";
    c.goodName = "Брюки \"Лён\"";
    c.brandName = "Марка";
    c.goodStatus = "published";
    c.isKit = true;
    // Two of the three categories begin with two digits and are passed over. "99" stands last on
    // purpose: taking simply the last category would give it, while column 17 has to hold "Брюки,
    // бриджи, шорты".
    c.categories = {"12 Одежда", "Брюки, бриджи, шорты", "99"};
    // The order matters where two attributes share a column: 557 stands before 14013, so column 7
    // ends with "МУЖСКОЙ". The value types of 13914 and 35 have columns of their own, and 23557
    // and 23561 pack a number and a date around ":::".
    c.goodAttrs = {
        BaseAttr(3959, "6203"),
        BaseAttr(13933, "6203421100"),
        BaseAttr(13914, "ART-1", "Артикул"),
        BaseAttr(12, "БРЮКИ"),
        BaseAttr(36, "СИНИЙ"),
        BaseAttr(557, "ВЗРОСЛЫЙ"),
        BaseAttr(14013, "МУЖСКОЙ"),
        BaseAttr(35, "48", "RU"),
        BaseAttr(2483, "ХЛОПОК 100%"),
        BaseAttr(13836, "ТР ТС 017/2011"),
        BaseAttr(23828, "БРЮКИ ЛЕТНИЕ"),
        BaseAttr(2630, "КНР (КИТАЙСКАЯ НАРОДНАЯ РЕСПУБЛИКА)"),
        BaseAttr(23300, "Письмо 1"),
        BaseAttr(23765, "СГР-1"),
        BaseAttr(23557, "ДС-1:::2024-02-29"),
        BaseAttr(23561, "СС-1:::2023-01-31"),
        BaseAttr(2503, "Фабрика"),
        BaseAttr(2482, "Импортёр"),
        BaseAttr(13797, "KOD-7"),
        BaseAttr(14024, "170-176"),
    };
    return c;
}

// Bed linen: composition, item size, textile and age in the linen places.
NkCardObject LinenCard()
{
    // There is no 3959 here, so the heading 6302 has to come from the first four digits of 13933.
    // That heading decides the layout: composition goes to column 9 instead of 10. The kit flag is
    // left unset, which the base line shows as "Единица товара".
    NkCardObject c;
    c.goodId = "9002";
    c.goodName = "Комплект постельного белья";
    c.brandName = "Сон";
    c.goodStatus = "draft";
    c.goodAttrs = {BaseAttr(13933, "6302100000"), BaseAttr(2483, "ЛЁН"),    BaseAttr(15435, "150x200"),
                   BaseAttr(13967, "ПОЛОТНО"),    BaseAttr(557, "ДЕТСКИЙ"), BaseAttr(2630, "россия")};
    return c;
}

// Titles holding a blank are quoted, the others are bare. Nineteen semicolons part the twenty
// titles and ten more follow, which makes the 29 counted in the title test.
const char *const kLpTitleLine =
    "№;GTIN;\"Наименование товара\";Бренд;\"Вид товара\";Артикул/Модель;Цвет;\"Размер одежды\";\"Целевой пол\";"
    "\"Состав изделия\";\"Размер изделия\";Текстиль;Возраст;\"ТН ВЭД\";\"Гр.ТН ВЭД\";Страна;Country;"
    "\"ИНН произв.\";Статус;\"Тип карточки\";;;;;;;;;;";

// The expected line for TrousersCard. The GTIN is padded from 13 to 14 digits, and the quotes in
// the name become "&quot;", whose own semicolon is harmless because the field is quoted. Size and
// size type are joined as "48 RU". The item size, textile and age fields stay empty for clothing.
const char *const kTrousersLine =
    "0;04600000000107;\"Брюки &quot;Лён&quot;\";\"Марка\";\"БРЮКИ\";\"ART-1\";\"СИНИЙ\";\"48 RU\";\"МУЖСКОЙ\";"
    "\"ХЛОПОК 100%\";\"\";\"\";\"\";6203421100;6203;\"156: КИТАЙ (CN|CHN)\";CN;7707083893;\"Опубликована\";"
    "\"Комплект\";";

QString Utf(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Each of the 31 columns with what it holds; the rows read column by column.
TEST(GtinBaseRules, CardRowHoldsTheThirtyOneColumns)
{
    // The GTIN is passed with 13 digits and column 14 keeps it so; the padding to 14 happens
    // later, in BaseLine.
    const QStringList row = nk::CardToRow(LpDescriptor(), TrousersCard(), "4600000000107");
    // Attribute 557 reaches two columns: 28 keeps "ВЗРОСЛЫЙ", while in 7 the later 14013 has
    // replaced it. Dates are turned round, 2024-02-29 into 29.02.2024, and the kit flag, the
    // status and the country are stored as converted text, not as they came.
    const struct {
        int column;
        const char *source;
        const char *text;
    } columns[] = {
        {0, "attribute 3959", "6203"},
        {1, "good_name", "Брюки \"Лён\""},
        {2, "brand_name", "Марка"},
        {3, "value type of 13914", "Артикул"},
        {4, "value of 13914", "ART-1"},
        {5, "attribute 12", "БРЮКИ"},
        {6, "attribute 36", "СИНИЙ"},
        {7, "14013 after 557", "МУЖСКОЙ"},
        {8, "value type of 35", "RU"},
        {9, "value of 35", "48"},
        {10, "2483 of clothing", "ХЛОПОК 100%"},
        {11, "attribute 13933", "6203421100"},
        {12, "attribute 13836", "ТР ТС 017/2011"},
        {13, "attribute 23828", "БРЮКИ ЛЕТНИЕ"},
        {14, "the listed GTIN", "4600000000107"},
        {15, "is_kit", "Комплект"},
        {16, "2630 as alpha-2", "CN"},
        {17, "last category not beginning with two digits", "Брюки, бриджи, шорты"},
        {18, "attribute 23300", "Письмо 1"},
        {19, "attribute 23765", "СГР-1"},
        {20, "number of 23557", "ДС-1"},
        {21, "date of 23557", "29.02.2024"},
        {22, "number of 23561", "СС-1"},
        {23, "date of 23561", "31.01.2023"},
        {24, "attribute 2503", "Фабрика"},
        {25, "attribute 2482", "Импортёр"},
        {26, "attribute 13797", "KOD-7"},
        {27, "attribute 14024", "170-176"},
        {28, "attribute 557", "ВЗРОСЛЫЙ"},
        {29, "good_id", "9001"},
        {30, "good_status as text", "Опубликована"},
    };
    // Both sizes are asserted before the loop: a shorter row would be indexed past its end, and a
    // table of fewer than 31 entries would leave a column unchecked.
    ASSERT_EQ(row.size(), 31);
    ASSERT_EQ(std::size(columns), size_t(31));
    for (const auto &c : columns)
        EXPECT_EQ(row[c.column], Utf(c.text)) << c.column << " " << c.source;
}

TEST(GtinBaseRules, CardRowRulesOfOrderAndLayout)
{
    // Builds a row from nothing but the given attributes, so an empty column in a case means that
    // these attributes did not fill it. The kit flag keeps its default, which the last case relies
    // on.
    const auto with = [](QList<NkAttr> attrs) {
        NkCardObject c;
        c.goodId = "1";
        c.goodAttrs = attrs;
        return nk::CardToRow(LpDescriptor(), c, "4600000000107");
    };
    // Two rules of order meet here. For the heading, 3959 wins over 13933 wherever it stands, and
    // the first 3959 wins over a second. For columns shared by different attributes the later one
    // wins. Linen shows the layout rule: with heading 6302 the composition "ЛЁН" overwrites the
    // size "50" in column 9, and column 10 stays empty.
    const struct {
        const char *name;
        QStringList row;
        int column;
        const char *text;
    } cases[] = {
        {"3959 before 13933", with({BaseAttr(13933, "6101200000"), BaseAttr(3959, "6302")}), 0, "6302"},
        {"13933's heading without 3959", with({BaseAttr(13933, "6101200000")}), 0, "6101"},
        {"the first 3959", with({BaseAttr(3959, "6101"), BaseAttr(3959, "6302")}), 0, "6101"},
        {"no heading at all", with({BaseAttr(36, "СИНИЙ")}), 0, ""},
        {"the later of 14013 and 557", with({BaseAttr(14013, "ЖЕНСКИЙ"), BaseAttr(557, "ДЕТСКИЙ")}), 7, "ДЕТСКИЙ"},
        {"the later of 35 and 13967", with({BaseAttr(13967, "ТРИКОТАЖ"), BaseAttr(35, "48", "RU")}), 8, "RU"},
        {"clothing: 15435 after 2483", with({BaseAttr(2483, "ХЛОПОК"), BaseAttr(15435, "L")}), 10, "L"},
        {"linen: composition into 9", with({BaseAttr(3959, "6302"), BaseAttr(35, "50"), BaseAttr(2483, "ЛЁН")}), 9,
         "ЛЁН"},
        {"linen: 2483 leaves 10", with({BaseAttr(3959, "6302"), BaseAttr(2483, "ЛЁН")}), 10, ""},
        {"clothing: 2483 leaves 9", with({BaseAttr(3959, "6203"), BaseAttr(2483, "ХЛОПОК")}), 9, ""},
        {"a date only with :::", with({BaseAttr(23557, "ДС-2")}), 20, ""},
        {"an unknown country leaves the code", with({BaseAttr(2630, "АТЛАНТИДА")}), 16, ""},
        {"a country in lower case", with({BaseAttr(2630, " россия ")}), 16, "RU"},
        {"a unit", with({}), 15, "Единица товара"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.row.value(c.column), Utf(c.text)) << c.name;
}

TEST(GtinBaseRules, CardsGoIntoTheRowsOfTheirIdsOnce)
{
    // The table is 31 columns wide from the start because a card row needs them, though a listed
    // row fills nine. Column 1 holds the listed GTIN and column 6 the card id. Rows 1 and 3 share
    // the id 9001.
    StringTable t(31, 4);
    t.SetRows(1, {"1", "4600000000107", "Брюки", "Марка", "Черновик", "Черновик", "9001", "2026-01-01", ""});
    t.SetRows(2, {"2", "4600000000114", "Куртка", "Марка", "Черновик", "Черновик", "9005", "2026-01-01", ""});
    t.SetRows(3, {"3", "4600000000121", "Шарф", "Марка", "Черновик", "Черновик", "9001", "2026-01-01", ""});
    NkCardObject other = TrousersCard();
    other.goodId = "5555"; // a second card of the GTIN, listed in no row
    NkCardObject again = TrousersCard();
    again.goodName = "Брюки второй раз";
    // Built while column 6 still holds the listed ids. A converted row has the colour there
    // ("СИНИЙ" for these trousers), so its id could no longer be read from that column. The same
    // object serves both batches.
    nk::ListedRows listed(LpDescriptor(), t);
    // Two cards come and one is counted: 5555 is listed in no row, so the result is the number of
    // rows filled, not of cards received.
    EXPECT_EQ(listed.Convert({other, TrousersCard()}, t), 1);
    EXPECT_EQ(listed.Convert({again}, t), 1) << "a later batch";
    EXPECT_EQ(t.Cells(1, 1), "Брюки \"Лён\"");
    EXPECT_EQ(t.Cells(14, 1), "4600000000107");
    EXPECT_EQ(t.Cells(2, 2), "Куртка") << "a row whose card did not come stays as listed";
    EXPECT_EQ(t.Cells(14, 2), "");
    EXPECT_EQ(t.Cells(1, 3), "Брюки второй раз") << "the next row of the same id takes the second card";
    // The same card id fills both rows, yet each keeps the GTIN of its own listing: row 1 has the
    // one ending in 107, row 3 the one ending in 121.
    EXPECT_EQ(t.Cells(14, 3), "4600000000121");
    EXPECT_EQ(t.Cells(3, 1), "Артикул") << "the listed cells are replaced, not kept";
}

TEST(GtinBaseRules, BatchesAreCountNkBounded)
{
    // One row more than asked for, because row 0 is the header and must not appear in a batch. Row
    // r gets 4600000000000 + r in column 1, so a GTIN tells which row it came from.
    const auto table = [](int rows) {
        StringTable t(9, rows + 1);
        for (int r = 1; r <= rows; ++r)
            t.SetCells(1, r, QString::number(4600000000000LL + r));
        return t;
    };
    // The size is held between 1 and 25: 0 and -4 act as 1, and 99 acts as 25, so 30 rows give 25
    // and 5. Fifty rows by 25 give two batches, with no empty third one.
    const struct {
        int rows, size;
        QList<int> sizes;
    } cases[] = {
        {60, 25, {25, 25, 10}}, {3, 0, {1, 1, 1}}, {30, 99, {25, 5}}, {50, 25, {25, 25}}, {2, -4, {1, 1}},
    };
    for (const auto &c : cases) {
        QList<int> sizes;
        for (const QStringList &b : nk::DetailBatches(table(c.rows), c.size))
            sizes << int(b.size());
        EXPECT_EQ(sizes, c.sizes) << c.rows << " rows, " << c.size;
    }
    // Checks content as well as size: three rows by two put rows 1 and 2 in the first batch and
    // row 3 alone in the second.
    EXPECT_EQ(nk::DetailBatches(table(3), 2).value(1), QStringList{"4600000000003"});
}

TEST(GtinBaseRules, TitleLineHasTwentyTitlesAndTenEmptyFields)
{
    const QString line = nk::BaseTitleLine(LpDescriptor().gtinBase);
    EXPECT_EQ(line, Utf(kLpTitleLine));
    EXPECT_EQ(line.count(';'), 29);
    // Splitting takes the quotes off again, so the titles are compared bare; mid(0, 20) leaves out
    // the ten empty fields.
    EXPECT_EQ(
        SplitDelimitedRow(line).mid(0, 20),
        QStringList(
            {"№",       "GTIN",          "Наименование товара", "Бренд",          "Вид товара",     "Артикул/Модель",
             "Цвет",    "Размер одежды", "Целевой пол",         "Состав изделия", "Размер изделия", "Текстиль",
             "Возраст", "ТН ВЭД",        "Гр.ТН ВЭД",           "Страна",         "Country",        "ИНН произв.",
             "Статус",  "Тип карточки"}));
}

TEST(GtinBaseRules, CardLinesQuoteTheirFields)
{
    const nk::CardDescriptor &d = LpDescriptor();
    // The taxpayer number is passed with blanks around it and has to come out trimmed.
    EXPECT_EQ(nk::BaseLine(d, nk::CardToRow(d, TrousersCard(), "4600000000107"), " 7707083893 "), Utf(kTrousersLine));
    // This GTIN already has 14 digits and is not padded further. "россия" is found despite its
    // lower case. The age goes to its own field, with the target gender left empty, and the size
    // field is truly empty, not the single blank that clothing gets.
    EXPECT_EQ(nk::BaseLine(d, nk::CardToRow(d, LinenCard(), "04600000000206"), "7707083893"),
              "0;04600000000206;\"Комплект постельного белья\";\"Сон\";\"\";\"\";\"\";\"\";\"\";\"ЛЁН\";"
              "\"150x200\";\"ПОЛОТНО\";\"ДЕТСКИЙ\";6302100000;6302;\"643: РОССИЯ (RU|RUS)\";RU;7707083893;"
              "\"Черновик\";\"Единица товара\";");
    // A quote in a field written as it stands is doubled, so the field still ends where it should.
    NkCardObject quoted = TrousersCard();
    // The two quotes take different ways: the one in the article becomes "&quot;", those in the
    // colour are doubled. Splitting undoes the doubling but leaves the entity, hence the different
    // expectations below.
    quoted.goodAttrs = {BaseAttr(3959, "6203"), BaseAttr(36, "\"ИЗУМРУД\""), BaseAttr(13914, "A\"1", "Модель")};
    const QStringList fields =
        SplitDelimitedRow(nk::BaseLine(d, nk::CardToRow(d, quoted, "4600000000107"), "7707083893"));
    EXPECT_EQ(fields.value(5), "A&quot;1");
    EXPECT_EQ(fields.value(6), "\"ИЗУМРУД\"");
    EXPECT_EQ(fields.value(7), " ") << "size and size type joined by a blank, both empty";
    // Twenty fields are written, and the semicolon closing the line makes an empty twenty-first.
    EXPECT_EQ(fields.size(), 21);
    // A country whose name holds brackets of its own is found by its code.
    NkCardObject taiwan = TrousersCard();
    taiwan.goodAttrs = {BaseAttr(3959, "6203"), BaseAttr(2630, "ТАЙВАНЬ")};
    const QStringList island =
        SplitDelimitedRow(nk::BaseLine(d, nk::CardToRow(d, taiwan, "4600000000107"), "7707083893"));
    EXPECT_EQ(island.mid(15, 2), QStringList({"158: ТАЙВАНЬ (КИТАЙ) (TW|TWN)", "TW"}));
}

TEST(GtinBaseRules, MergeReplacesTheLineOfAGtin)
{
    const QString title = Utf(kLpTitleLine);
    // Three fields are enough for the merge, which goes by the second field; the name tells
    // afterwards which of several lines survived.
    const auto line = [](const char *gtin, const char *name) {
        return QStringLiteral("0;%1;\"%2\";").arg(Utf(gtin), Utf(name));
    };
    // A fresh line takes the place of the first line with its GTIN and removes the further ones:
    // a, c, a1, c1 with a fresh a2 become a2, c, c1. The double c1 stays because its GTIN has no
    // fresh line. GTINs are compared in full after 13 and 14 digits are made equal, so a shorter
    // number that begins another is appended as a new one.
    const struct {
        const char *name;
        QStringList file, fresh, merged;
    } cases[] = {
        {"a new file starts with the titles", {}, {line("04600000000107", "a")}, {title, line("04600000000107", "a")}},
        {"a GTIN not yet in the file is appended",
         {title, line("04600000000107", "a")},
         {line("04600000000114", "b")},
         {title, line("04600000000107", "a"), line("04600000000114", "b")}},
        {"a GTIN again takes its line's place",
         {title, line("04600000000107", "a"), line("04600000000114", "b")},
         {line("04600000000107", "a2")},
         {title, line("04600000000107", "a2"), line("04600000000114", "b")}},
        {"its other lines go, other GTINs' doubles stay",
         {title, line("04600000000107", "a"), line("04600000000121", "c"), line("04600000000107", "a1"),
          line("04600000000121", "c1")},
         {line("04600000000107", "a2")},
         {title, line("04600000000107", "a2"), line("04600000000121", "c"), line("04600000000121", "c1")}},
        {"13 digits are the same GTIN as 14",
         {title, "1;4600000000107;x"},
         {line("04600000000107", "a")},
         {title, line("04600000000107", "a")}},
        {"a GTIN that begins another is not it",
         {title, line("04600000000107", "a")},
         {line("0460000000010", "p")},
         {title, line("04600000000107", "a"), line("0460000000010", "p")}},
        {"the national-system window's lines are read by their second field",
         {title, "1;04600000000107;\"Платье; синее\";Марка"},
         {line("04600000000107", "a")},
         {title, line("04600000000107", "a")}},
        {"twice in one run: the later",
         {title},
         {line("04600000000107", "a"), line("04600000000107", "b")},
         {title, line("04600000000107", "b")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::MergeBaseLines(LpDescriptor().gtinBase, c.file, c.fresh), c.merged) << c.name;
}

TEST(GtinBaseRules, BaseFileIsWrittenWholeInCp1251)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Gtin_lp_7707083893.txt");
    const nk::GtinBaseRecipe &recipe = LpDescriptor().gtinBase;
    // The result is an error text, empty on success. The file does not exist yet, so this first
    // save has to create it with the title line.
    ASSERT_EQ(nk::SaveGtinBaseLines(recipe, path, {Utf(kTrousersLine)}), QString());
    // The same trousers line is saved again with a new one, so the file must end with three lines:
    // titles, trousers once, and the added card.
    ASSERT_EQ(nk::SaveGtinBaseLines(recipe, path, {Utf(kTrousersLine), "0;04600000000114;\"Ёлка\";"}), QString());
    // Opened without text mode, so the CR LF pairs and the cp1251 bytes are compared exactly as
    // they lie on disk.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              ToCp1251(Utf(kLpTitleLine) + "\r\n" + Utf(kTrousersLine) + "\r\n" + "0;04600000000114;\"Ёлка\";\r\n"));
}

TEST(GtinBaseRules, UnwritableBaseFileIsToldAndLeftAlone)
{
    QTemporaryDir dir;
    // A folder where the file should be: it can be neither read nor replaced.
    const QString path = dir.filePath("Gtin_lp_7707083893.txt");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Gtin_lp_7707083893.txt"));
    const QString error = nk::SaveGtinBaseLines(LpDescriptor().gtinBase, path, {Utf(kTrousersLine)});
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    // The failed save must not have removed the folder to make room for its file.
    EXPECT_TRUE(QFileInfo(path).isDir());
}
