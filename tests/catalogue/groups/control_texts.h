#pragma once
// A card's controls and their texts as the check tests give them: a whole card, some of its
// controls typed over.
#include "support/test_text.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

using ControlTexts = std::vector<std::pair<const char *, const char *>>;

// The texts of `card` by control name, those of `own` in their place.
inline QHash<QString, QString> ControlTextsOver(const ControlTexts &card, const ControlTexts &own)
{
    QHash<QString, QString> values;
    for (const ControlTexts &v : {card, own})
        for (const auto &[control, text] : v)
            values.insert(U(control), U(text));
    return values;
}
