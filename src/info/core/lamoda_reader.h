#pragma once
#include <QString>
#include <QStringList>

// A Lamoda discrepancy act (an EDO document of КНД 1175014) as lines of text: per result
// line its marking code and goods data, tab-separated.
namespace lamoda {

// The line of one result element ("<РезПрием" … "</РезПрием>"): the КИЗ with its entities
// decoded, then each part found, "\t\t" before it: НаимТов, КодТов, АртикулТов, ЦенаПрин,
// "Недостача", "Излишки"; then " в строке " + НомСтрСопрДок. A part not found is left out,
// so the ones after it move up. Attribute values are copied as they stand.
QString DiscrepancyLineText(const QString &element);

struct DiscrepancyLines {
    enum Status {
        Done,
        NotAnAct, // no ` КНД="1175014"` in the text
        Unclosed, // a result element without its closing tag
        NoLines,  // an act without result elements
    };
    Status status = Done;
    QStringList lines; // the lines of the result elements read
};
DiscrepancyLines ReadDiscrepancyAct(const QString &text);

} // namespace lamoda
