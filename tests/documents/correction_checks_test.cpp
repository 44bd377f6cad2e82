/*
 * Runs CheckCorrectionPage over a table of cases, each a single departure from a page that passes:
 * two codes and the production date chosen. What is compared is the first problem found, with its
 * text, the control it points to and whether it stops the user or asks. A second test looks at the
 * separate flag that tells whether the TN VED is to be trimmed.
 */
#include "core/string_table.h"
#include "documents/core/correction_body.h"
#include "documents/core/correction_checks.h"
#include "documents/core/introduction_body.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

#include <functional>

using namespace documents;

namespace {

// The code table has no title row: codes start at row 0, ending in C0, C1 and so on.
StringTable Codes(int count)
{
    StringTable t;
    t.SetColCount(2);
    t.SetRowCount(count);
    for (int r = 0; r < count; ++r)
        t.SetCells(kCodeColumn, r, QStringLiteral("0104607012345678215C%1").arg(r));
    return t;
}

// One departure and its outcome. The change gets the parameters and the table by reference, so it
// may alter either or both.
struct CorrectionCase {
    const char *name;
    std::function<void(CorrectionCheckParams &, StringTable &)> change;
    QString message; // empty: the check passes
    const char *control = "";
    FormProblem::Kind kind = FormProblem::Kind::Stop;
};

const QString kNothingChosen = QStringLiteral("Не выбрано ни одного параметра для корректировки");

} // namespace

TEST(CorrectionChecks, FirstProblemInTheOrderOfThePage)
{
    // Clears the production date too, which the loop sets before each change. Without this the
    // "alone" cases would pass because of that date and prove nothing.
    const auto none = [](CorrectionCheckParams &p) {
        p.productionDate = p.emission = p.tnvedTicked = p.permits = p.expiry = false;
        p.vsd.clear();
    };
    // The size limit goes by the row count: 35000 rows pass and 35001 are refused, though these
    // cases add no codes to the two they start with.
    const CorrectionCase cases[] = {
        {"production date alone", [](CorrectionCheckParams &, StringTable &) {}, {}},
        {"nothing chosen", [=](CorrectionCheckParams &p, StringTable &) { none(p); }, kNothingChosen},
        {"a blank VSD is nothing",
         [=](CorrectionCheckParams &p, StringTable &) { none(p), p.vsd = QStringLiteral("  "); }, kNothingChosen},
        {"a VSD alone", [=](CorrectionCheckParams &p, StringTable &) { none(p), p.vsd = QStringLiteral("vsd-1"); }, {}},
        {"permits alone", [=](CorrectionCheckParams &p, StringTable &) { none(p), p.permits = true; }, {}},
        {"emission alone", [=](CorrectionCheckParams &p, StringTable &) { none(p), p.emission = true; }, {}},
        {"expiry alone", [=](CorrectionCheckParams &p, StringTable &) { none(p), p.expiry = true; }, {}},
        {"35 000 codes", [](CorrectionCheckParams &, StringTable &t) { t.SetRowCount(35000); }, {}},
        {"35 001 codes", [](CorrectionCheckParams &, StringTable &t) { t.SetRowCount(35001); },
         QStringLiteral("Количество кодов в документе не должно превышать 35000")},
        {"one empty row", [](CorrectionCheckParams &, StringTable &t) { t = Codes(1), t.SetCells(kCodeColumn, 0, {}); },
         QStringLiteral("Не введено ни одного кода маркировки, корректировать нечего!")},
        {"TN VED of 9",
         [](CorrectionCheckParams &p, StringTable &) { p.tnvedTicked = true, p.tnved = QStringLiteral("123456789"); },
         QStringLiteral("ТН ВЭД должен быть десятизначным"), "edTnVedKorr"},
        {"TN VED untouched while unticked",
         [](CorrectionCheckParams &p, StringTable &) { p.tnved = QStringLiteral("1"); },
         {}},
        {"TN VED missing from the reference",
         [](CorrectionCheckParams &p, StringTable &) {
             // Typed with blanks, yet the question quotes the code without them. tnvedInReference
             // keeps its default, which leads to the question.
             p.tnvedTicked = true;
             p.tnved = QStringLiteral(" 6109100000 ");
         },
         QStringLiteral("ВНИМАНИЕ!!!\r\nКод ТН ВЭД, который Вы указали, не найден в справочнике\r\nВы уверены, что "
                        "хотите оставить код 6109100000 ?"),
         "edTnVedKorr", FormProblem::Kind::Ask},
        {"TN VED in the reference",
         [](CorrectionCheckParams &p, StringTable &) {
             p.tnvedTicked = true;
             p.tnved = QStringLiteral("6109100000");
             // The caller reports the result of the reference search through this flag, so the
             // test needs no reference.
             p.tnvedInReference = true;
         },
         {}},
    };
    for (const CorrectionCase &c : cases) {
        // Built anew for each case, since a change may resize or replace the table.
        StringTable table = Codes(2);
        CorrectionCheckParams p;
        p.productionDate = true;
        c.change(p, table);
        p.sgKod = &table;
        ExpectFirstProblem(CheckCorrectionPage(p).problem, c.name, c.message, c.control, c.kind);
    }
}

TEST(CorrectionChecks, TnvedTrimmedOnlyWhenTicked)
{
    StringTable table = Codes(1);
    CorrectionCheckParams p;
    p.sgKod = &table;
    p.tnved = QStringLiteral(" 6109100000 ");
    // Something other than the TN VED is chosen, so the unticked half is not a page with nothing
    // to correct.
    p.emission = true;
    EXPECT_FALSE(CheckCorrectionPage(p).trimTnved);
    p.tnvedTicked = true;
    EXPECT_TRUE(CheckCorrectionPage(p).trimTnved);
}
