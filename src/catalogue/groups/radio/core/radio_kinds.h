#pragma once
#include <QString>
#include <QStringList>

namespace radio {

// The marketplace kinds of the card-kind list, beside a unit and a set.
QString SimCardKind();    // "Карточка ИМ"
QString SimSetCardKind(); // "Набор ИМ"
// The card-kind list: "Единица товара", "Набор", "Карточка ИМ", "Набор ИМ".
QStringList RadioCardKinds();

} // namespace radio
