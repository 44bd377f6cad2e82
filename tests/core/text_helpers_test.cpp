#include "core/punycode.h"
#include "core/text_helpers.h"
#include "support/test_text.h"

#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>

namespace {
} // namespace

TEST(CheckINN, Table)
{
    const struct {
        const char *inn;
        bool valid;
    } cases[] = {
        {"5400011119", true},
        {"5400011118", false},
        {"7707083893", true},
        {"540001111016", true},
        {"540001111015", false}, // second check digit wrong
        {"540001111023", false}, // first check digit wrong, second fits it
        {"500100732259", true},
        {"54000111110", false},          // 11 digits
        {"54000111191", false},          // 11 digits
        {"540001111", false},            // 9 digits
        {"54000a1119", false},           // letter inside
        {" 540001111", false},           // blank counts as a character
        {"５４０００１１１１９", false}, // full-width digits are not '0'..'9'
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckINN(U(c.inn)), c.valid) << c.inn;
}

TEST(IsDigits, Table)
{
    EXPECT_TRUE(IsDigits(QString()));
    EXPECT_TRUE(IsDigits(QStringLiteral("0123456789")));
    EXPECT_FALSE(IsDigits(QStringLiteral("12 34")));
    EXPECT_FALSE(IsDigits(QStringLiteral("-1")));
    EXPECT_FALSE(IsDigits(U("１２"))); // full-width
    EXPECT_FALSE(IsDigits(U("٣")));    // Arabic-Indic three
}

TEST(EscapeQuotes, OnlyQuotesGetABackslash)
{
    QString value(300, QLatin1Char('x'));
    value[279] = QLatin1Char('"'); // position 280, counted from 1
    const QString escaped = EscapeQuotes(value);
    ASSERT_EQ(escaped.size(), 301);
    EXPECT_EQ(escaped.mid(279, 2), QStringLiteral("\\\""));
    EXPECT_EQ(escaped.left(279), value.left(279));
    EXPECT_EQ(escaped.mid(281), value.mid(280));

    EXPECT_EQ(EscapeQuotes(QString()), QString());
    EXPECT_EQ(EscapeQuotes(QStringLiteral("a\\b\tc\n")), QStringLiteral("a\\b\tc\n"));
    EXPECT_EQ(EscapeQuotes(QStringLiteral("\"\"")), QStringLiteral("\\\"\\\""));
    EXPECT_EQ(EscapeQuotes(QStringLiteral("\\\"")), QStringLiteral("\\\\\"")); // \" -> \\" : the backslash stays single
}

TEST(TextToUtf8, Utf8Bytes)
{
    EXPECT_EQ(TextToUtf8(U("Ёж 1")), QByteArray("\xD0\x81\xD0\xB6 1"));
    EXPECT_TRUE(TextToUtf8(QString()).isEmpty());
}

TEST(TextContains, EmptyNeedleIsNotFound)
{
    EXPECT_FALSE(TextContains(QStringLiteral("abc"), QString()));
    EXPECT_FALSE(TextContains(QString(), QString()));
    EXPECT_TRUE(TextContains(QStringLiteral("abc"), QStringLiteral("bc")));
    EXPECT_FALSE(TextContains(QStringLiteral("abc"), QStringLiteral("BC")));
}

TEST(TrimControls, ControlsAndBlanksAtBothEnds)
{
    EXPECT_EQ(TrimControls(QStringLiteral("\t 01\x1d"
                                          "93ab\r\n")),
              QStringLiteral("01\x1d"
                             "93ab"));
    EXPECT_EQ(TrimControls(QStringLiteral("\x1d\x1d")), QString());
    // Inside the text nothing changes; a no-break space is not a blank here.
    EXPECT_EQ(TrimControls(QStringLiteral("a \x1d b")), QStringLiteral("a \x1d b"));
    EXPECT_EQ(TrimControls(QStringLiteral("\u00a0a")), QStringLiteral("\u00a0a"));
}

TEST(SplitTextLines, CrLfLfAndLoneCr)
{
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\r\n")), QStringList{QStringLiteral("a")});
    EXPECT_EQ(SplitTextLines(QStringLiteral("a\n\nb")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(SplitTextLines(QString()).isEmpty());
}

TEST(CompareAnsi, OrdersByCp1251Bytes)
{
    // cp1251: Z 5A, a 61, Ё A8, ё B8, № B9, А C0, а E0, я FF. Unicode would put
    // ё after я and № after all the letters.
    QStringList texts = {U("я"), U("а"), U("ё"), U("А"), U("№"), U("Ё"), QStringLiteral("a"), QStringLiteral("Z")};
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return CompareAnsi(a, b) < 0; });
    EXPECT_EQ(texts.join(QLatin1Char(',')), U("Z,a,Ё,ё,№,А,а,я"));

    EXPECT_EQ(CompareAnsi(QStringLiteral("ab"), QStringLiteral("ab")), 0);
    EXPECT_LT(CompareAnsi(QStringLiteral("ab"), QStringLiteral("abc")), 0);
    EXPECT_GT(CompareAnsi(U("б"), QStringLiteral("bz")), 0);
    // Characters without a cp1251 byte sort as '?', but distinct texts never compare equal.
    EXPECT_LT(CompareAnsi(U("中"), QStringLiteral("@")), 0);
    EXPECT_NE(CompareAnsi(U("中"), U("文")), 0);
    EXPECT_EQ(CompareAnsi(U("中"), U("文")), -CompareAnsi(U("文"), U("中")));
}

TEST(AnsiCase, CyrillicAndYo)
{
    EXPECT_EQ(AnsiUpperCase(U("ёлка Ёж abc ß")), U("ЁЛКА ЁЖ ABC ß"));
    EXPECT_EQ(AnsiLowerCase(U("ЁЛКА Ёж ABC")), U("ёлка ёж abc"));
    EXPECT_EQ(AnsiUpperCase(QString()), QString());
}

TEST(DomainToPunycode, Table)
{
    const struct {
        const char *host;
        const char *ascii;
    } cases[] = {
        {"bücher.example", "xn--bcher-kva.example"},
        {"example.com", "example.com"},
        {"Example.COM", "Example.COM"},
        {"a..b", "a.xn--.b"},
        {".a", "xn--.a"},
        {"a.", "a.xn--"},
        {"", "xn--"},
        {"localhost", "localhost"},
        {"Bücher", "xn--Bcher-kva"}, // no case folding of the basic letters
        // checked against python3's "punycode" codec
        {"апи.национальный-каталог.рф", "xn--80aqu.xn----7sbabas4ajkhfocclk9d3cvfsa.xn--p1ai"},
        {"пример-тест", "xn----itbbjuqhdlic"},
        {"Пример", "xn--r0a8biqsd"}, // an upper-case Cyrillic letter is encoded by its own value
        {"127.0.0.1", "127.0.0.1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DomainToPunycode(U(c.host)), QString::fromLatin1(c.ascii)) << c.host;
}

// RFC 3492, 7.1 sample strings (mixed case is kept by the encoder).
TEST(DomainToPunycode, RfcSamples)
{
    EXPECT_EQ(DomainToPunycode(U("他们为什么不说中文")), QStringLiteral("xn--ihqwcrb4cv8a8dqg056pqjye"));
    EXPECT_EQ(DomainToPunycode(U("почемужеонинеговорятпорусски")),
              QStringLiteral("xn--b1abfaaepdrnnbgefbadotcwatmq2g4l"));
    EXPECT_EQ(DomainToPunycode(U("3年B組金八先生")), QStringLiteral("xn--3B-ww4c5e180e575a65lsy2b"));
    EXPECT_EQ(DomainToPunycode(U("-> $1.00 <-")), U("-> $1.00 <-")); // ASCII only: unchanged
}

TEST(DomainToPunycode, SurrogatesAreEncodedAsCodeUnits)
{
    // U+1F600 is the code units D83D DE00, each encoded by its own value
    // (python3: "\\ud83d\\ude00".encode("punycode")).
    EXPECT_EQ(DomainToPunycode(U("😀")), QStringLiteral("xn--8c9bk9h"));
    EXPECT_EQ(DomainToPunycode(U("a😀.b")), QStringLiteral("xn--a-8f4gp1m.b"));
}

TEST(DomainToPunycode, OverflowKeepsTheLabel)
{
    // (0xFFFF - 128) * (66000 + 1) passes 2^32: the encoder gives up.
    const QString huge = QString(66000, QLatin1Char('a')) + QChar(0xFFFF);
    EXPECT_EQ(DomainToPunycode(huge + QStringLiteral(".ru")), huge + QStringLiteral(".ru"));
    const QString fits = QString(1000, QLatin1Char('a')) + QChar(0xFFFF);
    EXPECT_EQ(DomainToPunycode(fits),
              QStringLiteral("xn--") + QString(1000, QLatin1Char('a')) + QStringLiteral("-1x1654c"));
}
