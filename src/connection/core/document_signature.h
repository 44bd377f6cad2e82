#pragma once
#include <QByteArray>
#include <QString>

// A detached signature of bytes by the certificate of the thumbprint (timeStamp is "" or
// TimeStampAddress()), or empty after the message for a missing certificate: the
// signing's own text unless notFoundMessage is given. A failed signing raises its error,
// and the caller's operation stops with the error box.
QString DetachedSignatureOf(const QString &thumbprint, const QByteArray &bytes, const QString &timeStamp,
                            const QString &notFoundMessage = QString());
