/*
 * Decides whether the packaging panel and the ATK page may go ahead, and stops at the first
 * problem. CheckAgregat and CheckATK both start with CheckInn; CheckAgregat then takes the length
 * rule of the package type and applies it to the typed code or to column 2 of the table. Length is
 * settled before SSCC digits are examined, and SsccProblem depends on that order. Nothing is
 * changed here: a default-constructed result means that no problem was found.
 */
#include "aggregation/core/aggregation_checks.h"

#include "aggregation/core/aggregation_texts.h"
#include "aggregation/core/sscc.h"
#include "core/string_table.h"
#include "core/text_helpers.h"

#include <algorithm>

namespace aggregation {

namespace {

// Compared with the ATK exactly as typed, so a surrounding blank counts towards the 25.
constexpr int kAtkLengthChars = 25;
// Both bounds are inclusive and serve twice: in the Kitu rule and in the check of cbATK. The
// message texts spell out the same 18 and 74, so a change here needs a change there.
constexpr int kShortestPackage = 18;
constexpr int kLongestPackage = 74;

// clang-format off
const PackageCodeRule kPackageCodeRules[] = {
    {PackageType::Kigu, {24, 25, 31, 38}, 0,                0,               &kGroupPackageLength, &kTableGroupPackageLength},
    {PackageType::Sscc, {18, 20},         0,                0,               &kSsccLength,         &kTableSsccLength},
    {PackageType::Kitu, {},               kShortestPackage, kLongestPackage, &kKituLength,         &kTableKituLength},
    {PackageType::Kin,  {24, 25, 31, 38}, 0,                0,               &kGroupPackageLength, &kTableGroupPackageLength},
};
// clang-format on

// The participant's INN: its length, then its check digits.
template <class Check>
std::optional<Check> CheckInn(const QString &typed, const QString &lengthMessage, const QString &wrongMessage,
                              bool emptyOnly)
{
    const QString inn = TrimControls(typed);
    // With emptyOnly a wrong length such as 11 passes this line and is left to CheckINN, so the
    // user gets wrongMessage; without it only 10 and 12 characters go on.
    if (emptyOnly ? inn.isEmpty() : inn.size() != 10 && inn.size() != 12)
        return StopCheck<Check>(lengthMessage, "INN_CZ");
    if (!CheckINN(inn))
        return StopCheck<Check>(wrongMessage, "INN_CZ", true);
    return std::nullopt;
}

// What is wrong with a package code of an SSCC's length: null when it is an SSCC.
const QString *SsccProblem(const QString &code, bool typed)
{
    switch (SsccFaultOf(code)) {
    case SsccFault::None:
    // A length fault gives null because PackageProblem has already applied the length rule before
    // calling.
    case SsccFault::Length: return nullptr;
    case SsccFault::NotDigits: return typed ? &kSsccLength : &kTableSsccChars;
    case SsccFault::Prefix: return typed ? &kSsccPrefix : &kTableSsccChars;
    case SsccFault::CheckDigit: return typed ? &kSsccCheckDigit : &kTableSsccCheckDigit;
    }
    return nullptr;
}

// The problem of a package code of the rule's type, typed or in a table row; null when none.
const QString *PackageProblem(const PackageCodeRule &rule, const QString &code, bool typed)
{
    // An empty code fits no rule in the table, so a row with a blank column 2 is reported as a
    // wrong length.
    if (!FitsRule(rule, code.size()))
        return typed ? rule.typedMessage : rule.tableMessage;
    // A code of an SSCC's length is an SSCC only with its digits and check digit.
    return rule.type == PackageType::Sscc ? SsccProblem(code, typed) : nullptr;
}

// The first row of an "Agregat" table whose package code breaks the rule.
AggregationCheck CheckTable(const StringTable &table, const PackageCodeRule &rule)
{
    for (int row = 0; row < table.RowCount(); ++row) {
        const QString *problem = PackageProblem(rule, TrimControls(table.Cells(kPackageColumn, row)), false);
        if (!problem)
            continue;
        // The table message ends where the number belongs. Row index 4 gives "5", then a line
        // break and the advice to correct the template.
        const QString message = *problem + QString::number(row + 1) + QLatin1String(kCrLf) + kTableFixTemplate;
        AggregationCheck check = StopCheck<AggregationCheck>(message, "sgKod");
        // Stays 0-based for selecting the row, unlike the number shown in the message.
        check.selectRow = row;
        return check;
    }
    return {};
}

} // namespace

// The enum value is the index into kPackageCodeRules, so its rows must stay in the order of
// PackageType. A value outside the enum is clamped: -1 gives the Kigu row, 4 the Kin row.
const PackageCodeRule &PackageCodeRuleOf(PackageType type)
{
    return kPackageCodeRules[std::clamp(int(type), 0, int(std::size(kPackageCodeRules)) - 1)];
}

bool FitsRule(const PackageCodeRule &rule, qsizetype length)
{
    // A zero in the first length marks a rule by range; of the four rules only Kitu has it.
    if (rule.lengths[0] == 0)
        return length >= rule.shortest && length <= rule.longest;
    // The test for a positive length is needed because unused places hold zeros: the SSCC rule is
    // {18, 20, 0, 0}, and length 0 would otherwise be found in it.
    return length > 0 && std::find(rule.lengths.begin(), rule.lengths.end(), int(length)) != rule.lengths.end();
}

AggregationCheck CheckAgregat(const AggregationCheckParams &p)
{
    if (auto problem = CheckInn<AggregationCheck>(p.INN_CZ, kOwnerInnNeeded, kParticipantInnWrong, false))
        return *problem;
    const PackageCodeRule &rule = PackageCodeRuleOf(p.type);
    if (p.kind == AggregationKind::Aggregation) {
        // In this mode edSSCC is not read. A null table, like one without rows, gives no problem.
        if (p.agregatMode)
            return p.sgKod ? CheckTable(*p.sgKod, rule) : AggregationCheck{};
        const QString package = TrimControls(p.edSSCC);
        if (package.isEmpty())
            return StopCheck<AggregationCheck>(kPackageCodeNeeded, "edSSCC");
        if (const QString *problem = PackageProblem(rule, package, true))
            return StopCheck<AggregationCheck>(*problem, "edSSCC");
        return {};
    }
    // A transformation or disaggregation of every package never looks at cbATK.
    if (p.cbKillAll)
        return {};
    const QString package = TrimControls(p.cbATK);
    if (package.isEmpty())
        return StopCheck<AggregationCheck>(kTransformPackageNeeded, "cbATK", true);
    // Only the length is tested, whatever the package type: 18 and 74 pass, 17 and 75 do not.
    if (package.size() < kShortestPackage || package.size() > kLongestPackage)
        return StopCheck<AggregationCheck>(kTransformPackageLength, "cbATK", true);
    return {};
}

AtkCheck CheckATK(const AtkCheckParams &p)
{
    if (auto problem = CheckInn<AtkCheck>(p.INN_CZ, kAtkInnNeeded, kAtkInnWrong, true))
        return *problem;
    if (p.kind == AtkKind::Forming)
        return {};
    // The text is not trimmed, so one made of blanks is not empty and fails on its length instead.
    if (p.cbATK_A.isEmpty())
        return StopCheck<AtkCheck>(kAtkNeeded, "cbATK_A", true);
    if (p.cbATK_A.size() != kAtkLengthChars)
        return StopCheck<AtkCheck>(kAtkLength, "cbATK_A", true);
    // The INN is trimmed as in CheckInn, so blanks typed around it do not make the participant's
    // own ATK look foreign.
    if (!TextContains(p.cbATK_A, TrimControls(p.INN_CZ)))
        return StopCheck<AtkCheck>(kAtkForeign, "cbATK_A", true);
    return {};
}

} // namespace aggregation
