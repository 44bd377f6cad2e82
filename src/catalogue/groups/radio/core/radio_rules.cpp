#include "catalogue/groups/radio/core/radio_rules.h"

namespace radio {

bool OkpdTextInForm(const QString &okpd)
{
    const QString text = okpd.trimmed();
    return text.size() >= 9 && text.at(2) == QLatin1Char('.') && text.at(5) == QLatin1Char('.')
           && text.at(8) == QLatin1Char('.');
}

bool OkpdInForm(const nk::CardDescriptor &, const QHash<QString, QString> &values)
{
    return OkpdTextInForm(values.value(QStringLiteral("acOKPD")));
}

} // namespace radio
