// The editor's card as a table row and back, by the clothing form's column rules: the
// layouts, the country's code, the permit and optional columns, correcting, the refusals of
// a card the table can't take and the fields a row loads.
#include "catalogue/core/card_editor_rules.h"
#include "catalogue/groups/lp/core/lp_descriptor.h"
#include "core/string_table.h"

#include <gtest/gtest.h>

namespace {

// The tests that write, refuse or load rows share this descriptor, so the bare column numbers used
// below all refer to its layouts.
const nk::CardDescriptor &Lp()
{
    return LpDescriptor();
}

// A clothing card as the editor holds it; the optional box unticked.
nk::EditorValues Clothing()
{
    // Keys are the editor's control names. Some values carry traps for the tests: spaces around
    // the name and article must be trimmed, "tSS" has a date while "edSS" has no number, and
    // "edGoodId" is filled although adding must not write it.
    return {{"cbTnved_G", "6203: Костюмы, комплекты, пиджаки"},
            {"mmNK", " Брюки мужские "},
            {"ACcbBrand", "Север"},
            {"cbArtikul", "Артикул"},
            {"edArtikul", " A-103 "},
            {"ACcbVid", "БРЮКИ"},
            {"ACcbColor", "СИНИЙ"},
            {"cbPol", "МУЖСКОЙ"},
            {"acCbSizeType", "РОССИЯ"},
            {"ACcbSize", "48"},
            {"mmSostav", "Хлопок 100%"},
            {"ACcbTextil", "ХЛОПКОВАЯ ТКАНЬ"},
            {"edTNVED", "6203423100: Брюки из хлопчатобумажной пряжи"},
            {"cbStandart", "ТР ТС 017/2011"},
            {"ACcbVidMy", ""},
            {"acGtinBox", "4600000000107"},
            {"cbTovarGtin", "Единица товара"},
            {"ACcbCountry", "643: РОССИЯ (RU|RUS)"},
            {"cbKategoriya", "Брюки, бриджи, шорты"},
            {"cbNotMandat", ""},
            {"cbNoSert", ""},
            {"edOtkP", "Письмо 1"},
            {"edSGR", "СГР-1"},
            {"edDS", "ДС-1"},
            {"tDS", "01.02.2024"},
            {"edSS", ""},
            {"tSS", "03.04.2024"},
            {"edProduser", "Фабрика"},
            {"edImporter", ""},
            {"edKodProd", "K-1"},
            {"edRost", "170-176"},
            {"cbAge", "ВЗРОСЛЫЙ"},
            {"edGoodId", "777"}};
}

// Built on Clothing(), so it has the same GTIN, 4600000000107. A test that puts both into one
// table must change "acGtinBox" first, or the two cards are duplicates.
nk::EditorValues Linen()
{
    nk::EditorValues v = Clothing();
    v["cbTnved_G"] = "6302: Белье постельное, столовое, туалетное и кухонное";
    v["cbPol"] = "ЛЮБОЙ ВОЗРАСТ";
    v["edTNVED"] = "6302100001: Трикотажное";
    return v;
}

// Row 0 is left empty as the heading row and the cards start at row 1, so two cards make a table
// of three rows. The width is the 31 columns of a written card.
StringTable TableOf(const QList<QStringList> &rows)
{
    StringTable t(31, int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        t.SetRows(r + 1, rows[r]);
    return t;
}

// Picks columns in the order asked. value() gives an empty string past the end, so a row that is
// too short fails the comparison instead of crashing the test.
QStringList Cells(const QStringList &row, std::initializer_list<int> cols)
{
    QStringList cells;
    for (int c : cols)
        cells << row.value(c);
    return cells;
}

} // namespace

// The code is the run of at most two characters before the bar: "(AU|AUS)" gives "AU", "U|X" has
// only one to give, and a text without a bar gives nothing. Cleaning turns a backslash into a
// slash and CR and LF into a space each, hence the two spaces between "b" and "c", and trims the
// ends.
TEST(CardEditorRules, CountryCodeAndCleanedText)
{
    EXPECT_EQ(nk::CountryAlpha2(QStringLiteral("036: АВСТРАЛИЯ (AU|AUS)")), QStringLiteral("AU"));
    EXPECT_EQ(nk::CountryAlpha2(QStringLiteral("РОССИЯ")), QString());
    EXPECT_EQ(nk::CountryAlpha2(QStringLiteral("U|X")), QStringLiteral("U"));
    EXPECT_EQ(nk::CleanedText(QStringLiteral(" a\\b\r\nc ")), QStringLiteral("a/b  c"));
}

// Adding writes the clothing layout, or the linen one for 6302; the group and code cut, the
// country as its code; without the optional box no optional column, nor the catalogue id.
TEST(CardEditorRules, AddedRowTakesTheGroupsLayout)
{
    const nk::CardRow clothing = nk::RowFromFields(Lp(), Clothing(), nk::RowWrite::Add);
    EXPECT_TRUE(clothing.warning.isEmpty());
    ASSERT_EQ(clothing.cells.size(), 31);
    // Columns 0 to 17 are the ones written whatever the optional box says. Column 13 is empty
    // because "ACcbVidMy" is, and column 16 holds "RU", cut out of "643: РОССИЯ (RU|RUS)".
    EXPECT_EQ(clothing.cells.mid(0, 18),
              (QStringList{"6203", "Брюки мужские", "Север", "Артикул", "A-103", "БРЮКИ", "СИНИЙ", "МУЖСКОЙ", "РОССИЯ",
                           "48", "Хлопок 100%", "6203423100", "ТР ТС 017/2011", "", "4600000000107", "Единица товара",
                           "RU", "Брюки, бриджи, шорты"}));
    // The remaining 31 - 18 = 13 columns stay empty although the editor holds permit numbers, a
    // height and the id "777", because "cbNotMandat" is unticked.
    EXPECT_EQ(clothing.cells.mid(18), QStringList(13));

    const nk::CardRow linen = nk::RowFromFields(Lp(), Linen(), nk::RowWrite::Add);
    // From column 8 the layouts part: clothing has size type, size, composition there, linen has
    // textile, composition, size. The size type "РОССИЯ" has no place in a linen row, and the code
    // is in column 11 in both.
    EXPECT_EQ(Cells(linen.cells, {0, 7, 8, 9, 10, 11}),
              (QStringList{"6302", "ЛЮБОЙ ВОЗРАСТ", "ХЛОПКОВАЯ ТКАНЬ", "Хлопок 100%", "48", "6302100001"}));
}

// A typed country is dropped with the warning, adding or correcting; none is no warning.
TEST(CardEditorRules, TypedCountryIsDroppedWithTheWarning)
{
    const QString warning =
        QStringLiteral("ВНИМАНИЕ! Страна в карточке не будет указана, так как ее нужно выбирать из списка.");
    for (const nk::RowWrite how : {nk::RowWrite::Add, nk::RowWrite::Correct}) {
        nk::EditorValues v = Clothing();
        v["ACcbCountry"] = "РОССИЯ";
        QStringList current(31);
        // An old code in the row shows that correcting empties the country when the typed one is
        // dropped. Had the cell merely been skipped, "CN" would remain.
        current[16] = "CN";
        const nk::CardRow row = nk::RowFromFields(Lp(), v, how, current);
        EXPECT_EQ(row.cells[16], QString());
        EXPECT_EQ(row.warning, warning);
        // Spaces alone count as no country, so there is nothing to warn about.
        v["ACcbCountry"] = "  ";
        EXPECT_TRUE(nk::RowFromFields(Lp(), v, how, current).warning.isEmpty());
    }
}

// With the optional box ticked: the permit columns by the no-permits box, a date only with
// its document's number.
TEST(CardEditorRules, OptionalColumnsFollowThePermitSwitch)
{
    nk::EditorValues v = Clothing();
    v["cbNotMandat"] = "1";
    const int from = 18;
    for (const auto how : {nk::RowWrite::Add, nk::RowWrite::Correct}) {
        // Filled with "old" so that a cell the rules skip can be told from one they write empty.
        // The same expectation then serves both modes.
        const QStringList kept = QStringList(31, QStringLiteral("old"));
        v["cbNoSert"] = "";
        // With the box unticked the letter "Письмо 1" is left out of column 18 and the permits go
        // in. Column 23 is empty although "tSS" holds 03.04.2024, because "edSS" has no number,
        // while 01.02.2024 stays beside "ДС-1".
        EXPECT_EQ(
            nk::RowFromFields(Lp(), v, how, kept).cells.mid(from, 11),
            (QStringList{"", "СГР-1", "ДС-1", "01.02.2024", "", "", "Фабрика", "", "K-1", "170-176", "ВЗРОСЛЫЙ"}));
        v["cbNoSert"] = "1";
        // With the box ticked it is the other way round: the letter is written, and columns 19 to
        // 23 are emptied, the date of "ДС-1" included, even over old contents.
        EXPECT_EQ(nk::RowFromFields(Lp(), v, how, kept).cells.mid(from, 6),
                  (QStringList{"Письмо 1", "", "", "", "", ""}));
    }
}

// Correcting keeps what the editor doesn't write: the optional columns while the box is
// unticked, the catalogue's id and status, a code shorter than ten digits.
TEST(CardEditorRules, CorrectionKeepsWhatTheEditorDoesntWrite)
{
    QStringList current(31, QStringLiteral("old"));
    nk::EditorValues v = Linen();
    // Five digits are not a full code, so column 11 must keep "old" while the linen columns around
    // it are rewritten.
    v["edTNVED"] = "63021";
    v["acGtinBox"] = " 4600000000091 ";
    const QStringList row = nk::RowFromFields(Lp(), v, nk::RowWrite::Correct, current).cells;
    EXPECT_EQ(Cells(row, {0, 8, 9, 10, 11, 14}),
              (QStringList{"6302", "ХЛОПКОВАЯ ТКАНЬ", "Хлопок 100%", "48", "old", "4600000000091"}));
    // Columns 18 to 30 are untouched because Linen() leaves "cbNotMandat" empty; this takes in the
    // id in column 29 and the last column after it.
    EXPECT_EQ(row.mid(18), QStringList(13, QStringLiteral("old")));

    // Adding starts from an empty row whatever it is given.
    EXPECT_EQ(nk::RowFromFields(Lp(), v, nk::RowWrite::Add, current).cells.mid(29), QStringList(2));
}

// Each case puts ready rows into a table and offers one more card. An empty refusal means the card
// may be added.
TEST(CardEditorRules, TableRefusesADuplicateGtinAndTheOtherLayout)
{
    const QStringList clothingRow = nk::RowFromFields(Lp(), Clothing(), nk::RowWrite::Add).cells;
    const QString duplicate =
        QStringLiteral("Вы пытаетесь добавить GTIN, который уже есть в таблице. Сгенерируйте новый!");
    const QString mixed = QStringLiteral("В таблице не могут одновременно находиться белье и одежда");
    nk::EditorValues other = Clothing();
    other["acGtinBox"] = "4600000000091";
    nk::EditorValues technical = Clothing();
    technical["acGtinBox"] = "";
    QStringList technicalRow = clothingRow;
    // The GTIN is in column 14. An empty one must not match another empty one, or a table could
    // hold only a single technical card.
    technicalRow[14] = "";
    nk::EditorValues linen = Linen();
    // A GTIN of its own keeps the duplicate refusal out of the mixed cases, so the text compared
    // there can come only from the clash of layouts.
    linen["acGtinBox"] = "4600000000091";
    const struct {
        const char *name;
        QList<QStringList> rows;
        nk::EditorValues values;
        QString refusal;
    } cases[] = {
        {"same GTIN", {clothingRow}, Clothing(), duplicate},
        {"another GTIN", {clothingRow}, other, {}},
        {"two technical cards without GTIN", {technicalRow}, technical, {}},
        {"linen into clothing", {clothingRow}, linen, mixed},
        {"clothing into linen", {nk::RowFromFields(Lp(), linen, nk::RowWrite::Add).cells}, Clothing(), mixed},
        {"linen into linen", {nk::RowFromFields(Lp(), Linen(), nk::RowWrite::Add).cells}, linen, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::AddRefusal(Lp(), TableOf(c.rows), c.values), c.refusal) << c.name;
}

// A row loads into the fields of its layout, the boxes ticked by what it holds.
TEST(CardEditorRules, RowLoadsIntoItsLayoutsFields)
{
    nk::EditorValues v = Linen();
    v["cbNotMandat"] = "1";
    v["cbNoSert"] = "1";
    QStringList row = nk::RowFromFields(Lp(), v, nk::RowWrite::Add).cells;
    // Adding leaves the catalogue id empty even with "edGoodId" filled, so the test puts it in by
    // hand to see it loaded.
    row[29] = "777";
    QHash<QString, QString> loaded;
    for (const nk::FieldLoad &f : nk::FieldsFromRow(Lp(), row))
        loaded.insert(f.control, f.text);
    EXPECT_EQ(loaded.value("ACcbTextil"), QStringLiteral("ХЛОПКОВАЯ ТКАНЬ"));
    EXPECT_EQ(loaded.value("mmSostav"), QStringLiteral("Хлопок 100%"));
    EXPECT_EQ(loaded.value("ACcbSize"), QStringLiteral("48"));
    // A linen row must give no load at all for the size type. An empty text would be a different
    // answer, as the last check of this test shows.
    EXPECT_FALSE(loaded.contains("acCbSizeType"));
    EXPECT_EQ(loaded.value("edGoodId"), QStringLiteral("777"));
    EXPECT_EQ(loaded.value("cbNoSert"), QStringLiteral("1"));
    EXPECT_EQ(loaded.value("cbNotMandat"), QStringLiteral("1"));

    // Only height and dates: the optional box stays unticked.
    QStringList bare(31);
    bare[27] = "170-176";
    bare[21] = "01.02.2024";
    // Without this the fields of the linen row would still be in the hash and could answer for the
    // bare one.
    loaded.clear();
    for (const nk::FieldLoad &f : nk::FieldsFromRow(Lp(), bare))
        loaded.insert(f.control, f.text);
    // The default "none" separates a field that isn't loaded from one loaded with an empty text.
    // Here the boxes must be loaded as empty, that is, unticked.
    EXPECT_EQ(loaded.value("cbNotMandat", "none"), QString());
    EXPECT_EQ(loaded.value("cbNoSert", "none"), QString());
    EXPECT_EQ(loaded.value("acCbSizeType", "none"), QString());
}

// EntryFor answers with an index into the entries, with -1 for no choice, or with kEntryUnchanged
// to leave the field alone. The match kinds differ mainly in what a text that fits nothing does:
// BeginsWith leaves the choice, NoneThenBegins clears it. For Exact, a text outside the load's own
// list takes the fallback: "Набор" is entry 2 but selects "Техническая карточка", entry 3. For a
// country, "RU" selects Russia, yet the lone "R" selects nothing.
TEST(CardEditorRules, EntryALoadedTextSelects)
{
    const QStringList kinds{"Единица товара", "Комплект", "Набор", "Техническая карточка"};
    const QStringList ages{"", "ВЗРОСЛЫЙ", "ДЕТИ 1-2 ГОДА"};
    const QStringList countries{"036: АВСТРАЛИЯ (AU|AUS)", "643: РОССИЯ (RU|RUS)"};
    const QStringList artikul{"Модель", "Артикул", "Модель / Артикул"};
    using M = nk::LoadMatch;
    const struct {
        nk::FieldLoad load;
        QStringList entries;
        int entry;
    } cases[] = {
        {{"", "ДЕТИ", M::BeginsWith}, ages, 2},
        {{"", "ДЕТИ", M::NoneThenBegins}, ages, 2},
        {{"", "дети", M::BeginsWith}, ages, nk::kEntryUnchanged},
        {{"", "дети", M::BeginsWithUpper}, ages, 2},
        {{"", "", M::BeginsWith}, ages, nk::kEntryUnchanged},
        {{"", "", M::NoneThenBegins}, ages, -1},
        {{"", "ЮНЫЙ", M::NoneThenBegins}, ages, -1},
        {{"", "Комплект", M::Exact, {"Единица товара", "Комплект"}, "Техническая карточка"}, kinds, 1},
        {{"", "Набор", M::Exact, {"Единица товара", "Комплект"}, "Техническая карточка"}, kinds, 3},
        {{"", "", M::Exact, {"Артикул", "Модель"}, "Модель / Артикул"}, artikul, 2},
        {{"", "RU", M::CountryContains}, countries, 1},
        {{"", "", M::CountryContains}, countries, -1},
        {{"", "R", M::CountryContains}, countries, -1},
        {{"", "6302", M::TextThenBegins}, countries, nk::kEntryUnchanged},
    };
    // The cases have no names, so the text and the number of the match kind identify the one that
    // failed.
    for (const auto &c : cases)
        EXPECT_EQ(nk::EntryFor(c.load, c.entries), c.entry) << c.load.text.toStdString() << int(c.load.match);
}

// The digits after 6302 decide the type: 10 and 31 give bed linen, 40 and 59 table linen, 60 and
// 99 toilet and kitchen linen. A code outside these groups, such as 630270, or the bare heading
// gives an empty type.
TEST(CardEditorRules, LinenTypeOfACode)
{
    const nk::HeadingRules &r = Lp().headings;
    const struct {
        const char *code;
        const char *type;
    } cases[] = {
        {"6302100001", "Постельное"},
        {"6302310009", "Постельное"},
        {"6302400000", "Столовое"},
        {"6302599000", "Столовое"},
        {"6302600000", "Туалетное и кухонное"},
        {"6302999000", "Туалетное и кухонное"},
        {"6302700000", ""},
        {"6302", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::SubtypeOfCode(r, 6302, QString::fromLatin1(c.code)), QString::fromUtf8(c.type)) << c.code;
    // Even a full ten-digit code gives nothing under 6203, so callers must take an empty type as a
    // normal answer.
    EXPECT_EQ(nk::SubtypeOfCode(r, 6203, QStringLiteral("6203423100")), QString());
}
