/*
 * Both public calls go through one helper, which runs CadesSign and tidies its outcome, so
 * detached and attached signatures come back in the same single-line form.
 */
#include "services/detached_sign.h"

#include "services/service_hosts.h"

namespace {

Signature Sign(const QString &thumbprint, const QByteArray &bytes, bool detached, const QString &timeStamp)
{
    Signature s;
    s.result = CadesSign(thumbprint, bytes, detached, timeStamp, s.text, s.error);
    // CR and LF are removed separately, so lone line ends vanish as well as pairs.
    s.text.remove(QLatin1Char('\r'));
    s.text.remove(QLatin1Char('\n'));
    if (s.result != CadesResult::Ok)
        s.text.clear();
    // Only this result gets its own wording; any other keeps the text from CadesSign.
    if (s.result == CadesResult::CertificateNotFound)
        s.error = QStringLiteral("Не найден сертификат, сохраненный в настройках. Настройте связь заново.");
    return s;
}

} // namespace

QString TimeStampAddress()
{
    return QStringLiteral("http://") + ServiceHost(Service::TimeStamp) + QStringLiteral("/tsp/tsp.srf");
}

Signature SignDetached(const QString &thumbprint, const QByteArray &bytes, const QString &timeStamp)
{
    return Sign(thumbprint, bytes, true, timeStamp);
}

Signature SignAttached(const QString &thumbprint, const QByteArray &bytes)
{
    return Sign(thumbprint, bytes, false, TimeStampAddress());
}
