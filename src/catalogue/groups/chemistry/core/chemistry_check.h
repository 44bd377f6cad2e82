#pragma once
#include <QHash>
#include <QString>

namespace chemistry {

// What the card check asks beyond the engine's steps: an ordinary card's composition or nominal
// quantity, a razor's count, service life, blades and kit; a razor can't be a technical card.
struct CardProblem {
    QString message;             // empty: the card passes
    QString focus;               // the control to focus
    bool kindBackToUnit = false; // the card kind goes back to "Единица товара"
};

// values: the editor's controls by name as the plain rules read them; the group is the first four
// characters of `cbTnved_G`, the code the first ten of `edTNVED`. A set passes.
CardProblem CheckCardRest(const QHash<QString, QString> &values);

} // namespace chemistry
