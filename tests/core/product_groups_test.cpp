/*
 * Pins down the rules and the profiles of the product groups as tables of expected values. A group
 * code leads to its rules, and a selector caption leads to a profile that holds such a code;
 * several captions may share one code and differ by their tag. The rules are compared field by
 * field, the profiles by position, so changing a rule or reordering the selector's list means
 * changing the matching row here.
 */
#include "core/product_groups.h"

#include <gtest/gtest.h>

TEST(GroupRules, EachGroupCodeDecidesItsRules)
{
    using P = ReportPlace;
    using N = NameParts;
    // Flags, one letter each when set: e expiry, v VETIS, b batch, a alcohol, f files by name,
    // s sets apart, c 25-character code, r repaired codes, k card form fills, l more list
    // columns, q saved list quoted, t titles, p no payment type, n no question without a list,
    // x no packaging XML files.
    const struct {
        const char *code;
        // 31 except for chemistry, which has 24.
        int tailCut;
        // Checked apart from the tail cut because the two can differ: radio and gadgets cut at 31
        // but report 38 characters.
        int reportLength;
        // Set for three groups only: radio and gadgets share one kind of place, softdrinks has
        // another.
        P place;
        N parts;
        // A letter that is absent is checked too: "k" for furslp demands that the card form fills
        // the table and that the other flags have their unset value.
        const char *flags;
    } cases[] = {
        {"lp", 31, 31, P::None, N::Lp, "skp"},
        {"furslp", 31, 31, P::None, N::Lp, "k"},
        {"shoes", 31, 31, P::None, N::Shoes, "p"},
        {"perfumery", 31, 31, P::None, N::Chemistry, "sp"},
        {"tires", 31, 31, P::None, N::None, "p"},
        {"electronics", 31, 31, P::None, N::None, "p"},
        {"chemistry", 24, 24, P::None, N::Chemistry, "eakx"},
        {"toys", 31, 31, P::None, N::Toys, "erkx"},
        {"autofluids", 31, 31, P::None, N::None, "erknx"},
        {"radio", 31, 38, P::FiasOrKpp, N::Radio, "k"},
        {"gadgets", 31, 38, P::FiasOrKpp, N::Gadgets, "kq"},
        {"milk", 31, 31, P::None, N::Milk, ""},
        {"grocery", 31, 31, P::None, N::None, "ft"},
        {"sweets", 31, 31, P::None, N::None, "ft"},
        {"nabeer", 31, 31, P::None, N::None, "fct"},
        {"softdrinks", 31, 31, P::Participant, N::None, "ef"},
        {"beer", 31, 31, P::None, N::None, "c"},
        {"bio", 31, 31, P::None, N::None, "evl"},
        {"wheelchairs", 31, 31, P::None, N::None, "eb"},
        {"antiseptic", 31, 31, P::None, N::None, "e"},
        {"bicycle", 31, 31, P::None, N::None, ""}, // a group without rules of its own
        {"", 31, 31, P::None, N::None, ""},
    };
    for (const auto &c : cases) {
        // An unknown or empty code still yields rules. The "bicycle" and "" rows state these
        // defaults: lengths of 31, no place, no name parts and no flags.
        const GroupRules &r = GroupRulesOf(QString::fromLatin1(c.code));
        const QString flags = QString::fromLatin1(c.flags);
        const auto has = [&flags](char letter) { return flags.contains(QLatin1Char(letter)); };
        EXPECT_EQ(r.tailCutLength, c.tailCut) << c.code;
        EXPECT_EQ(r.reportCodeLength, c.reportLength) << c.code;
        EXPECT_EQ(r.reportPlace, c.place) << c.code;
        EXPECT_EQ(r.nameParts, c.parts) << c.code;
        EXPECT_EQ(r.reportExpiry, has('e')) << c.code;
        EXPECT_EQ(r.reportNeedsVetis, has('v')) << c.code;
        EXPECT_EQ(r.reportBatch, has('b')) << c.code;
        EXPECT_EQ(r.reportAlcohol, has('a')) << c.code;
        EXPECT_EQ(r.codeFilesByName, has('f')) << c.code;
        EXPECT_EQ(r.setsDownloadedApart, has('s')) << c.code;
        EXPECT_EQ(r.code25BeforeCheck, has('c')) << c.code;
        EXPECT_EQ(r.repairsShortCodes, has('r')) << c.code;
        EXPECT_EQ(r.cardFormFillsTable, has('k')) << c.code;
        EXPECT_EQ(r.listHasVetColumns, has('l')) << c.code;
        EXPECT_EQ(r.savedListQuotedAttributes, has('q')) << c.code;
        // Here only the number of titles is checked, six or none; their texts are compared in the
        // next test for two of the groups.
        EXPECT_EQ(r.gtinListTitles.size(), has('t') ? 6 : 0) << c.code;
        // This flag and the next are inverted: "p" and "n" mark a rule that is switched off, so a
        // group with the defaults needs no letters.
        EXPECT_EQ(r.orderPaymentType, !has('p')) << c.code;
        EXPECT_EQ(r.orderWithoutListAsks, !has('n')) << c.code;
        EXPECT_EQ(r.noAggregationFiles, has('x')) << c.code;
    }
}

TEST(GroupRules, GtinListTitlesOfTheFoodGroups)
{
    // Joining with a bar makes empty titles visible: the closing bar stands for an empty sixth
    // title. In the list for nabeer the last two are empty.
    EXPECT_EQ(GroupRulesOf(QStringLiteral("sweets")).gtinListTitles.join(QLatin1Char('|')),
              QStringLiteral("Объем, вес нетто|Тип упаковки|Материал упаковки|Начинка|Состав|"));
    EXPECT_EQ(GroupRulesOf(QStringLiteral("nabeer")).gtinListTitles.join(QLatin1Char('|')),
              QStringLiteral("Объем|Тип упаковки|Материал упаковки|Алкоголь||"));
}

TEST(GroupProfiles, CaptionsCodesAndGtinListNamesInTheSelectorsOrder)
{
    const struct {
        const char16_t *caption;
        // Not a unique key: "lp" stands in three rows, which only the caption and the tag tell
        // apart.
        const char *code;
        const char *tag;
    } cases[] = {
        // clang-format off
        {u"ПРЕДМЕТЫ ОДЕЖДЫ, БЕЛЬЕ", "lp", ""},
        {u"ОДЕЖДА ( 1 СЛОЙ, ДЕТСКАЯ)", "lp", "lp3v"},
        {u"ОДЕЖДА ИНДИВИДУАЛЬНОЙ ЗАЩИТЫ", "lp", "lp4v"},
        {u"ОБУВНЫЕ ТОВАРЫ", "shoes", ""},
        {u"ДУХИ И ТУАЛЕТНАЯ ВОДА", "perfumery", ""},
        {u"ШИНЫ И ПОКРЫШКИ", "tires", ""},
        {u"БИОЛОГИЧЕСКИ АКТИВНЫЕ ДОБАВКИ", "bio", ""},
        {u"ВЕЛОСИПЕДЫ И РАМЫ", "bicycle", ""},
        {u"МЕДИЦИНСКИЕ ИЗДЕЛИЯ", "wheelchairs", ""},
        {u"АНТИСЕПТИКИ", "antiseptic", ""},
        {u"ИГРЫ И ИГРУШКИ ДЛЯ ДЕТЕЙ", "toys", ""},
        {u"МОТОРНЫЕ МАСЛА", "autofluids", ""},
        {u"КОСМЕТИКА, БЫТОВАЯ ХИМИЯ", "chemistry", ""},
        {u"НАТУРАЛЬНЫЙ МЕХ", "furslp", ""},
        {u"РАДИОЭЛЕКТРОННАЯ ПРОДУКЦИЯ", "radio", ""},
        {u"НОУТБУКИ И СМАРТФОНЫ", "gadgets", ""},
        // clang-format on
    };
    const QList<GroupProfile> &profiles = GroupProfiles();
    // Stops the test when the sizes differ, since the loop runs over the profiles and indexes the
    // cases with the same number.
    ASSERT_EQ(profiles.size(), qsizetype(std::size(cases)));
    // Comparing by index makes the order part of the check, so a new profile needs its row at the
    // same position.
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        const auto &c = cases[i];
        EXPECT_EQ(profiles[i].caption, QString::fromUtf16(c.caption)) << i;
        EXPECT_EQ(profiles[i].code, QString::fromLatin1(c.code)) << i;
        EXPECT_EQ(profiles[i].gtinListTag, QString::fromLatin1(c.tag)) << i;
    }
    // An unknown caption gives a null pointer, not a default profile, unlike the lookup of rules
    // by code; a caller has to test for it.
    EXPECT_EQ(GroupProfileByCaption(QStringLiteral("НЕТ ТАКОЙ")), nullptr);
}
