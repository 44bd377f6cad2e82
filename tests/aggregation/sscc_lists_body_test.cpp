#include "aggregation/aggregation_texts.h"
#include "aggregation/packaging_checks.h"
#include "support/form_check_expect.h"

#include <gtest/gtest.h>

using namespace aggregation;

namespace {

const QString kGcpLength = QStringLiteral("Номер предприятия (GCP) должен содержать от 8 до 10 цифр");
const QString kGcpDigits = QStringLiteral("Номер GCP должен состоять только из цифр");
const QString kStartNeeded = QStringLiteral("Введите номер, с которого пойдет нумерация SSCC");

struct ParamsCase {
    const char *name;
    SsccParamsInput in;
    QString message; // empty: passes
    const char *control = "";
    bool paint = false;
    bool resetNumber = false;
    QString gcp{};
    int start = 0;
};

} // namespace

TEST(SsccParamsCheck, RefusesAPrefixOrStartNumberAndPadsThePrefix)
{
    const ParamsCase cases[] = {
        {"7 digits", {"4607001", "1", false}, kGcpLength, "edGCP", true},
        {"11 digits", {"46070012345", "1", false}, kGcpLength, "edGCP", true},
        {"7 digits between blanks", {" 4607001 ", "1", true}, kGcpLength, "edGCP", true},
        {"letters", {"46070A12", "1", false}, kGcpDigits, "edGCP", true},
        {"generation tests the prefix as typed", {"46070012 ", "1", false}, kGcpDigits, "edGCP", true},
        {"division trims the prefix", {" 46070012 ", "1", true}, {}, "", false, false, "4607001200", 1},
        {"8 digits padded", {"46070012", "41", false}, {}, "", false, false, "4607001200", 41},
        {"10 digits kept", {"4607001234", "7", false}, {}, "", false, false, "4607001234", 7},
        {"start 0 in a generation", {"46070012", "0", false}, kStartNeeded, "", false, true},
        {"empty start in a division", {"46070012", "", true}, kStartNeeded, "edNmSSCC", false, true},
        {"start no number", {"46070012", "4x", true}, kStartNeeded, "edNmSSCC", false, true},
        {"division trims the start", {"46070012", " 12 ", true}, {}, "", false, false, "4607001200", 12},
    };
    for (const ParamsCase &c : cases) {
        const SsccParamsCheck check = CheckSsccParams(c.in);
        if (ExpectFirstProblem(check.problem, c.name, c.message, c.control, FormProblem::Kind::Stop)) {
            EXPECT_EQ(check.paint, c.paint) << c.name;
            EXPECT_EQ(check.resetNumber, c.resetNumber) << c.name;
            continue;
        }
        EXPECT_EQ(check.gcp, c.gcp) << c.name;
        EXPECT_EQ(check.start, c.start) << c.name;
    }
}

TEST(SsccCountChecks, TakePositiveNumbersOnly)
{
    const QString countNeeded = QStringLiteral("Введите количество кодов, которые нужно сгенерировать");
    const QString sizeNeeded = QStringLiteral("Введите количество, которое будет в каждой упаковке");
    struct Case {
        QString typed;
        int count; // 0: refused
    } const cases[] = {{"3", 3}, {"10", 10}, {"0", 0}, {"", 0}, {"x", 0}, {"-2", 0}, {"99999", 99999}};
    for (const Case &c : cases) {
        const CountCheck count = CheckSsccCount(c.typed);
        const CountCheck size = CheckPackageSize(c.typed, "edDivKitu");
        EXPECT_EQ(count.count, c.count) << c.typed.toStdString();
        EXPECT_EQ(size.count, c.count) << c.typed.toStdString();
        if (c.count > 0) {
            EXPECT_FALSE(count.problem);
            EXPECT_FALSE(size.problem);
            continue;
        }
        ExpectFirstProblem(count.problem, "count " + c.typed.toStdString(), countNeeded, "", FormProblem::Kind::Stop);
        ExpectFirstProblem(size.problem, "size " + c.typed.toStdString(), sizeNeeded, "edDivKitu",
                           FormProblem::Kind::Stop);
    }
    // The package size is read trimmed.
    EXPECT_EQ(CheckPackageSize(QStringLiteral(" 10 "), "edDivSScc").count, 10);
}

TEST(SsccRangeCheck, RefusesALastNumberBeyondSixDigits)
{
    EXPECT_FALSE(CheckSsccRange(999999, 1));
    EXPECT_FALSE(CheckSsccRange(999990, 10));
    EXPECT_FALSE(CheckSsccRange(1, 0));
    const FormCheck beyond = CheckSsccRange(999990, 11);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->message, kSsccSerialExhausted);
    EXPECT_EQ(beyond->control, QStringLiteral("edNmSSCC"));
    EXPECT_TRUE(CheckSsccRange(1000000, 1));
}
