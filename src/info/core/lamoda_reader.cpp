/*
 * Turns a discrepancy act into tab-separated lines by plain substring search, without an XML
 * parser. ReadDiscrepancyAct first looks for the form's mark, then walks from one result element
 * to the next and hands each, tags included, to DiscrepancyLineText. Attribute values come through
 * Attribute, where nullopt means the name is absent and an empty string that it is there without a
 * value.
 */
#include "info/core/lamoda_reader.h"

#include "connection/core/suz_text.h"

#include <optional>

namespace lamoda {

namespace {

const QString kTab2 = QStringLiteral("\t\t");

// The value after the first `name="` up to the next double quote (or the element's end).
std::optional<QString> Attribute(const QString &element, const QString &name)
{
    const QString key = name + QStringLiteral("=\"");
    const qsizetype at = element.indexOf(key);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    const qsizetype end = element.indexOf(QLatin1Char('"'), start);
    return end < 0 ? element.mid(start) : element.mid(start, end - start);
}

} // namespace

QString DiscrepancyLineText(const QString &element)
{
    QString line;
    const QString open = QStringLiteral("<КИЗ>");
    const qsizetype codeAt = element.indexOf(open);
    if (codeAt >= 0) {
        const qsizetype start = codeAt + open.size();
        // Without a closing tag this is -1, so the test below leaves the code out, as it does for
        // an empty element.
        const qsizetype end = element.indexOf(QStringLiteral("</КИЗ>"));
        if (end > start)
            line = XMLtoString(element.mid(start, end - start));
    }
    for (const char *name : {"НаимТов", "КодТов", "АртикулТов", "ЦенаПрин"}) {
        if (const std::optional<QString> value = Attribute(element, QString::fromUtf8(name)))
            line += kTab2 + *value;
    }
    if (element.contains(QStringLiteral("<Недостача")))
        line += kTab2 + QStringLiteral("Недостача");
    if (element.contains(QStringLiteral("<Излишки")))
        line += kTab2 + QStringLiteral("Излишки");
    if (const std::optional<QString> number = Attribute(element, QStringLiteral("НомСтрСопрДок")))
        line += QStringLiteral(" в строке ") + *number;
    return line;
}

DiscrepancyLines ReadDiscrepancyAct(const QString &text)
{
    DiscrepancyLines result;
    // The leading blank keeps a longer attribute name that merely ends in these letters from
    // matching.
    if (!text.contains(QStringLiteral(" КНД=\"1175014\""))) {
        result.status = DiscrepancyLines::NotAnAct;
        return result;
    }
    const QString open = QStringLiteral("<РезПрием");
    const QString close = QStringLiteral("</РезПрием>");
    for (qsizetype from = 0;;) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(close, start);
        if (end < 0) {
            // The lines of the elements before the unclosed one stay in the result.
            result.status = DiscrepancyLines::Unclosed;
            return result;
        }
        // Searching on from behind the closing tag gives one line per element, in document order.
        from = end + close.size();
        result.lines << DiscrepancyLineText(text.mid(start, from - start));
    }
    if (result.lines.isEmpty())
        result.status = DiscrepancyLines::NoLines;
    return result;
}

} // namespace lamoda
