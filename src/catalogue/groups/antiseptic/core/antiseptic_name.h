#pragma once
#include <QString>

namespace antiseptic {

// The head of a product name: the kind capitalised, then the purpose in lower case after a
// blank, each while its switch is on; the purpose alone is capitalised; neither: empty.
QString NameHead(const QString &kind, const QString &purpose, bool withKind, bool withPurpose);

} // namespace antiseptic
