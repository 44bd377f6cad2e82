#pragma once
#include "aggregation/core/aggregation_body.h"
#include "aggregation/core/atk_body.h"
#include "core/form_check.h"

#include <QString>

#include <array>

class StringTable;

// The checks of the packaging panel and of the page "АТК" without their windows: the
// handler gathers the controls into params, the check returns the first problem and what
// the window then does.
namespace aggregation {

// The lengths a package code of a type may have: one of `lengths` (zeros unused), or
// with no lengths any length from `shortest` to `longest`.
struct PackageCodeRule {
    PackageType type;
    std::array<int, 4> lengths;
    int shortest = 0;
    int longest = 0;
    const QString *typedMessage; // the code typed in edSSCC
    const QString *tableMessage; // a row of an "Agregat" table, followed by the row number
};

// The rule of a package type.
const PackageCodeRule &PackageCodeRuleOf(PackageType type);
// Whether a code of `length` characters fits the rule.
bool FitsRule(const PackageCodeRule &rule, qsizetype length);

// What CheckAgregat reads.
struct AggregationCheckParams {
    QString INN_CZ{};
    AggregationKind kind = AggregationKind::Aggregation; // cbAgregat
    PackageType type = PackageType::Sscc;                // cbTypeUpak
    bool agregatMode = false;                            // TableMode is "Agregat"
    QString edSSCC{};
    QString cbATK{};
    bool cbKillAll = false;
    const StringTable *sgKod = nullptr; // column 2 read in "Agregat" mode; not owned
};

// The first problem and what the window does with it.
struct AggregationCheck {
    FormCheck problem;
    bool paint = false; // the control is painted as wrong
    int selectRow = -1; // the table's row (0-based) to select; -1: none
};

AggregationCheck CheckAgregat(const AggregationCheckParams &p);

// What CheckATK reads.
struct AtkCheckParams {
    QString INN_CZ{};
    AtkKind kind = AtkKind::Forming; // cBoxATK
    QString cbATK_A{};               // as typed
};

struct AtkCheck {
    FormCheck problem;
    bool paint = false;
};

AtkCheck CheckATK(const AtkCheckParams &p);

} // namespace aggregation
