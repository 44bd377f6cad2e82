#include "catalogue/core/card_descriptor.h"

namespace nk {

QString FieldOfRole(const CardDescriptor &d, FieldRole role)
{
    for (const EditorField &f : d.fields)
        if (f.role == role)
            return QString::fromLatin1(f.control);
    return {};
}

int ColumnOfField(const CardDescriptor &d, const QString &control)
{
    if (control.isEmpty())
        return -1;
    for (int c = 0; c < d.columns.size(); ++c)
        if (QLatin1String(d.columns[c].sourceField) == control)
            return c;
    return -1;
}

int ColumnOfRole(const CardDescriptor &d, FieldRole role)
{
    return ColumnOfField(d, FieldOfRole(d, role));
}

} // namespace nk
