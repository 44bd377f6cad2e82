// The name rule's pieces over a rule shaped otherwise than the clothing form's: a kind,
// a brand and a volume with its unit; and the country's name cut from a list entry.
#include "catalogue/card_name_rule.h"

#include <gtest/gtest.h>

using namespace nk;

namespace {

QString U(const char *text)
{
    return QString::fromUtf8(text);
}

NameRule VolumeRule()
{
    NameRule r;
    r.pieces = {
        {.part = NamePart::Base, .field = "ACcbVid"},
        {.part = NamePart::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.flag = "cbVolume",
         .field = "edVolume",
         .prefix = QStringLiteral(", объем "),
         .field2 = "cbArtikul",
         .between = QStringLiteral(" ")},
        {.flag = "cbFormat", .field = "cbFormat", .prefix = QStringLiteral(", "), .textCase = NameCase::Lower},
    };
    r.noBrand = {QStringLiteral("нет")};
    return r;
}

} // namespace

TEST(CardNameRule, PiecesInOrderByTheirFlags)
{
    const NameRule rule = VolumeRule();
    const struct {
        const char *name;
        QSet<QString> flags;
        const char *kind, *brand, *volume, *unit, *format;
        const char *expected;
    } cases[] = {
        {"every flag",
         {"cbBrand", "cbVolume", "cbFormat"},
         "ГЕЛЬ",
         "Лесная поляна",
         "50",
         "мл",
         "ЖИДКОСТЬ",
         "Гель Лесная поляна, объем 50 мл, жидкость"},
        {"no flag", {}, "ГЕЛЬ", "Лесная поляна", "50", "мл", "ЖИДКОСТЬ", "Гель"},
        {"a piece without text keeps its words", {"cbVolume"}, "ГЕЛЬ", "", "", "мл", "", "Гель, объем  мл"},
        {"no brand", {"cbBrand"}, "ГЕЛЬ", " НеТ ", "", "", "", "Гель"},
        {"no base, no name", {"cbBrand", "cbVolume"}, "  ", "Лесная поляна", "50", "мл", "", ""},
    };
    for (const auto &c : cases) {
        NameInputs in;
        in.flags = c.flags;
        in.texts = {{"ACcbVid", U(c.kind)},
                    {"ACcbBrand", U(c.brand)},
                    {"edVolume", U(c.volume)},
                    {"cbArtikul", U(c.unit)},
                    {"cbFormat", U(c.format)}};
        EXPECT_EQ(BuildName(rule, in), U(c.expected)) << c.name;
    }
    EXPECT_EQ(NameFields(rule), QStringList({"ACcbVid", "ACcbBrand", "edVolume", "cbArtikul", "cbFormat"}));
}

TEST(CardNameRule, CountryForTheName)
{
    const struct {
        const char *country;
        const char *name;
    } cases[] = {
        {"643: РОССИЯ (RU|RUS)", "Россия"},
        {" 036: АВСТРАЛИЯ (AU|AUS) ", "Австралия"},
        {"РОССИЯ", "Россия"},
        {"РФ", ""},
        {"12345", ""},
        // Only the last bracket goes.
        {"166: КОКОСОВЫЕ (КИЛИНГ) ОСТРОВА (CC|CCK)", "Кокосовые (килинг) острова"},
        // A code without its blank stays.
        {"643:РОССИЯ", "643:россия"},
        {"(RU|RUS)", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountryForName(U(c.country)), U(c.name)) << c.country;
}
