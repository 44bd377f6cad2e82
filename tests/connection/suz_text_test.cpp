/*
 * Checks the text helpers behind the exchange pages and the row sorting of their grid, without
 * starting the program. Most tests are tables of input and expected output. The comparers matter
 * beyond their own test: the sort expectations at the end rest on the same byte order, in which
 * capitals come before small letters.
 */
#include "connection/core/suz_text.h"
#include "connection/zakaz_grid.h"
#include "support/test_text.h"
#include "widgets/string_grid.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

} // namespace

// Were the percent sign coded later, the %2F made from a slash would turn into %252F. Only listed
// punctuation is coded: blanks, ~, #, square brackets and Cyrillic letters pass unchanged, so this
// is not a general URL encoder.
TEST(SuzText, EscapeQueryValue)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"a%b/c", "a%25b%2Fc"}, // the percent sign is coded once, before anything else
        {"%2F", "%252F"},
        {"!\\\"&'*+-./_,:;=<>?()", "%21%5C%22%26%27%2A%2B%2D%2E%2F%5F%2C%3A%3B%3D%3C%3E%3F%28%29"},
        {"0104600000000017215'Nx", "0104600000000017215%27Nx"},
        {"AZaz09 ~#[]Ё", "AZaz09 ~#[]Ё"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EscapeQueryValue(U(c.in)), U(c.out)) << c.in;
}

// A colon becomes an underscore, both slashes become a hyphen, and the other unwanted characters
// become blanks; dots stay, so an extension survives.
TEST(SuzText, CleanFileName)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"Заказ 12:30/01.txt", "Заказ 12_30-01.txt"},
        {"  \\a*b?c\"d<e>f+g|h%i!j@k  ", "-a b c d e f g h i j k"},
        {"*name?", "name"}, // blanks made at the ends are trimmed too
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString out = CleanFileName(U(c.in));
        EXPECT_EQ(out, U(c.out)) << c.in;
        // Characters are replaced one for one and then trimmed, so a name can only keep its length
        // or shrink.
        EXPECT_LE(out.size(), U(c.in).size());
    }
}

// Named and numeric entities are both decoded, in one pass per kind over the whole text. A bare
// ampersand that starts no entity is kept.
TEST(SuzText, XMLtoStringIsCaseInsensitiveAndOrdered)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"&lt;a&GT;&#60;&#62;&AMP;&#38;&apos;&#39;&Quot;&#34;", "<a><>&&''\"\""},
        {"ООО &quot;Ромашка&quot;", "ООО \"Ромашка\""},
        // "&amp;" comes after "&lt;": the uncovered "&lt;" stays; "&quot;" comes after
        // "&amp;": the uncovered one becomes a quote.
        {"&amp;lt;", "&lt;"},
        {"&amp;quot;", "\""},
        {"a & b", "a & b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XMLtoString(U(c.in)), U(c.out)) << c.in;
}

TEST(SuzText, WrapReportValue)
{
    const QString blanks(40, QLatin1Char(' '));
    QString text;
    // The repeating alphabet makes a cut that is one character off visible in the comparison.
    for (int i = 0; i < 200; ++i)
        text += QChar(u'a' + i % 26);
    const QStringList lines = WrapReportValue(text).split(QStringLiteral("\r\n"));
    // 200 characters split into 87 + 47 + 47 + 19. Continuation lines carry 40 blanks, so a full
    // one is again 87 wide and the last is 40 + 19 = 59.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], text.left(87));
    EXPECT_EQ(lines[1], blanks + text.mid(87, 47));
    EXPECT_EQ(lines[2], blanks + text.mid(134, 47));
    EXPECT_EQ(lines[3], blanks + text.mid(181));
    EXPECT_EQ(lines[3].size(), 59);

    // Exactly 87 characters still fit, so neither a line break nor an empty second line may
    // appear.
    const QString short87(87, QLatin1Char('x'));
    EXPECT_EQ(WrapReportValue(short87), short87);
    // One blank at the start of the rest is dropped before the indent.
    const QString withBlank = short87 + QStringLiteral(" tail");
    EXPECT_EQ(WrapReportValue(withBlank), short87 + QStringLiteral("\r\n") + blanks + QStringLiteral("tail"));
}

// The bias is in minutes and is subtracted. Seconds are cut, not rounded: 4000000000 falls 40
// seconds into its minute and still gives 10:06.
TEST(SuzText, UnixTimeToStr)
{
    EXPECT_EQ(UnixTimeToStr(0, 0), QStringLiteral("01.01.1970 00:00"));
    // Moscow time: bias -180 adds three hours, also across midnight.
    EXPECT_EQ(UnixTimeToStr(1700000000u, -180), QStringLiteral("15.11.2023 01:13"));
    EXPECT_EQ(UnixTimeToStr(1700000000u, 0), QStringLiteral("14.11.2023 22:13"));
    // Unsigned seconds beyond 2038.
    EXPECT_EQ(UnixTimeToStr(4000000000u, -180), QStringLiteral("02.10.2096 10:06"));
}

// Returns the part before the first marker and leaves the rest in the argument, so repeated calls
// walk through a list. A missing or empty marker hands over the whole text and leaves nothing. An
// empty head alone doesn't mean the end, as the leading comma shows.
TEST(SuzText, CutAtMarker)
{
    const struct {
        const char *text;
        const char *marker;
        const char *head;
        const char *rest;
    } cases[] = {
        {"CN=Ромашка, SN=Иванов", ", ", "CN=Ромашка", "SN=Иванов"},
        {"a,b,c", ",", "a", "b,c"},
        {"abc", ",", "abc", ""},
        {"abc", "", "abc", ""},
        {",abc", ",", "", "abc"},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, because the call changes its argument.
        QString text = U(c.text);
        EXPECT_EQ(CutAtMarker(text, U(c.marker)), U(c.head)) << c.text;
        EXPECT_EQ(text, U(c.rest)) << c.text;
    }
}

TEST(SuzText, Comparers)
{
    EXPECT_LT(CompareTextAscending(QStringLiteral("B"), QStringLiteral("a")), 0); // bytes, not case-folded
    EXPECT_LT(CompareTextAscending(QStringLiteral("10"), QStringLiteral("2")), 0);
    EXPECT_LT(CompareTextAscending(U("Я"), U("а")), 0); // cp1251: Я 0xDF, а 0xE0
    EXPECT_LT(CompareTextAscending(QStringLiteral("z"), U("Ё")), 0);
    EXPECT_GT(CompareTextDescending(QStringLiteral("a"), QStringLiteral("b")), 0);
    EXPECT_EQ(CompareTextAscending(QStringLiteral("x"), QStringLiteral("x")), 0);

    // The trailing letters run against the dates, so only a comparison by time gives this result.
    EXPECT_LT(
        CompareDateTimeAscending(QStringLiteral("02.01.2024 10:00:00 b"), QStringLiteral("10.01.2024 09:00:00 a")), 0);
    EXPECT_GT(CompareDateTimeAscending(QStringLiteral("01.01.2024 10:00:01"), QStringLiteral("01.01.2024 10:00:00")),
              0);
    // Text after the time is not looked at.
    EXPECT_EQ(
        CompareDateTimeAscending(QStringLiteral("01.01.2024 10:00:00 zzz"), QStringLiteral("01.01.2024 10:00:00 aaa")),
        0);
    // Text that isn't a date throws instead of sorting somewhere, so callers must be ready for the
    // exception.
    EXPECT_THROW(CompareDateTimeAscending(QStringLiteral("история"), QStringLiteral("01.01.2024")),
                 std::invalid_argument);
}

// The result is empty unless the whole text is a real date, with an optional time. A bad time
// rejects everything and doesn't fall back to the date alone.
TEST(SuzText, ReadDateTime)
{
    EXPECT_EQ(ReadDateTime(QStringLiteral("15.03.2026 20:20:00")), QDateTime(QDate(2026, 3, 15), QTime(20, 20)));
    EXPECT_EQ(ReadDateTime(QStringLiteral("15.03.2026")), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    EXPECT_EQ(ReadDateTime(QStringLiteral("5.3.2026 7:05")), QDateTime(QDate(2026, 3, 5), QTime(7, 5)));
    EXPECT_FALSE(ReadDateTime(QStringLiteral("31.02.2026")));
    EXPECT_FALSE(ReadDateTime(QStringLiteral("15.03.2026 25:00")));
    EXPECT_FALSE(ReadDateTime(QStringLiteral("15.03.2026 x")));
    // The second argument lets unreadable text after the date pass.
    EXPECT_TRUE(ReadDateTime(QStringLiteral("15.03.2026 x"), true));
    EXPECT_FALSE(ReadDateTime(QString()));
}

TEST(SuzText, SortZakazRows)
{
    StringGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(5);
    const QStringList rows[] = {
        {QStringLiteral("№"), QStringLiteral("GTIN"), QStringLiteral("Статус")},
        {QStringLiteral("10"), QStringLiteral("b"), QStringLiteral("x")},
        {QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("y")},
        {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("z")},
        {QStringLiteral("3"), QStringLiteral("B"), QStringLiteral("w")},
    };
    for (int r = 0; r < 5; ++r)
        grid.SetRows(r, rows[r]);
    // Skips the title row and reads the grid anew at each call, so it shows the order after the
    // latest sort.
    const auto column = [&grid](int col) {
        QStringList out;
        for (int r = 1; r < grid.RowCount(); ++r)
            out << grid.Cells(col, r);
        return out;
    };

    SortZakazRows(&grid, 1, 1);
    EXPECT_EQ(column(1), (QStringList{"B", "C", "a", "b"}));  // byte order: capitals first
    EXPECT_EQ(column(0), (QStringList{"3", "2", "1", "10"})); // whole rows move
    EXPECT_EQ(grid.Rows(0), rows[0]);                         // the title row stays
    SortZakazRows(&grid, 1, 2);
    EXPECT_EQ(column(1), (QStringList{"b", "a", "C", "B"}));
    // Mode 0 (and column 0 in any mode): row numbers padded to 8 digits, so 2 before 10.
    SortZakazRows(&grid, 1, 0);
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "10"}));
    // Column 0 uses the padded keys in descending order too, so 10 comes first and not 3.
    SortZakazRows(&grid, 0, 2);
    EXPECT_EQ(column(0), (QStringList{"10", "3", "2", "1"}));
}
