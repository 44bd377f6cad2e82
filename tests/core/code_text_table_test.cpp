/*
 * Checks how a table of code and text rows answers a lookup and lists its codes. One small table
 * with a repeated code, a prefix pair and an empty code serves both tests, while the rule passed
 * with it decides how found and missing codes are shown.
 */
#include "core/code_text_table.h"

#include <gtest/gtest.h>

namespace {

using Shown = CodeTextTable::Shown;
using Missing = CodeTextTable::Missing;

// "AB" is a prefix of "ABC" and "ab" differs only in case: neither may match the other.
const CodeTextTable::Rows kRows =
    CodeTextTable::Utf8Rows({{"AB", "Первый"}, {"ABC", "Второй"}, {"AB", "Повтор"}, {"", "Пустой"}});

} // namespace

TEST(CodeTextTable, FoundTextsAndTheRuleForMissingCodes)
{
    const struct {
        CodeTextTable::Rule rule;
        const char *code;
        const char *text;
    } cases[] = {
        {{Shown::Text, Missing::Code}, "AB", "Первый"}, // the first row of a code wins
        {{Shown::Text, Missing::Code}, "ABC", "Второй"},
        {{Shown::Text, Missing::Code}, "", "Пустой"},
        {{Shown::TextAndCode, Missing::Code}, "ABC", "Второй (ABC)"},
        {{Shown::Text, Missing::Code}, "ab", "ab"},
        {{Shown::Text, Missing::Empty}, "A", ""},
        {{Shown::Text, Missing::Fixed, "Неизвестен"}, "ABCD", "Неизвестен"},
        {{Shown::TextAndCode, Missing::FixedAndCode, "Не определен"}, "X", "Не определен (X)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodeTextTable(kRows, c.rule).Lookup(QString::fromUtf8(c.code)), QString::fromUtf8(c.text)) << c.code;
}

TEST(CodeTextTable, CodesKeepTableOrderWithRepeats)
{
    // Lookup stops at the first "AB", but the list of codes still holds both, and the empty code
    // too.
    const CodeTextTable table(kRows, {Shown::Text, Missing::Code});
    EXPECT_EQ(table.Codes(), QStringList({"AB", "ABC", "AB", ""}));
}
