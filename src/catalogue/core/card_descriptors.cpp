/*
 * Supplies ready-made field records for the code entry and its lookup button, and resolves a role
 * to a control name and from there to a table column. The two lookups are chained, so a role that
 * no field carries comes out as column -1.
 */
#include "catalogue/core/card_descriptor.h"

namespace nk {

EditorField TnvedCodeField()
{
    EditorField f;
    f.control = "edTNVED";
    f.kind = FieldKind::Combo;
    f.label = QStringLiteral("ТН ВЭД ЕАС:");
    f.maxLength = 10;
    f.keyFilter = QStringLiteral("0123456789");
    f.role = FieldRole::Tnved10;
    f.group = "pTnved";
    f.hint = QStringLiteral("10-значный код ТН ВЭД ЕАС");
    return f;
}

EditorField TnvedReferenceButton()
{
    EditorField f;
    f.control = "SpeedButton3";
    f.kind = FieldKind::Button;
    f.label = QStringLiteral("?");
    f.group = "pTnved";
    f.hint = QStringLiteral("Выбор из справочника ТН ВЭД ЕАЭС");
    f.beside = true;
    return f;
}

QString FieldOfRole(const CardDescriptor &d, FieldRole role)
{
    for (const EditorField &f : d.fields)
        if (f.role == role)
            return QString::fromLatin1(f.control);
    return {};
}

int ColumnOfField(const CardDescriptor &d, const QString &control)
{
    // Without this test, a role that has no field would match the first column whose sourceField
    // is empty.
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
