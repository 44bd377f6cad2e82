#pragma once
#include "core/form_check.h"

#include <QString>

// The participant's SSCC parameters kept in the settings file and the checks of the SSCC
// settings panel.
namespace aggregation {

// Section "Agregation <INN>": the company prefix as saved, the extension digit (the item
// index of the extension list) and the serial the next SSCC uses.
struct SsccSettings {
    QString gcp;
    int srn = 0;
    QString namber = QStringLiteral("1");
};
QString SsccSection(const QString &inn);
SsccSettings ReadSsccSettings(const QString &inn);
void WriteSsccSettings(const QString &inn, const SsccSettings &settings);
void WriteSsccNamber(const QString &inn, int serial);

// The stored serial to use: 1 when it is no number or 0.
int SsccSerial(const QString &namber);

// The check of "Сохранить параметры" on the trimmed INN, prefix and serial typed.
FormCheck CheckSsccSave(const QString &inn, const QString &gcp, const QString &namber);
// The check of the stored prefix before a generation.
FormCheck CheckSsccGcp(const QString &gcp);
// A serial beyond the six digits, refused before it overflows them.
FormCheck CheckSsccSerial(qint64 serial);

} // namespace aggregation
