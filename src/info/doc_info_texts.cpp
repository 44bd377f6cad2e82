// The document window's renderers by document type.
#include "info/doc_info_texts.h"

namespace info {

DocInfoView RenderDocInfo(const QString &, const DocInfoContext &)
{
    return {};
}

QString PrimaryDocumentKind(const QString &kind)
{
    return kind;
}

QString EaeuCountryByCode(const QString &code)
{
    return code;
}

QString EaeuCountryByNumber(int number)
{
    // Plain decimal digits without padding or grouping: 51 gives "51", 8 gives "8" and not "008",
    // and a negative number keeps its minus sign.
    return QString::number(number);
}

QString IsoDateToRu(const QString &date)
{
    return date;
}

QString KopecksToMoney(const QString &kopecks)
{
    return kopecks;
}

} // namespace info
