#pragma once
#include <QString>

// A permit document's card value: number + ":::" + date "yyyy-mm-dd".
struct PermitValue {
    QString number;
    QString date; // "dd.mm.yyyy"; empty without ":::"
};
// The date is rewritten as "dd.mm.yyyy" when it has the ten characters of "yyyy-mm-dd",
// else kept as it stands.
PermitValue SplitPermitValue(const QString &value);
