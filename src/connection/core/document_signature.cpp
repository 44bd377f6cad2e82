/*
 * Sorts the outcome of a detached signing into a signature text, an empty text after a message, or
 * a thrown EUserError, so that callers need only test for empty.
 */
#include "connection/core/document_signature.h"

#include "platform/dialogs.h"
#include "platform/user_error.h"
#include "services/detached_sign.h"

QString DetachedSignatureOf(const QString &thumbprint, const QByteArray &bytes, const QString &timeStamp,
                            const QString &notFoundMessage)
{
    const Signature s = SignDetached(thumbprint, bytes, timeStamp);
    switch (s.result) {
    case CadesResult::Ok: return s.text;
    case CadesResult::CertificateNotFound:
        ShowMessage(notFoundMessage.isEmpty() ? s.error : notFoundMessage);
        return QString();
    case CadesResult::Failed: throw EUserError(s.error);
    }
    // Reached only by a result outside the three cases; it counts as no signature.
    return QString();
}
