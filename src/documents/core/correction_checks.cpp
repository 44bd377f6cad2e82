/*
 * Decides whether a correction may be sent, returning the first problem met. The order runs from
 * nothing chosen, through missing or too many codes, to the TN VED code, which is examined only
 * when ticked. An unknown code merely asks for confirmation, while the other problems stop the
 * send.
 */
#include "documents/core/correction_checks.h"

#include "core/string_table.h"
#include "core/text_helpers.h"
#include "documents/core/introduction_body.h"

namespace documents {

namespace {

CorrectionCheck Problem(const QString &message, const char *control = "",
                        FormProblem::Kind kind = FormProblem::Kind::Stop)
{
    return {FormProblem{message, QString::fromLatin1(control), kind}, false};
}

// No code at all, or one row without a code: nothing to correct.
bool NoCodes(const StringTable &table)
{
    // The row count is tested first, so cell 0 is read only when that row exists.
    return table.RowCount() == 0 || (table.RowCount() == 1 && table.Cells(kCodeColumn, 0).trimmed().isEmpty());
}

} // namespace

CorrectionCheck CheckCorrectionPage(const CorrectionCheckParams &p)
{
    if (!p.productionDate && !p.emission && !p.tnvedTicked && !p.permits && !p.expiry && p.vsd.trimmed().isEmpty())
        return Problem(QStringLiteral("Не выбрано ни одного параметра для корректировки"));
    // A table of one empty row would send an empty code.
    if (NoCodes(*p.sgKod))
        return Problem(QStringLiteral("Не введено ни одного кода маркировки, корректировать нечего!"));
    if (p.sgKod->RowCount() > kCorrectionMaxCodes)
        return Problem(QStringLiteral("Количество кодов в документе не должно превышать 35000"));
    if (!p.tnvedTicked)
        return {};
    const QString tnved = p.tnved.trimmed();
    CorrectionCheck check;
    if (tnved.size() != 10)
        check = Problem(QStringLiteral("ТН ВЭД должен быть десятизначным"), "edTnVedKorr");
    else if (!p.tnvedInReference)
        check = Problem(QStringLiteral("ВНИМАНИЕ!!!") + kCrLf
                            + QStringLiteral("Код ТН ВЭД, который Вы указали, не найден в справочнике") + kCrLf
                            + QStringLiteral("Вы уверены, что хотите оставить код ") + tnved + QStringLiteral(" ?"),
                        "edTnVedKorr", FormProblem::Kind::Ask);
    // Set after the branches because assigning Problem() resets it to false; the field is thus
    // trimmed even when the code is refused.
    check.trimTnved = true;
    return check;
}

} // namespace documents
