/*
 * Checks the return page in a fixed order, codes, then INN, then primary document, and stops at
 * the first problem. A result without a problem lets the page go on.
 */
#include "documents/return_checks.h"

#include "core/text_helpers.h"
#include "documents/documents_texts.h"

namespace documents {

namespace {

ReturnCheck Stop(const QString &message, const char *control, bool paint)
{
    return {FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Stop}, paint};
}

} // namespace

ReturnCheck CheckReturnPage(const ReturnCheckParams &p)
{
    if (!p.hasCodes)
        return Stop(kReturnNoCodes, "", false);
    const QString inn = p.INN_CZ.trimmed();
    if (inn.isEmpty())
        return Stop(kParticipantInnMissing, "INN_CZ", false);
    // The body sends the trimmed number, so that is the one checked.
    if (!CheckINN(inn))
        return Stop(kParticipantInnIncorrect, "INN_CZ", true);
    // A remote sale with cbCostRet off needs no primary document, so its number and name go
    // unchecked; the codes and INN are still required.
    if (p.cbTipDokReturn == ReturnKind::RemoteSale && !p.cbCostRet)
        return {};
    if (p.edDokNumberReturn.trimmed().isEmpty())
        return Stop(kPrimaryDocumentNumberMissing, "edDokNumberReturn", true);
    if (p.cbVidDokReturn == ReturnDocumentKind::Other && p.edNameDokRet.trimmed().isEmpty())
        return Stop(kReturnDocumentNameMissing, "edNameDokRet", true);
    return {};
}

} // namespace documents
