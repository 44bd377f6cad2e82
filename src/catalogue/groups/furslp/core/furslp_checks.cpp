#include "catalogue/groups/furslp/core/furslp_checks.h"

#include "catalogue/groups/furslp/core/furslp_descriptor.h"

namespace furslp {

nk::CardCheck ShortCodeCheck(const nk::EditorValues &values)
{
    static const QString codeField = QStringLiteral("edTNVED");
    const QString code = values.value(codeField).trimmed();
    if (code.isEmpty() || code.size() >= 10)
        return {};
    // The steps before the code's own, as the descriptor orders them.
    nk::CardDescriptor before = FurslpDescriptor();
    QList<nk::CheckStep> steps;
    for (const nk::CheckStep &step : before.editor.check) {
        if (codeField == QLatin1String(step.field))
            break;
        steps << step;
    }
    before.editor.check = steps;
    nk::CardCheck check = nk::CheckCard(before, values, true);
    if (check.ask != nk::CardAsk::None)
        return check;
    check.ask = nk::CardAsk::Message;
    for (const nk::CheckStep &step : FurslpDescriptor().editor.check)
        if (codeField == QLatin1String(step.field))
            check.message = step.message;
    check.focus = codeField;
    return check;
}

} // namespace furslp
