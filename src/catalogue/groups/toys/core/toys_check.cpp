/*
 * Tests the toys editor's values, passed as a hash from control name to text, and supplies the
 * texts for the missing-permits question. A control absent from the hash reads as empty, and
 * blanks count as empty too.
 */
#include "catalogue/groups/toys/core/toys_check.h"

#include "catalogue/groups/toys/core/toys_lists.h"

namespace toys {

bool CompositionGiven(const nk::CardDescriptor &, const QHash<QString, QString> &values)
{
    return values.value(QStringLiteral("acbMaterial")).trimmed() != MixedMaterial()
           || !values.value(QStringLiteral("mmSostav")).trimmed().isEmpty();
}

bool OkpdTextShaped(const QString &okpd)
{
    // The size test comes first, so at(8) is never read past the end: "32.40.11." passes with nine
    // characters, "32.40.1" stops at the size.
    return okpd.size() >= 9 && okpd.at(2) == QLatin1Char('.') && okpd.at(5) == QLatin1Char('.')
           && okpd.at(8) == QLatin1Char('.');
}

bool PermitsGiven(const QHash<QString, QString> &values)
{
    for (const char *field : {"edDS", "edSS", "edSGR", "edOtkP"})
        if (!values.value(QString::fromLatin1(field)).trimmed().isEmpty())
            return true;
    return false;
}

bool PermitsGivenStep(const nk::CardDescriptor &, const QHash<QString, QString> &values)
{
    return PermitsGiven(values);
}

QString NoPermitsQuestion()
{
    return QStringLiteral("Вы не заполнили разрешительную документацию в карточке и не сможете ввести коды в оборот, "
                          "без ее указания\r\nПроставить галку \"Требования подтверждения отсутствуют\" и причину "
                          "\"Маркировка остатков\"?");
}

QString LeftoversReason()
{
    return QStringLiteral("Маркировка остатков");
}

} // namespace toys
