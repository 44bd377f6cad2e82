#include "catalogue/core/card_feed_rules.h"

namespace nk {

std::optional<QString> InForm(const ValueForm &form, const QString &given)
{
    const QString value = form.cutAtColon ? given.section(QLatin1Char(':'), 0, 0).trimmed() : given;
    QString written = value;
    bool fixed = false;
    for (const FixedText &f : form.fixedTexts) {
        if (form.wholeMatch ? value == f.match : !f.match.isEmpty() && value.startsWith(f.match)) {
            written = f.text;
            fixed = true;
            break;
        }
    }
    if (!fixed && form.otherwiseFixed)
        written = form.otherwise;
    // The length is the value's own: a fixed text stands for a value that was there.
    if (form.longerThan >= 0 && value.size() <= form.longerThan)
        return std::nullopt;
    return written;
}

bool FormsValue(const ValueForm &form)
{
    return !form.fixedTexts.isEmpty() || form.otherwiseFixed || form.longerThan >= 0 || form.cutAtColon;
}

} // namespace nk
