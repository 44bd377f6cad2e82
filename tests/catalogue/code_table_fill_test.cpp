// The code table's fill from the catalogue cards of its GTINs: the GTIN taken out of a code,
// the cards written into the fill's work table by the attribute places, the batches (own
// cards, then published ones) and the work table copied into the code rows with the titles'
// label tags.
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/code_table_fill.h"
#include "catalogue/groups/chemistry/core/chemistry_descriptor.h"
#include "core/string_table.h"
#include "fake/catalogue_fake.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace CatalogueFake;

namespace {

// The places of the cosmetics and household chemistry card form's fill, as the group has them.
nk::CodeFillRules ChemistryLikeFill()
{
    // Returns a copy, so a test may change its rules without touching those of the descriptor.
    return ChemistryDescriptor().codeFill;
}

QString FillReply(const QList<Card> &cards)
{
    return QString::fromUtf8(CardsReply(cards).body);
}

// The id comes first here although Attr keeps it last. Without a type the attribute gets an empty
// one, and among the free columns it then takes one column instead of two.
Attr FillAttr(int id, const char *name, const char *value, const char *type = nullptr)
{
    return Attr{U(name), U(value), type ? U(type) : QString(), id};
}

// Nine fixed digits and a four-digit counter make GTIN-13s in ascending order: 0 gives
// 4600000000000 and 25 gives 4600000000025. The counter runs over the check digit's place, so the
// numbers have the right length but need not have a valid check digit.
QStringList FillGtins(int count)
{
    QStringList gtins;
    for (int i = 0; i < count; ++i)
        gtins << QStringLiteral("460000000%1").arg(i, 4, 10, QLatin1Char('0'));
    return gtins;
}

// Hooks answering from a script, recording the requests and what was shown.
struct FillScript {
    std::function<NkCardsReply(const QStringList &, bool)> answer = [](const QStringList &, bool) {
        return NkCardsReply{QStringLiteral("{}"), 200};
    };
    QList<bool> answers; // the user's answers to the questions, in order (then "Нет")
    // One entry for a request, in call order; the flag is true for a search among the published
    // cards.
    QList<QPair<bool, QStringList>> requests;
    QStringList shown; // "?" before a question
    // The maximum passed when a pass begins, then 0 when it ends.
    QList<int> progress;

    // The hooks hold a pointer to this script and write into it, so the script has to outlive them
    // and must stay in place while they are in use.
    RdFillHooks Hooks()
    {
        RdFillHooks h;
        // The request is recorded before it is answered, so refused ones are counted too.
        h.request = [this](const QStringList &gtins, bool publicCards) {
            requests.append({publicCards, gtins});
            return answer(gtins, publicCards);
        };
        h.error = [this](const QString &text, bool goOn) {
            shown << (goOn ? QStringLiteral("?") : QString()) + text;
            // goOn is tested first: a plain error returns false without using up an answer. A
            // question takes the next answer, and an exhausted list means "Нет".
            return goOn && !answers.isEmpty() && answers.takeFirst();
        };
        h.progress = [this](int maximum) { progress << maximum; };
        h.step = [] {};
        h.pending = [] {};
        return h;
    }
    QList<int> Sizes(bool publicCards) const
    {
        QList<int> sizes;
        for (const auto &r : requests)
            if (r.first == publicCards)
                sizes << int(r.second.size());
        return sizes;
    }
};

// The cards of the script's set for the GTINs asked.
std::function<NkCardsReply(const QStringList &, bool)> CardsOf(const QList<Card> &own, const QList<Card> &published)
{
    // Both lists are captured by value because the returned function is used after the arguments
    // are gone. A card is matched by the exact text of its first identifier, so the sets must hold
    // their GTINs in the form the fill asks for.
    return [own, published](const QStringList &gtins, bool publicCards) {
        QList<Card> found;
        for (const Card &c : publicCards ? published : own)
            if (gtins.contains(c.identifiers.first().value))
                found << c;
        return NkCardsReply{found.isEmpty() ? QStringLiteral("{}") : FillReply(found), 200};
    };
}

} // namespace

TEST(CodeTableFill, TheGtinOfACode)
{
    // In the first code 01 is skipped, the next fourteen digits are 04600000000107, and the first
    // of them is dropped. Its literal is split after \x1d because a hex escape swallows the hex
    // digits that follow it, and 91 would become part of that character.
    const struct {
        const char *code;
        const char *gtin;
    } cases[] = {
        {"0104600000000107215abcdef\x1d"
         "91EE06\x1d"
         "92xyz",
         "4600000000107"}, // "01" + GTIN-14 + the rest
        {"010460000000010721abc", "4600000000107"},
        {"4600000000107", "4600000000107"},         // a bare GTIN-13
        {"04600000000107", "4600000000107"},        // a bare GTIN-14 loses its first digit
        {"  04600000000107 \t", "4600000000107"},   // trimmed first
        {"010460000000010721000", "4600000000107"}, // 21 characters: a short code
        {"123456789012345678", ""},                 // 18: a transport code
        {"12345678901234567890", ""},               // 20
        {"1234567890123456789012345", ""},          // 25
        {"", ""},                                   // an empty cell adds nothing
        {"460000000010", ""},                       // 12 digits
        {"01046000000abc7215", ""},                 // no digits where the GTIN is
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::GtinOfCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.gtin)) << c.code;
}

TEST(CodeTableFill, TheGtinsOfTheTableSortedOnceWithoutEmptyCells)
{
    StringTable codes(4, 6);
    const char *cells[] = {"0104600000000114215abc", "",    "4600000000107",
                           "04600000000114",         "   ", "123456789012345678"};
    for (int row = 0; row < 6; ++row)
        codes.SetCells(1, row, QString::fromLatin1(cells[row]));
    // The serialised code and the bare GTIN-14 both become 4600000000114 and count once. The
    // result is sorted, so 4600000000107 comes first although it stands in the third row.
    EXPECT_EQ(nk::CodeTableGtins(codes), (QStringList{"4600000000107", "4600000000114"}));
}

TEST(CodeTableFill, CardsGoToTheirPlacesInTheWorkTable)
{
    const nk::CodeFillRules rules = ChemistryLikeFill();
    // Row 0 holds titles, row 1 attribute ids, and the GTINs follow from row 2 in the order given,
    // so three GTINs make five rows.
    StringTable work = nk::CodeFillWorkTable(rules, {"4600000000107", "0460000000114", "4600000000121"});
    ASSERT_EQ(work.ColCount(), 100);
    ASSERT_EQ(work.RowCount(), 5);

    // The fourteen-digit identifier has to find the thirteen-digit row. 23847 and 28 share column
    // 10, where the later value stays under the earlier title. The declaration is cut at ":::"
    // into its number and a date turned from 2023-05-17 into 17.05.2023, while the certificate has
    // no such part and columns 22 and 23 stay blank. 99001 and 99002 have no fixed place: the
    // first takes column 30, and the second, having a type, takes 31 and 32.
    Card razor = CardOf(QStringLiteral("04600000000107"), U("Бритва \"Острая\""),
                        {FillAttr(12, "Вид товара", "БРИТВА"), FillAttr(25, "Количество в упаковке", "5", "шт"),
                         FillAttr(2644, "Количество лезвий", "3"), FillAttr(23847, "Состав", "сталь", "N1"),
                         FillAttr(28, "Комплектация", "бритва, 2 кассеты"),
                         FillAttr(23557, "Декларация о соответствии", "ЕАЭС N RU Д-1:::2023-05-17"),
                         FillAttr(23561, "Сертификат соответствия", "без даты"), FillAttr(99001, "Цвет ручки", "синий"),
                         FillAttr(99002, "Объём", "250", "мл")});
    razor.brand = U("Север");
    razor.status = QStringLiteral("draft");
    razor.detailedStatus = {QStringLiteral("draft"), QStringLiteral("errors")};
    razor.isSet = true;
    razor.categories = {U("12 Бритвы"), U("Бритвенные принадлежности")};
    Card soap = CardOf(QStringLiteral("460000000114"), U("Мыло"), // 12 digits: a "0" in front
                       {FillAttr(23820, "Номинальный объём", "100", "г"), FillAttr(99001, "Цвет ручки", "белый")});
    Card stranger = CardOf(QStringLiteral("4600000000999"), U("Чужая"), {});
    Card ntin = CardOf(QStringLiteral("4600000000121"), U("Не GTIN"), {});
    // The value matches the row of 4600000000121, so the identifier's type alone keeps this card
    // out.
    ntin.identifiers[0].type = QStringLiteral("ntin");

    // The list returned names the GTINs as the table spells them, not as the cards do.
    const QStringList written = nk::WriteFillCards(rules, work, FillReply({razor, soap, stranger, ntin}));
    EXPECT_EQ(written, (QStringList{"4600000000107", "0460000000114"}));

    // The razor's row.
    const struct {
        int col;
        const char *text;
    } razorCells[] = {
        {0, "4600000000107"},
        {1, "Бритва \"Острая\""},
        {2, "Север"},
        {3, "БРИТВА"},
        {4, "5"},
        {5, "шт"},
        {7, "3"},
        {9, ""},
        {10, "бритва, 2 кассеты"},
        {22, ""},
        {23, ""},
        {24, "ЕАЭС N RU Д-1"},
        {25, "17.05.2023"},
        {30, "синий"},
        {31, "250"},
        {32, "мл"},
        {91, "Набор"},
        {92, "Черновик"},
        {93, "Черновик; Требует изменений"},
        {94, "112233"},
        {95, "Бритвенные принадлежности"},
    };
    for (const auto &c : razorCells)
        EXPECT_EQ(work.Cells(c.col, 2), U(c.text)) << "column " << c.col;
    // The soap: 23820 in the column of 25, the free attribute in the column it found before.
    EXPECT_EQ(work.Cells(0, 3), "0460000000114");
    EXPECT_EQ(work.Cells(4, 3), "100");
    EXPECT_EQ(work.Cells(5, 3), U("г"));
    EXPECT_EQ(work.Cells(30, 3), U("белый"));
    EXPECT_EQ(work.Cells(91, 3), U("Единица товара"));
    EXPECT_EQ(work.Cells(1, 4), QString()) << "a card of another identifier type is not written";

    // Titles once, from the first card that had the attribute; the ids mark their columns.
    const struct {
        // The id in row 1 is what lets a later card find the column of a free attribute. Column 32
        // holds a type and repeats the id of its attribute beside a title of its own; column 5
        // holds a type too and has neither. The fixed columns, such as 0 to 2 and 91 to 95, have
        // titles and no ids.
        int col;
        const char *title;
        const char *id;
    } heads[] = {
        {0, "ГТИН", ""},
        {1, "Наименование", ""},
        {2, "Брэнд", ""},
        {3, "Вид товара", "12"},
        {4, "Количество в упаковке", "25"},
        {5, "", ""},
        {9, "", ""},
        {10, "Состав", "23847"},
        {22, "", ""},
        {23, "", ""},
        {24, "Декларация о соответствии", "23557"},
        {25, "Дата ДС", "23557"},
        {30, "Цвет ручки", "99001"},
        {31, "Объём", "99002"},
        {32, "Тип", "99002"},
        {33, "", ""},
        {91, "Тип карточки", ""},
        {92, "Статус в каталоге", ""},
        {93, "Детальный статус", ""},
        {94, "Id в каталоге", ""},
        {95, "Категория", ""},
    };
    for (const auto &h : heads) {
        EXPECT_EQ(work.Cells(h.col, 0), U(h.title)) << "column " << h.col;
        EXPECT_EQ(work.Cells(h.col, 1), U(h.id)) << "column " << h.col;
    }
}

TEST(CodeTableFill, FreeAttributesEndWhereTheFixedColumnsBegin)
{
    nk::CodeFillRules rules = ChemistryLikeFill();
    StringTable work = nk::CodeFillWorkTable(rules, {"4600000000107"});
    QList<Attr> attrs;
    // Seventy attributes without a type take one column apiece, and columns 30 to 90 hold
    // sixty-one, so v60 is the last one placed and v61 to v69 get no column.
    for (int i = 0; i < 70; ++i)
        attrs << Attr{QStringLiteral("A%1").arg(i), QStringLiteral("v%1").arg(i), QString(), 90000 + i};
    Card card = CardOf(QStringLiteral("4600000000107"), U("Много"), attrs);
    nk::WriteFillCards(rules, work, FillReply({card}));
    EXPECT_EQ(work.Cells(30, 2), "v0");
    EXPECT_EQ(work.Cells(90, 2), "v60");
    EXPECT_EQ(work.Cells(91, 2), U("Единица товара")) << "the card kind is not overwritten";
    EXPECT_EQ(work.Cells(91, 0), U("Тип карточки"));
}

TEST(CodeTableFill, DetailedStatusTexts)
{
    // The order is the function's own: "errors draft published" comes out with published first.
    // The texts are joined by a semicolon, and a value with no known status is returned unchanged
    // instead of getting a fallback wording.
    const struct {
        const char *codes;
        const char *text;
    } cases[] = {
        {"[\"draft\",\"errors\"]", "Черновик; Требует изменений"},
        {"errors draft published", "Опубликована; Черновик; Требует изменений"},
        {"notsigned", "Ожидает подписания"},
        {"moderation", "На модерации"},
        {"unknown", "unknown"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nk::RekvizitStatusText(QString::fromLatin1(c.codes)), U(c.text)) << c.codes;
}

TEST(CodeTableFill, BatchesOfTheSizeGivenOwnCardsFirst)
{
    const nk::CodeFillRules rules = ChemistryLikeFill();
    const QStringList gtins = FillGtins(26);
    StringTable work = nk::CodeFillWorkTable(rules, gtins);
    QList<Card> own;
    for (const QString &gtin : gtins)
        own << CardOf(gtin, QStringLiteral("Товар ") + gtin, {});
    FillScript script;
    script.answer = CardsOf(own, {});
    EXPECT_TRUE(nk::FetchCodeFillCards(rules, work, gtins, 25, script.Hooks()));
    EXPECT_EQ(script.Sizes(false), (QList<int>{25, 1}));
    EXPECT_TRUE(script.Sizes(true).isEmpty()) << "every card was the participant's own";
    // Two batches give a maximum of 2, and 0 closes the progress.
    EXPECT_EQ(script.progress, (QList<int>{2, 0}));
    EXPECT_EQ(script.requests[0].second, gtins.mid(0, 25));
    // The last GTIN has index 25 and the GTIN rows begin at 2, hence row 27; its name shows that
    // the answer to the short batch was written too.
    EXPECT_EQ(work.Cells(1, 27), QStringLiteral("Товар ") + gtins[25]);
    EXPECT_TRUE(script.shown.isEmpty());

    // A batch size from the settings outside 1..25 is held to it.
    FillScript big;
    big.answer = CardsOf(own, {});
    StringTable again = nk::CodeFillWorkTable(rules, gtins);
    nk::FetchCodeFillCards(rules, again, gtins, 40, big.Hooks());
    EXPECT_EQ(big.Sizes(false), (QList<int>{25, 1}));
}

TEST(CodeTableFill, PublishedCardsForARefusedBatchAndForWhatTheOwnAnswerLacks)
{
    const nk::CodeFillRules rules = ChemistryLikeFill();
    // The first GTIN has an own card, the second and fourth are published and the third is in
    // neither set, so its row stays blank while the fetch still succeeds.
    const QStringList gtins = FillGtins(4);
    const Card mine = CardOf(gtins[0], U("Моё"), {});
    const QList<Card> published{CardOf(gtins[1], U("Чужое"), {}), CardOf(gtins[3], U("Чужое 2"), {})};

    // Own 200 without two of them: those two, and only those, among the published cards.
    {
        StringTable work = nk::CodeFillWorkTable(rules, gtins);
        FillScript script;
        script.answer = CardsOf({mine}, published);
        EXPECT_TRUE(nk::FetchCodeFillCards(rules, work, gtins, 25, script.Hooks()));
        ASSERT_EQ(script.requests.size(), 2);
        EXPECT_EQ(script.requests[1], (QPair<bool, QStringList>{true, gtins.mid(1)}));
        EXPECT_EQ(work.Cells(1, 2), U("Моё"));
        EXPECT_EQ(work.Cells(1, 3), U("Чужое"));
        EXPECT_EQ(work.Cells(1, 4), QString());
        EXPECT_EQ(work.Cells(1, 5), U("Чужое 2"));
    }
    // Own 404: the whole batch among the published cards.
    {
        StringTable work = nk::CodeFillWorkTable(rules, gtins);
        FillScript script;
        const auto cards = CardsOf({}, published);
        script.answer = [&](const QStringList &asked, bool publicCards) {
            return publicCards ? cards(asked, true) : NkCardsReply{QStringLiteral("{}"), 404};
        };
        EXPECT_TRUE(nk::FetchCodeFillCards(rules, work, gtins, 25, script.Hooks()));
        ASSERT_EQ(script.requests.size(), 2);
        EXPECT_EQ(script.requests[1], (QPair<bool, QStringList>{true, gtins}));
        EXPECT_EQ(work.Cells(1, 3), U("Чужое"));
        // A 404 to the own request is not told to the user as an error; it just moves the batch to
        // the published cards.
        EXPECT_TRUE(script.shown.isEmpty());
    }
    // No answer at all: the published cards aren't asked, the failure is told.
    {
        StringTable work = nk::CodeFillWorkTable(rules, gtins);
        FillScript script;
        script.answer = [](const QStringList &, bool) { return NkCardsReply{}; };
        EXPECT_FALSE(nk::FetchCodeFillCards(rules, work, gtins, 25, script.Hooks()));
        EXPECT_EQ(script.requests.size(), 1);
        // There is no "?" in front, so this was told as a plain error and the user was given no
        // choice to go on.
        EXPECT_EQ(script.shown, QStringList{U("ОШИБКА!\r\nНациональный каталог не доступен или отсутствует интернет")});
    }
}

TEST(CodeTableFill, ARefusedBatchAsksWhetherToGoOnAndIsAskedAloneAfter)
{
    const nk::CodeFillRules rules = ChemistryLikeFill();
    const QStringList gtins = FillGtins(5);
    QList<Card> own;
    for (const QString &gtin : gtins)
        own << CardOf(gtin, QStringLiteral("Товар"), {});
    const auto cards = CardsOf(own, {});
    int calls = 0;
    auto firstRefused = [&](const QStringList &asked, bool publicCards) {
        // Own and published requests are counted together: the first batch uses up calls 1 and 2,
        // one of either kind.
        ++calls;
        // The first batch refused both ways, everything after answered.
        if (calls <= 2)
            return NkCardsReply{QString(), 500};
        return cards(asked, publicCards);
    };

    // "Да": the batch is passed over, then its GTINs asked one by one.
    {
        StringTable work = nk::CodeFillWorkTable(rules, gtins);
        FillScript script;
        // This copies the function, but the copy still refers to the same counter, which is why
        // calls is set back to 0 before the fetch.
        script.answer = firstRefused;
        script.answers = {true};
        calls = 0;
        EXPECT_TRUE(nk::FetchCodeFillCards(rules, work, gtins, 2, script.Hooks()));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0], U("?ОШИБКА (500)!\r\nНе удалось получить реквизиты по ГТИН из каталога\r\n"
                                     "Продолжить заполнение?"));
        // Five GTINs make batches of 2, 2 and 1; then the two GTINs of the refused batch are asked
        // one at a time.
        EXPECT_EQ(script.Sizes(false), (QList<int>{2, 2, 1, 1, 1}));
        // The main pass counts its 3 batches and the second pass its 2 single GTINs, both closed
        // by 0.
        EXPECT_EQ(script.progress, (QList<int>{3, 0, 2, 0}));
        for (int row = 2; row < 7; ++row)
            EXPECT_EQ(work.Cells(1, row), U("Товар")) << row;
    }
    // "Нет": the fill stops there.
    {
        StringTable work = nk::CodeFillWorkTable(rules, gtins);
        FillScript script;
        script.answer = firstRefused;
        calls = 0;
        EXPECT_FALSE(nk::FetchCodeFillCards(rules, work, gtins, 2, script.Hooks()));
        EXPECT_EQ(script.Sizes(false), QList<int>{2});
        // Nothing was written before the stop, and CodeFillFound tells the caller so from the work
        // table alone.
        EXPECT_FALSE(nk::CodeFillFound(work));
    }
}

TEST(CodeTableFill, TheWorkTableGoesIntoTheCodeRowsOfItsGtinsWithTaggedTitles)
{
    const nk::CodeFillRules rules = ChemistryLikeFill();
    // Codes: two of one GTIN, a bare GTIN-14, one whose serial holds another GTIN, one without
    // a card, an empty row.
    const char *codeCells[] = {
        "0104600000000107215abc",          "0104600000000107215def", "04600000000114",
        "0104600000000107214600000000114", "0104600000000999215jkl", "",
    };
    StringTable codes(6, 6);
    for (int row = 0; row < 6; ++row) {
        codes.SetCells(0, row, QString::number(row + 1));
        codes.SetCells(1, row, QString::fromLatin1(codeCells[row]));
        codes.SetCells(2, row, QStringLiteral("c2"));
        codes.SetCells(3, row, QStringLiteral("c3"));
        // Column 5 lies where the fill writes, so this old text must go, even in rows that get no
        // card.
        codes.SetCells(5, row, QStringLiteral("old"));
    }
    StringTable titles(6, 1);
    titles.SetRows(0, {"№", "Код", "t2", "t3", "t4", "old title"});

    const QStringList gtins = nk::CodeTableGtins(codes);
    ASSERT_EQ(gtins, (QStringList{"4600000000107", "4600000000114", "4600000000999"}));
    StringTable work = nk::CodeFillWorkTable(rules, gtins);
    nk::WriteFillCards(
        rules, work,
        FillReply({CardOf(QStringLiteral("4600000000107"), U("Крем"),
                          {FillAttr(23820, "Количество единиц употребления в потребительской упаковке", "50", "мл"),
                           FillAttr(2630, "Страна", "РОССИЯ"), FillAttr(77, "Аромат", "роза", "вид")}),
                   CardOf(QStringLiteral("4600000000114"), U("Мыло"), {})}));
    ASSERT_TRUE(nk::CodeFillFound(work));

    // Work column c goes to code column c + 4 in the rows whose code has that GTIN, so the card of
    // 4600000000107 is written three times. The code whose serial reads 4600000000114 still
    // belongs to 4600000000107. The empty row is not counted as missing.
    const int missing = nk::ApplyCodeFill(rules, work, codes, titles);
    EXPECT_EQ(missing, 1) << "the code of the GTIN without a card";
    ASSERT_EQ(codes.ColCount(), 100);
    ASSERT_EQ(titles.ColCount(), 100);
    const struct {
        int row;
        const char *gtin;
        const char *name;
    } rows[] = {
        {0, "4600000000107", "Крем"}, {1, "4600000000107", "Крем"}, {2, "4600000000114", "Мыло"},
        {3, "4600000000107", "Крем"}, {4, "4600000000999", ""},     {5, "", ""},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(codes.Cells(4, r.row), QString::fromLatin1(r.gtin)) << r.row;
        EXPECT_EQ(codes.Cells(5, r.row), U(r.name)) << r.row;
        EXPECT_EQ(codes.Cells(2, r.row), QStringLiteral("c2")) << "columns 0 to 3 stay";
    }
    // 23820 sits in work column 4, hence 8 here, with its type beside it in 9. 77 has no fixed
    // place and goes from the free columns 30 and 31 to 34 and 35.
    EXPECT_EQ(codes.Cells(8, 0), "50");
    EXPECT_EQ(codes.Cells(9, 0), U("мл"));
    EXPECT_EQ(codes.Cells(20, 1), U("РОССИЯ"));
    EXPECT_EQ(codes.Cells(34, 0), U("роза"));
    EXPECT_EQ(codes.Cells(35, 0), U("вид"));
    EXPECT_EQ(codes.Cells(8, 2), QString());

    // A hundred empty titles, of which those that must be set are filled in; comparing the whole
    // row then catches a title left over or written in a wrong column. The tag's number is the
    // column less two, so 5 has [Pr3] and 35 has [Pr33], while the GTIN column and those from 95
    // on have none. The long attribute name of 23820 gives way to "В упаковке".
    QStringList expected(100);
    expected[0] = U("№");
    expected[1] = U("Код");
    expected[2] = "t2";
    expected[3] = "t3";
    expected[4] = U("ГТИН");
    expected[5] = U("Наименование [Pr3]");
    expected[6] = U("Брэнд [Pr4]");
    expected[8] = U("В упаковке [Pr6]");
    expected[20] = U("Страна [Pr18]");
    expected[34] = U("Аромат [Pr32]");
    expected[35] = U("Тип [Pr33]");
    expected[95] = U("Тип карточки");
    expected[96] = U("Статус в каталоге");
    expected[97] = U("Детальный статус");
    expected[98] = U("Id в каталоге");
    EXPECT_EQ(titles.Rows(0), expected);
}

TEST(CodeTableFill, ClosingWords)
{
    EXPECT_EQ(nk::CodeFillMissingText(3), U("Не удалось получить данные для всех кодов. Всего 3 шт\r\nПроверьте "
                                            "данные в таблице, если печатаете этикетки"));
    EXPECT_FALSE(nk::CodeFillNothingFoundText().isEmpty());
}

// Every built group's fill places and package grid are sound; each rule catches its fault.
TEST(CodeTableFill, EveryGroupsFillIsSoundAndTheLintCatchesFaults)
{
    for (const nk::CardDescriptor *d : nk::AllDescriptors()) {
        EXPECT_EQ(nk::CodeFillProblems(d->codeFill), QStringList()) << d->caption.toStdString();
        EXPECT_TRUE(!d->packageRowsEditable || d->packageGrid) << d->caption.toStdString();
    }
    // The rules have to be sound before a fault is planted, or the cases below could pass on a
    // problem that was there already.
    EXPECT_EQ(nk::CodeFillProblems(ChemistryLikeFill()), QStringList());
    const struct {
        const char *fault;
        // The functions pick attributes by index and so lean on the order of the chemistry group's
        // list: attrs[15] has to be a document with a date column. Of the planted numbers, column
        // 1 is the name's, 40 lies among the free columns 30 to 90, 91 holds the card kind and 100
        // is one past the last column.
        std::function<void(nk::CodeFillRules &)> plant;
    } cases[] = {
        {"a value in a fixed column", [](nk::CodeFillRules &r) { r.attrs[0].valueCol = 1; }},
        {"a value among the free columns", [](nk::CodeFillRules &r) { r.attrs[0].valueCol = 40; }},
        {"a type over its value", [](nk::CodeFillRules &r) { r.attrs[1].typeCol = r.attrs[1].valueCol; }},
        {"a document without a date", [](nk::CodeFillRules &r) { r.attrs[15].typeCol = -1; }},
        {"an attribute twice", [](nk::CodeFillRules &r) { r.attrs << r.attrs[0]; }},
        {"a shared column filled unlike", [](nk::CodeFillRules &r) { r.attrs[2].typeCol = 6; }},
        {"free columns over the card kind", [](nk::CodeFillRules &r) { r.freeLast = 91; }},
        {"tags past the table", [](nk::CodeFillRules &r) { r.tagLast = 100; }},
        {"no attribute id", [](nk::CodeFillRules &r) { r.attrs[0].attrId = 0; }},
    };
    for (const auto &c : cases) {
        // A fresh copy for the round, so the faults don't add up.
        nk::CodeFillRules rules = ChemistryLikeFill();
        c.plant(rules);
        EXPECT_FALSE(nk::CodeFillProblems(rules).isEmpty()) << c.fault;
    }
}
