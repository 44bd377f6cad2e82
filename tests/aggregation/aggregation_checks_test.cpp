/*
 * Drives the two form checks, CheckAgregat and CheckATK, with tables of cases, and pins the
 * message, the control and the flags that a failing input gives. A CheckAgregat case starts from
 * the passing panel of Filled, alters it through a lambda and goes through Expect, so a problem
 * comes from the altered fields. The ATK cases carry their own input and run in their own loop.
 * The last test asks the length rules directly, without a panel, for the lengths 0 to 80.
 */
#include "aggregation/core/aggregation_checks.h"
#include "aggregation/core/aggregation_texts.h"
#include "core/string_table.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace aggregation;

namespace {

// Has a right check digit, so cases that leave the INN alone get past the INN check.
const QString kChecksInn = QStringLiteral("7707083893");
// The last digit is the right check digit: the 17 digits after 00, weighted 3, 1, 3 and so on from
// the left, give 84 + 18 = 102, and 8 more make 110. The broken codes below are derived from it.
const QString kCheckedSscc20 = QStringLiteral("00046098765000000018");

// Filler for cases where the length alone decides; a count of 0 gives an empty string.
QString Chars(int count)
{
    return QString(count, QLatin1Char('7'));
}

// A package code of `length` characters for a type: for an SSCC of its lengths an SSCC.
QString PackageCode(PackageType type, int length)
{
    // Eighteen sevens would not do here: their weighted sum is 189 + 56 = 245, which needs check
    // digit 5, so the check digit would fail and not the length. Taking 18 characters from the
    // right drops the leading 00.
    if (type == PackageType::Sscc && (length == 18 || length == 20))
        return kCheckedSscc20.right(length);
    // An SSCC of any other length is plain sevens, since its length already makes it fail.
    return Chars(length);
}

// A panel that passes: the aggregation of one SSCC.
AggregationCheckParams Filled()
{
    // The panel is built anew on each call, so a change made by one case can't leak into the next.
    AggregationCheckParams p;
    p.INN_CZ = kChecksInn;
    p.kind = AggregationKind::Aggregation;
    p.type = PackageType::Sscc;
    p.edSSCC = kCheckedSscc20;
    p.cbATK = kCheckedSscc20;
    return p;
}

// The defaults describe a problem that neither paints its control nor selects a row, so most cases
// name just the message and the control. A `selectRow` of -1 means that no row is selected.
struct Case {
    const char *name;
    std::function<void(AggregationCheckParams &)> change;
    QString message; // empty: the check passes
    const char *control = "";
    bool paint = false;
    int selectRow = -1;
};

// Runs one case: the lambda edits a fresh passing panel, then the check's first problem is
// compared with the expected one. The flags are compared only if ExpectFirstProblem returns true.
void Expect(const Case &c)
{
    AggregationCheckParams p = Filled();
    c.change(p);
    const AggregationCheck check = CheckAgregat(p);
    if (!ExpectFirstProblem(check.problem, c.name, c.message, c.control, FormProblem::Kind::Stop))
        return;
    EXPECT_EQ(check.paint, c.paint) << c.name;
    EXPECT_EQ(check.selectRow, c.selectRow) << c.name;
}

// The typed package of one type and length.
std::function<void(AggregationCheckParams &)> Typed(PackageType type, int length)
{
    // The blanks around the code show that the length is taken after trimming: an SSCC of 18
    // arrives as 21 characters and still passes. With length 0 the field holds three blanks and
    // counts as empty.
    return [=](AggregationCheckParams &p) {
        p.type = type;
        p.edSSCC = QStringLiteral("  ") + PackageCode(type, length) + QStringLiteral(" ");
    };
}

// Builds the expected table message. `row` counts from 1, as the user sees it, while `selectRow`
// counts from 0. No separator is added before the number because the texts passed as `first` end
// in two blanks themselves.
QString TableMessage(const QString &first, int row)
{
    return first + QString::number(row) + QStringLiteral("\r\n") + kTableFixTemplate;
}

} // namespace

TEST(CheckAgregat, TheInnBeforeAnyPackage)
{
    // The first case breaks two rules, the INN and the missing package, and expects the INN
    // message, which pins the order. A blank INN or one of 11 digits gives the "needed" text
    // without painting; one of 10 or 12 digits with a wrong check digit gives another text and
    // paints the field.
    const Case cases[] = {
        {"11 digits, no package",
         [](auto &p) {
             p.INN_CZ = QStringLiteral("77070838931");
             p.edSSCC.clear();
         },
         kOwnerInnNeeded, "INN_CZ"},
        {"empty", [](auto &p) { p.INN_CZ = QStringLiteral("   "); }, kOwnerInnNeeded, "INN_CZ"},
        {"12 digits, wrong check digit", [](auto &p) { p.INN_CZ = QStringLiteral("500100732258"); },
         kParticipantInnWrong, "INN_CZ", true},
        {"10 digits, wrong check digit", [](auto &p) { p.INN_CZ = QStringLiteral("7707083894"); }, kParticipantInnWrong,
         "INN_CZ", true},
        {"12 digits right, trimmed", [](auto &p) { p.INN_CZ = QStringLiteral(" 500100732259 "); }, {}},
    };
    for (const Case &c : cases)
        Expect(c);
}

TEST(CheckAgregat, TheTypedPackageByTheLengthRuleOfItsType)
{
    using T = PackageType;
    // The lengths sit on both sides of each limit: 17 and 18, 74 and 75 for KITU, 25 and 26 for
    // KIGU, 37 and 38 for KIN. The KITU of 18 sevens also shows that this type has no check digit
    // rule.
    const Case cases[] = {
        {"empty", Typed(T::Sscc, 0), kPackageCodeNeeded, "edSSCC"},
        {"SSCC 18 as typed", Typed(T::Sscc, 18), {}},
        {"SSCC 20", Typed(T::Sscc, 20), {}},
        {"SSCC 19", Typed(T::Sscc, 19), kSsccLength, "edSSCC"},
        {"SSCC 17", Typed(T::Sscc, 17), kSsccLength, "edSSCC"},
        {"KITU 17", Typed(T::Kitu, 17), kKituLength, "edSSCC"},
        {"KITU 18", Typed(T::Kitu, 18), {}},
        {"KITU 74", Typed(T::Kitu, 74), {}},
        {"KITU 75", Typed(T::Kitu, 75), kKituLength, "edSSCC"},
        {"KIGU 24", Typed(T::Kigu, 24), {}},
        {"KIGU 25", Typed(T::Kigu, 25), {}},
        {"KIGU 31", Typed(T::Kigu, 31), {}},
        {"KIGU 38", Typed(T::Kigu, 38), {}},
        {"KIGU 20", Typed(T::Kigu, 20), kGroupPackageLength, "edSSCC"},
        {"KIGU 26", Typed(T::Kigu, 26), kGroupPackageLength, "edSSCC"},
        {"KIN 38", Typed(T::Kin, 38), {}},
        {"KIN 37", Typed(T::Kin, 37), kGroupPackageLength, "edSSCC"},
        {"KIN 18", Typed(T::Kin, 18), kGroupPackageLength, "edSSCC"},
    };
    for (const Case &c : cases)
        Expect(c);
}

TEST(CheckAgregat, AnAgregatTableNamesAndSelectsTheFirstBadRow)
{
    // Rows 1-4 good for their type, row 5 of the given length, row 6 bad as well.
    const auto withRow5 = [](PackageType type, int good, int bad) {
        // The table is shared because `sgKod` takes a raw pointer. The returned lambda captures
        // the shared pointer, so the table lives as long as the case that uses it.
        auto table = std::make_shared<StringTable>(4, 6);
        // Rows 4 and 5 counted from 0 are both bad, so a check that reported the last bad row
        // would say 6 and select 5 instead of 5 and 4.
        for (int row = 0; row < 6; ++row)
            table->SetCells(kPackageColumn, row, PackageCode(type, row == 4 || row == 5 ? bad : good));
        return [=](AggregationCheckParams &p) {
            p.type = type;
            p.agregatMode = true;
            p.edSSCC.clear(); // not read in this mode
            p.sgKod = table.get();
        };
    };
    using T = PackageType;
    // "SSCC all good" mixes codes of 20 and 18 digits in one table, so the rule holds per row and
    // not for a common length. An empty cell counts as a wrong length here, unlike an empty typed
    // field, which has its own message.
    const Case cases[] = {
        {"SSCC 19", withRow5(T::Sscc, 20, 19), TableMessage(kTableSsccLength, 5), "sgKod", false, 4},
        {"SSCC all good", withRow5(T::Sscc, 20, 18), {}},
        {"KITU 75", withRow5(T::Kitu, 74, 75), TableMessage(kTableKituLength, 5), "sgKod", false, 4},
        {"KIGU 26", withRow5(T::Kigu, 31, 26), TableMessage(kTableGroupPackageLength, 5), "sgKod", false, 4},
        {"KIN empty", withRow5(T::Kin, 25, 0), TableMessage(kTableGroupPackageLength, 5), "sgKod", false, 4},
    };
    for (const Case &c : cases)
        Expect(c);
    // The texts of the three rules, with the row number where the user reads it.
    EXPECT_EQ(TableMessage(kTableSsccLength, 5),
              QStringLiteral("Код SSCC транспортной упаковки должен состоять из 18 или 20 цифр (00 в начале)\r\n"
                             "Первая строка с неверной длиной  5\r\nИсправьте ошибки в шаблоне и откройте его заново"));
}

// A package of an SSCC's length is an SSCC only with digits alone ("00" first in 20) and its
// check digit: typed, and in the rows of an "Agregat" table, named by the first such row.
TEST(CheckAgregat, AnSsccOfTheRightLengthMustBeOne)
{
    // Without the leading 00 the same check digit stays valid, as zeros add nothing to the
    // weighted sum.
    const QString sscc18 = kCheckedSscc20.mid(2);
    // The codes with a TAB, a blank or a letter keep a length of 18 or 20, so a length test alone
    // would let them through: 18 digits, a TAB and "5" make 20 characters. A typed code with such
    // characters gets the length text, while the table has a separate text for them. A missing 00
    // has its own text when typed but shares the characters text in a table.
    const struct {
        const char *name;
        QString code;
        QString typed;   // the message for it typed; empty: it passes
        QString inTable; // the first line of the table message
    } codes[] = {
        {"18 digits", sscc18, {}, {}},
        {"20 digits", kCheckedSscc20, {}, {}},
        {"a TAB and a count after 18 digits", sscc18 + QStringLiteral("\t5"), kSsccLength, kTableSsccChars},
        {"a blank inside", kCheckedSscc20.left(10) + QLatin1Char(' ') + kCheckedSscc20.mid(11), kSsccLength,
         kTableSsccChars},
        {"a letter O for a 0", QStringLiteral("O") + sscc18.mid(1), kSsccLength, kTableSsccChars},
        {"20 digits without 00", QStringLiteral("10") + sscc18, kSsccPrefix, kTableSsccChars},
        {"a wrong check digit", sscc18.left(17) + QLatin1Char('9'), kSsccCheckDigit, kTableSsccCheckDigit},
        {"two digits swapped", QStringLiteral("00046098765000000081"), kSsccCheckDigit, kTableSsccCheckDigit},
        {"17 digits", sscc18.left(17), kSsccLength, kTableSsccLength},
    };
    for (const auto &c : codes) {
        // The lambda refers to `c`, which is fine because Expect calls it before the loop moves
        // on.
        Expect({c.name, [&](AggregationCheckParams &p) { p.edSSCC = c.code; }, c.typed,
                c.typed.isEmpty() ? "" : "edSSCC"});

        // Row 3 of a table whose other rows hold SSCC codes.
        auto table = std::make_shared<StringTable>(4, 4);
        // Row 2 counted from 0 is the tested one, hence the 3 in the message and the 2 in
        // `selectRow` below.
        for (int row = 0; row < 4; ++row)
            table->SetCells(kPackageColumn, row, row == 2 ? c.code : kCheckedSscc20);
        const auto inTable = [table](AggregationCheckParams &p) {
            p.agregatMode = true;
            p.edSSCC.clear();
            p.sgKod = table.get();
        };
        if (c.inTable.isEmpty())
            Expect({c.name, inTable, {}});
        else
            Expect({c.name, inTable, TableMessage(c.inTable, 3), "sgKod", false, 2});
    }
    // Other types take such codes by their length alone.
    Expect({"KITU of 18 digits, wrong check digit",
            [&](AggregationCheckParams &p) {
                // The code ends in 9 where 8 is right, and would fail as an SSCC; the same
                // characters pass as a KITU.
                p.type = PackageType::Kitu;
                p.edSSCC = sscc18.left(17) + QLatin1Char('9');
            },
            {}});
    EXPECT_EQ(TableMessage(kTableSsccCheckDigit, 3),
              QStringLiteral("Код SSCC транспортной упаковки введен с ошибкой: его последняя цифра не совпадает с "
                             "контрольной\r\nПервая строка с неверной контрольной цифрой  3\r\nИсправьте ошибки в "
                             "шаблоне и откройте его заново"));
}

TEST(CheckAgregat, TransformationAndDisaggregationCheckTheChosenPackage)
{
    // Sets up a kind that works on an existing package. `edSSCC` is cleared so that a check still
    // reading it would report a missing package and fail the case.
    const auto kind = [](AggregationKind k, QString atk, bool all = false) {
        return [=](AggregationCheckParams &p) {
            p.kind = k;
            p.cbATK = atk;
            p.cbKillAll = all;
            p.edSSCC.clear(); // not read for these kinds
        };
    };
    using K = AggregationKind;
    // The accepted lengths run from 18 to 74, both included. With `cbKillAll` set, an empty or
    // 3-character `cbATK` passes, so that flag has to be looked at before the package code.
    const Case cases[] = {
        {"transform empty", kind(K::Transformation, QStringLiteral("  ")), kTransformPackageNeeded, "cbATK", true},
        {"dissolve empty", kind(K::Disaggregation, {}), kTransformPackageNeeded, "cbATK", true},
        {"17", kind(K::Transformation, Chars(17)), kTransformPackageLength, "cbATK", true},
        {"75", kind(K::Disaggregation, Chars(75)), kTransformPackageLength, "cbATK", true},
        {"18", kind(K::Transformation, Chars(18)), {}},
        {"74", kind(K::Disaggregation, Chars(74)), {}},
        {"every package, cbATK never read", kind(K::Transformation, {}, true), {}},
        {"dissolve all, cbATK never read", kind(K::Disaggregation, Chars(3), true), {}},
    };
    for (const Case &c : cases)
        Expect(c);
}

TEST(CheckATK, FormingNeedsTheInnOnlyAndTheOthersTheParticipantsAtk)
{
    const QString own = QStringLiteral("0") + kChecksInn + QStringLiteral("12345678901234");
    // Guards the cases below: 1 + 10 + 14 characters. At another length the own ATK would fail on
    // its length and the ownership rule would not be reached.
    ASSERT_EQ(own.size(), 25);
    struct AtkCase {
        const char *name;
        AtkKind kind;
        QString inn;
        QString atk;
        QString message;
        const char *control = "";
        bool paint = false;
    };
    // Also 25 characters, 1 + 12 + 12, so it gets past the length rule and fails on the INN inside
    // it.
    const QString foreign = QStringLiteral("0") + QStringLiteral("500100732259") + QStringLiteral("123456789012");
    using K = AtkKind;
    // Forming passes with no ATK and with a foreign one, so the ATK is not checked for that kind.
    // An INN of 11 digits paints its field here, which differs from CheckAgregat.
    const AtkCase cases[] = {
        {"no INN", K::Forming, QStringLiteral(" "), {}, kAtkInnNeeded, "INN_CZ"},
        {"11 digits", K::Transformation, QStringLiteral("77070838931"), own, kAtkInnWrong, "INN_CZ", true},
        {"wrong check digit", K::Forming, QStringLiteral("500100732258"), {}, kAtkInnWrong, "INN_CZ", true},
        {"forming without ATK", K::Forming, kChecksInn, {}, {}},
        {"forming a foreign ATK", K::Forming, kChecksInn, foreign, {}},
        {"transform without ATK", K::Transformation, kChecksInn, {}, kAtkNeeded, "cbATK_A", true},
        {"dissolve 24", K::Disaggregation, kChecksInn, own.left(24), kAtkLength, "cbATK_A", true},
        {"transform 26", K::Transformation, kChecksInn, own + QStringLiteral("1"), kAtkLength, "cbATK_A", true},
        {"transform foreign", K::Transformation, kChecksInn, foreign, kAtkForeign, "cbATK_A", true},
        {"dissolve foreign", K::Disaggregation, kChecksInn, foreign, kAtkForeign, "cbATK_A", true},
        {"transform own", K::Transformation, kChecksInn, own, {}},
        {"dissolve own, INN with blanks", K::Disaggregation, QStringLiteral(" 7707083893 "), own, {}},
    };
    for (const AtkCase &c : cases) {
        const AtkCheck check = CheckATK({.INN_CZ = c.inn, .kind = c.kind, .cbATK_A = c.atk});
        // An empty message stands for a passing case; the problem's text is read only if the
        // expectation fails, when a problem exists.
        if (c.message.isEmpty()) {
            EXPECT_FALSE(check.problem) << c.name << ": " << check.problem->message.toStdString();
            continue;
        }
        // Must be an ASSERT: the lines below dereference the problem, so the test has to stop when
        // there is none.
        ASSERT_TRUE(check.problem) << c.name;
        EXPECT_EQ(check.problem->message, c.message) << c.name;
        EXPECT_EQ(check.problem->control, QString::fromLatin1(c.control)) << c.name;
        EXPECT_EQ(check.paint, c.paint) << c.name;
    }
}

TEST(CheckAgregat, TheLengthRulesAsTheirTable)
{
    struct RuleCase {
        PackageType type;
        std::vector<int> fit;
    };
    const RuleCase cases[] = {
        {PackageType::Kigu, {24, 25, 31, 38}},
        {PackageType::Sscc, {18, 20}},
        {PackageType::Kin, {24, 25, 31, 38}},
    };
    // Going through the whole range also catches a length accepted by mistake between the listed
    // ones, such as 26 or 30.
    for (const RuleCase &c : cases)
        for (int length = 0; length <= 80; ++length) {
            const bool expected = std::find(c.fit.begin(), c.fit.end(), length) != c.fit.end();
            EXPECT_EQ(FitsRule(PackageCodeRuleOf(c.type), length), expected) << int(c.type) << " " << length;
        }
    // KITU takes a range rather than a list, so it is compared with its two bounds; 80 lies beyond
    // the upper one.
    for (int length = 0; length <= 80; ++length)
        EXPECT_EQ(FitsRule(PackageCodeRuleOf(PackageType::Kitu), length), length >= 18 && length <= 74) << length;
}
