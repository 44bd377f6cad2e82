#pragma once
#include <QHash>
#include <QString>

namespace bicycle {

// The first problem of the group's own part of a card's check: its message and the control
// to focus; no message when the card passes.
struct CardProblem {
    QString message;
    QString focus;
};

// The editor's values by control name (trimmed here). A frame (group 8714) needs no parts of a
// bicycle; a motor bicycle (8711) needs its engine's power.
CardProblem CheckBicycleCard(const QHash<QString, QString> &values);

} // namespace bicycle
