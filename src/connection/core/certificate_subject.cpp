#include "connection/core/certificate_subject.h"

#include "connection/core/suz_text.h"

namespace {

// The value after the first occurrence of key, up to the next ","; empty
// without the key. A value in double quotes runs to its closing quote, so a
// company name with a comma is read whole.
QString ValueAfter(const QString &subject, const QString &key)
{
    QString rest = subject;
    CutAtMarker(rest, key);
    if (rest.startsWith(QLatin1Char('"'))) {
        for (qsizetype i = 1; i < rest.size(); ++i) {
            if (rest[i] != QLatin1Char('"'))
                continue;
            if (i + 1 < rest.size() && rest[i + 1] == QLatin1Char('"')) {
                ++i;
                continue;
            }
            return rest.left(i + 1);
        }
    }
    return CutAtMarker(rest, QStringLiteral(","));
}

QString Unquoted(QString value)
{
    value.replace(QLatin1String("\"\""), QLatin1String("\""));
    if (value.startsWith(QLatin1Char('"'))) {
        value.remove(0, 1);
        if (value.endsWith(QLatin1Char('"')))
            value.chop(1);
    }
    return value;
}

} // namespace

CertificateSubject ReadCertificateSubject(const QString &subjectName)
{
    CertificateSubject s;
    s.owner = Unquoted(ValueAfter(subjectName, QStringLiteral("CN=")));
    s.person = ValueAfter(subjectName, QStringLiteral("SN=")) + QLatin1Char(' ')
               + ValueAfter(subjectName, QStringLiteral("G="));
    // The organisation's INN before the person's; the store names them INNLE and INN,
    // other stores by OID or in Russian.
    for (const QString &key : {QStringLiteral("OID.1.2.643.100.4="), QStringLiteral("INNLE="),
                               QStringLiteral("ИНН ЮЛ="), QStringLiteral("ИНН="), QStringLiteral("INN=")}) {
        s.inn = ValueAfter(subjectName, key);
        if (!s.inn.isEmpty())
            break;
    }
    if (s.inn.size() == 12 && s.inn.startsWith(QLatin1String("00")))
        s.inn.remove(0, 2);
    return s;
}
