/*
 * Finds the first problem of the return page, going from the codes to the participant's number and
 * then to the primary document, and names the control it belongs to.
 */
#include "documents/core/return_checks.h"

#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"

namespace documents {

PaintedCheck StopAt(const QString &message, const char *control, bool paint)
{
    return StopCheck<PaintedCheck>(message, control, paint);
}

ReturnCheck CheckReturnPage(const ReturnCheckParams &p)
{
    if (!p.hasCodes)
        return StopAt(kReturnNoCodes, "", false);
    const QString inn = p.INN_CZ.trimmed();
    if (inn.isEmpty())
        return StopAt(kParticipantInnMissing, "INN_CZ", false);
    // The body sends the trimmed number, so that is the one checked.
    if (!CheckINN(inn))
        return StopAt(kParticipantInnIncorrect, "INN_CZ", true);
    // An unpaid distance sale carries no primary document, so its number and name are not asked
    // for. This is the reverse of ReturnHasPrimaryDocument and has to change along with it.
    if (p.cbTipDokReturn == ReturnKind::RemoteSale && !p.cbCostRet)
        return {};
    if (p.edDokNumberReturn.trimmed().isEmpty())
        return StopAt(kPrimaryDocumentNumberMissing, "edDokNumberReturn", true);
    if (p.cbVidDokReturn == ReturnDocumentKind::Other && p.edNameDokRet.trimmed().isEmpty())
        return StopAt(kReturnDocumentNameMissing, "edNameDokRet", true);
    return {};
}

} // namespace documents
