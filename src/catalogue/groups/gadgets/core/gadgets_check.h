#pragma once
#include "catalogue/core/card_descriptor.h"

#include <QHash>
#include <QList>
#include <QString>

// The group's own tests of the card check: windowless, read from the editor's values.
namespace gadgets {

// The trimmed ten-digit code has its ten characters.
bool TenDigitCodeGiven(const nk::CardDescriptor &d, const QHash<QString, QString> &values);
// The trimmed OKPD2 text has twelve characters at least and its points as "XX.XX.XX.XXX" has them.
bool OkpdInForm(const nk::CardDescriptor &d, const QHash<QString, QString> &values);
bool OkpdTextInForm(const QString &okpd);

// One property of the processor, memory and screen the check asks for, in its order; only a
// unit of a category that describes them (the phones' cards and the sets skip it).
struct PropertyCheck {
    const char *field;
    const char *message;
    bool (*passes)(const nk::CardDescriptor &d, const QHash<QString, QString> &values);
};
QList<PropertyCheck> PropertyChecks();

// What a refused check step writes into its field: a brand left empty becomes "Без товарного
// знака", ФНН and РРП "ОТСУТСТВУЕТ"; empty for any other field.
QString FilledAfterRefusal(const QString &field);

} // namespace gadgets
