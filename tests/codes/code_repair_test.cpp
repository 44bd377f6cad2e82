#include "codes_test.h"

#include "codes/core/code_repair.h"
#include "support/test_text.h"

#include <QAction>

namespace {

} // namespace

TEST(InvertCase, SwapsOnlyLatinLetters)
{
    EXPECT_EQ(InvertCase(QStringLiteral("0104600000000000215AbC")), QStringLiteral("0104600000000000215aBc"));
    EXPECT_EQ(InvertCase(QStringLiteral("zZ09") + kGs + QStringLiteral("93Ёжё!@[`{")),
              QStringLiteral("Zz09") + kGs + QStringLiteral("93Ёжё!@[`{"));
    EXPECT_EQ(InvertCase(QString()), QString());
}

TEST(RusToLatin, TurnsEveryKeyOfTheRussianLayoutIntoItsUsKey)
{
    struct Case {
        QString in;
        QString out;
        bool converted;
    };
    const QList<Case> cases = {
        {QStringLiteral("йцукенгшщзхъфывапролджэячсмитьбюё"), QStringLiteral("qwertyuiop[]asdfghjkl;'zxcvbnm,.`"),
         true},
        {QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ"), QStringLiteral("QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~"),
         true},
        // With a letter typed in Russian the punctuation follows its keys, each once: "," is
        // the key of "?", "?" that of "&" (not "&" twice over).
        {QStringLiteral("01ф.,?"), QStringLiteral("01a/?&"), true},
        // The right double quotation mark alone tells the Russian layout.
        {QStringLiteral("A\u201DB.C"), QStringLiteral("A\"B/C"), true},
        // Punctuation alone does not; Latin, digits, GS and other Cyrillic stay.
        {QStringLiteral("0104.6,0?0"), QStringLiteral("0104.6,0?0"), false},
        {QStringLiteral("Ab1") + kGs + QStringLiteral("ї"), QStringLiteral("Ab1") + kGs + QStringLiteral("ї"), false},
        {QStringLiteral("Ab1") + kGs + QStringLiteral("їя"), QStringLiteral("Ab1") + kGs + QStringLiteral("їz"), true},
        {QString(), QString(), false},
    };
    for (const Case &c : cases) {
        QString text = c.in;
        EXPECT_EQ(RusToLatin(text), c.converted) << c.in.toStdString();
        EXPECT_EQ(text, c.out) << c.in.toStdString();
    }
}

using CodeRepairTest = CodesTest;

TEST_F(CodeRepairTest, CaseInversionFromTheMenuChangesBothCodeColumnsOfEveryRow)
{
    FillCodes({QStringLiteral("0104600000000000215AbCdE") + kGs + QStringLiteral("93xY"),
               QStringLiteral("0104600000000000215ЖжQ")});
    m->nRegister->trigger();
    EXPECT_EQ(Column(0), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(1), (QStringList{"0104600000000000215aBcDe", "0104600000000000215Жжq"}));
    EXPECT_EQ(Column(2), (QStringList{kGs + "93Xy", QString()}));
    m->nRegister->trigger();
    EXPECT_EQ(Column(1), (QStringList{"0104600000000000215AbCdE", "0104600000000000215ЖжQ"}));
}

TEST_F(CodeRepairTest, LayoutRepairFromTheMenuConvertsEachCellThatHoldsRussianKeys)
{
    FillCodes({QStringLiteral("01046000000000002151фы") + kGs + QStringLiteral("93a.b"),
               QStringLiteral("0104600000000000215a.b") + kGs + QStringLiteral("93ЙЦ."),
               QStringLiteral("0104600000000000215a.,")});
    m->nRusEng->trigger();
    // A cell is converted on its own letters only: "." stays in a cell without them.
    EXPECT_EQ(Column(1), (QStringList{"01046000000000002151as", "0104600000000000215a.b", "0104600000000000215a.,"}));
    EXPECT_EQ(Column(2), (QStringList{kGs + "93a.b", kGs + "93QW/", QString()}));
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
}
