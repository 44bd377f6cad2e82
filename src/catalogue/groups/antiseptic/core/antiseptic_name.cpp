/*
 * Puts together the start of a product name from the kind and the purpose, the two switches
 * choosing one of four outcomes.
 */
#include "catalogue/groups/antiseptic/core/antiseptic_name.h"

#include "catalogue/core/catalogue_texts.h"

namespace antiseptic {

QString NameHead(const QString &kind, const QString &purpose, bool withKind, bool withPurpose)
{
    if (withKind && withPurpose)
        return nk::Capitalize(kind) + QLatin1Char(' ') + purpose.toLower();
    if (withKind)
        return nk::Capitalize(kind);
    if (withPurpose)
        return nk::Capitalize(purpose);
    return {};
}

} // namespace antiseptic
