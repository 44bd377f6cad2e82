/*
 * Picks code lines by goods line and cuts multi-pack codes into grid rows by fixed positions.
 */
#include "edo/core/edo_doc_codes.h"

namespace edo {

QStringList CodesOfGoodsLine(const QStringList &docCodes, const QString &lineNo)
{
    const QString prefix = lineNo + QLatin1Char(';');
    QStringList kept;
    for (const QString &line : docCodes)
        if (line.startsWith(prefix))
            kept << line;
    return kept;
}

std::optional<VolumeSortRow> VolumeSortRowOf(const QString &code, const QString &name)
{
    // The fixed part takes 2 + 14 + 2 = 18 characters; a code ending there gives an empty count.
    if (code.size() < 18 || !code.startsWith(QLatin1String("02")) || code.mid(16, 2) != QLatin1String("37"))
        return std::nullopt;
    return VolumeSortRow{code.mid(18).trimmed(), code.mid(2, 14), name};
}

} // namespace edo
