#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The codes of an outgoing УПД on their way into the main code table: the lines of one
// goods line and the volume-sort rows of multi-pack codes.
namespace edo {

// The lines of the document's code list (EdoDocCodes) whose first field is exactly
// `lineNo`: line 1 keeps "1;..." and drops "10;...". The list given stays as it is.
QStringList CodesOfGoodsLine(const QStringList &docCodes, const QString &lineNo);

// A code of a multi-pack ("02", the contained goods' GTIN, "37", the count) as a row of
// the volume-sort grid; none for any other code.
struct VolumeSortRow {
    QString count;
    QString gtin;
    QString name;
};
std::optional<VolumeSortRow> VolumeSortRowOf(const QString &code, const QString &name);

} // namespace edo
