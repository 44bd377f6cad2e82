/*
 * Turns the texts typed into the SSCC and package-size fields into numbers, or into the first
 * problem found. The checks keep no state: each builds its result from its arguments, and its
 * number or padded prefix counts only when no problem is set.
 */
#include "aggregation/core/packaging_checks.h"

#include "aggregation/core/sscc_settings.h"
#include "core/text_helpers.h"

namespace aggregation {

namespace {

const QString kGcpLength = QStringLiteral("Номер предприятия (GCP) должен содержать от 8 до 10 цифр");
const QString kGcpDigits = QStringLiteral("Номер GCP должен состоять только из цифр");
const QString kStartNeeded = QStringLiteral("Введите номер, с которого пойдет нумерация SSCC");
const QString kCountNeeded = QStringLiteral("Введите количество кодов, которые нужно сгенерировать");
const QString kPackageSizeNeeded = QStringLiteral("Введите количество, которое будет в каждой упаковке");

// The value of a count field; 0 when it is no positive number.
int PositiveNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A text that is no number or overflows int clears `ok`, so 0 can stand for every refused
    // input.
    return ok && value > 0 ? value : 0;
}

} // namespace

SsccParamsCheck CheckSsccParams(const SsccParamsInput &in)
{
    const QString gcp = in.gcp.trimmed();
    if (gcp.size() < 8 || gcp.size() > 10)
        return StopCheck<SsccParamsCheck>(kGcpLength, "edGCP", true);
    // The length was measured on the trimmed text, but a generation tests the digits of the text
    // as typed, surrounding blanks included.
    if (!IsDigits(in.trimmed ? gcp : in.gcp))
        return StopCheck<SsccParamsCheck>(kGcpDigits, "edGCP", true);
    const int start = PositiveNumber(in.trimmed ? in.number.trimmed() : in.number);
    if (start == 0) {
        auto check = StopCheck<SsccParamsCheck>(kStartNeeded, in.trimmed ? "edNmSSCC" : "");
        check.resetNumber = true;
        return check;
    }
    SsccParamsCheck check;
    // Padding only: "12345678" becomes "1234567800", and the length test above rules out more than
    // 10 characters.
    check.gcp = gcp.leftJustified(10, QLatin1Char('0'));
    check.start = start;
    return check;
}

CountCheck CheckSsccCount(const QString &typed)
{
    CountCheck check;
    check.count = PositiveNumber(typed);
    if (check.count == 0)
        check.problem = FormProblem{kCountNeeded, QString(), FormProblem::Kind::Stop};
    return check;
}

CountCheck CheckPackageSize(const QString &typed, const char *control)
{
    CountCheck check;
    check.count = PositiveNumber(typed.trimmed());
    if (check.count == 0)
        check.problem = FormProblem{kPackageSizeNeeded, QString::fromLatin1(control), FormProblem::Kind::Stop};
    return check;
}

FormCheck CheckSsccRange(int start, qint64 codes)
{
    // Start 5 with 3 codes gives 7; a count below 1 is taken as 1, so the start itself is checked.
    // The 64-bit sum cannot overflow int.
    return CheckSsccSerial(qint64(start) + qMax<qint64>(codes, 1) - 1);
}

} // namespace aggregation
