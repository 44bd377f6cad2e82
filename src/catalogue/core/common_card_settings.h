// Settings keys and the settings tab's warning that several card groups share word for word.
#pragma once

#include "catalogue/core/card_descriptor.h"

namespace nk {

// "dateStopGS": today when missing, read but never written by the form.
CardSettingKey ReadOnlyStopDateKey();
// --- Settings read paths ---
// The same, but the settings tab shows the date the file holds (today when it is missing or does
// not read), and activation leaves the picker as it stands while an INN is typed.
CardSettingKey TabReadStopDateKey();
// "apikeyGS": the manufacturer's API key, kept secret.
CardSettingKey ApiKeySettingKey();
// The settings tab's warning memo, line by line, as most groups word it.
QStringList StandardSettingsGuidance();

// "CountNK": cards per attributes request in the box "udKolGs", 25 when missing.
CardSettingKey CardsPerRequestKey();
// "techgtin" under the participant's trimmed INN: a flag, clear when missing.
CardSettingKey InnTechGtinFlagKey();

// A name-composition box of the participant's section: ticked or clear when missing and as
// the standard settings leave it.
CardSettingKey NameFlagKey(const char *key, const char *control, const QString &label, bool ticked);

} // namespace nk
