/*
 * Tests the write-off page's values in a fixed order and returns the first problem with the name
 * of its field, or a default result when there is none.
 */
#include "documents/writeoff_checks.h"

#include "core/text_helpers.h"
#include "documents/documents_texts.h"

namespace documents {

namespace {

WriteOffCheck Stop(const QString &message, const char *control, bool paint)
{
    return {FormProblem{message, QString::fromLatin1(control), FormProblem::Kind::Stop}, paint};
}

} // namespace

WriteOffCheck CheckWriteOffPage(const WriteOffCheckParams &p)
{
    // Tested before CheckINN so that an INN of blanks reads as missing, not as incorrect.
    if (p.INN_CZ.trimmed().isEmpty())
        return Stop(kParticipantInnMissing, "INN_CZ", true);
    // As typed: a blank around the number is refused, not silently dropped.
    if (!CheckINN(p.INN_CZ))
        return Stop(kParticipantInnIncorrect, "INN_CZ", true);
    if (p.DocKill.trimmed().isEmpty())
        return Stop(kPrimaryDocumentNumberMissing, "DocKill", false);
    // The name matters just for this kind: WriteOffJson leaves it out for a destruction act.
    if (p.cbVidAkt == WriteOffDocumentKind::Other && p.edNamePD.trimmed().isEmpty())
        return Stop(kWriteOffDocumentNameMissing, "edNamePD", false);
    return {};
}

} // namespace documents
