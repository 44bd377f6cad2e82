#include "documents/core/writeoff_checks.h"

#include "core/text_helpers.h"
#include "documents/core/documents_texts.h"

namespace documents {

WriteOffCheck CheckWriteOffPage(const WriteOffCheckParams &p)
{
    if (p.INN_CZ.trimmed().isEmpty())
        return StopAt(kParticipantInnMissing, "INN_CZ", true);
    // As typed: a blank around the number is refused, not silently dropped.
    if (!CheckINN(p.INN_CZ))
        return StopAt(kParticipantInnIncorrect, "INN_CZ", true);
    if (p.DocKill.trimmed().isEmpty())
        return StopAt(kPrimaryDocumentNumberMissing, "DocKill", false);
    if (p.cbVidAkt == WriteOffDocumentKind::Other && p.edNamePD.trimmed().isEmpty())
        return StopAt(kWriteOffDocumentNameMissing, "edNamePD", false);
    return {};
}

} // namespace documents
