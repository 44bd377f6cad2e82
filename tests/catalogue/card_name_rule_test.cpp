// The name rule's pieces over a rule shaped otherwise than the clothing form's: a kind,
// a brand and a volume with its unit; and the country's name cut from a list entry.
#include "catalogue/core/card_name_rule.h"
#include "support/test_text.h"

#include <gtest/gtest.h>

// The pieces name only the members that differ from their defaults.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif

using namespace nk;

namespace {

// The base piece carries no flag, so it is written even when the flag set is empty; the other
// pieces appear only when their flag is set.
NameRule VolumeRule()
{
    NameRule r;
    // The list order is the order of the text in the name and also the order in which NameFields
    // returns the fields. In the last piece "cbFormat" serves as both the flag and the field.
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
    // The word is matched without regard to case or surrounding blanks: " НеТ " counts as no
    // brand, and the piece's leading blank goes with it, leaving "Гель".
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
    // With "cbVolume" set and an empty volume, ", объем ", nothing, " " and "мл" are joined, hence
    // the two blanks in the expected text. A base of blanks alone empties the whole name, whatever
    // the flags add.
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
    // Within a piece the field comes before field2. Names used only as flags, such as "cbVolume",
    // are not listed.
    EXPECT_EQ(NameFields(rule), QStringList({"ACcbVid", "ACcbBrand", "edVolume", "cbArtikul", "cbFormat"}));
}

// A rule led by a typed prefix: the product type is capitalised only when it opens the
// name, and a unit's word follows its entry.
TEST(CardNameRule, PrefixLeadAndEntryWords)
{
    NameRule r;
    // The gender piece must stand just before the volume piece, since it supplies the ", вес" that
    // " 100 г" continues. The last piece is trimmed before it is tested for emptiness, so a finish
    // of " " adds no comma.
    r.pieces = {
        {.field = "edPrefiks", .trimmed = true},
        {.part = NamePart::Lead, .flag = "cbTipProd", .field = "cbTipTNVed", .prefix = QStringLiteral(", ")},
        {.part = NamePart::Brand, .flag = "cbBrand", .field = "ACcbBrand", .prefix = QStringLiteral(" ")},
        {.part = NamePart::Gender, .flag = "cbVes", .field = "cbEi"},
        {.flag = "cbVes",
         .field = "edVolume",
         .prefix = QStringLiteral(" "),
         .trimmed = true,
         .field2 = "cbEi",
         .between = QStringLiteral(" ")},
        {.flag = "cbForma", .field = "edFormVip", .prefix = QStringLiteral(", "), .textCase = NameCase::Lower},
        {.field = "edFinish", .prefix = QStringLiteral(", "), .skipEmpty = true, .trimmed = true},
    };
    // Keys are entry indexes, and -1 serves any index without a row of its own: unit 0 gives ",
    // объем", unit 1 gives ", вес". The comma is part of the word because the gender piece has no
    // prefix.
    r.genders = {{0, {QStringLiteral(", объем")}}, {-1, {QStringLiteral(", вес")}}};
    // The prefix and finish pieces have no flag, so clearing every flag gives an empty name only
    // because both texts are empty too.
    const QSet<QString> all = {"cbTipProd", "cbBrand", "cbVes", "cbForma"};
    const struct {
        const char *name;
        QSet<QString> flags;
        const char *prefix;
        int unit;
        const char *finish;
        const char *expected;
    } cases[] = {
        {"with the prefix", all, " Биологически активная добавка ", 1, "",
         "Биологически активная добавка, кофе сублимированный Лесная поляна, вес 100 г, порошок"},
        {"without it", all, "", 1, " ", "Кофе сублимированный Лесная поляна, вес 100 г, порошок"},
        {"the first unit's word", all, "", 0, "", "Кофе сублимированный Лесная поляна, объем 100 мл, порошок"},
        {"a closing text", {"cbTipProd"}, "", 1, " в банке", "Кофе сублимированный, в банке"},
        {"every flag cleared", {}, "", 1, "", ""},
    };
    for (const auto &c : cases) {
        NameInputs in;
        in.flags = c.flags;
        in.texts = {
            {"edPrefiks", U(c.prefix)}, {"cbTipTNVed", U("КОФЕ СУБЛИМИРОВАННЫЙ ")}, {"ACcbBrand", U("Лесная поляна")},
            {"edVolume", U(" 100")},    {"cbEi", c.unit ? U("г") : U("мл")},        {"edFormVip", U("ПОРОШОК")},
            {"edFinish", U(c.finish)}};
        // The index picks the gender word while the text of "cbEi" is what gets printed, so both
        // are taken from c.unit to stay in step.
        in.entries = {{"cbEi", c.unit}};
        EXPECT_EQ(BuildName(r, in), U(c.expected)) << c.name;
    }
}

// "643: РОССИЯ (RU|RUS)" loses its code and bracket, then only the first character is capitalised
// and the rest lowered. That is why "килинг" stays small inside its bracket, and why "643:россия",
// which begins with a digit, has no capital.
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
