// Settings keys and the settings tab's warning that several card groups share word for word.
#pragma once

#include "catalogue/core/card_descriptor.h"

namespace nk {

// "dateStopGS": today when missing, read but never written by the form.
CardSettingKey ReadOnlyStopDateKey();
// "apikeyGS": the manufacturer's API key, kept secret.
CardSettingKey ApiKeySettingKey();
// The settings tab's warning memo, line by line, as most groups word it.
QStringList StandardSettingsGuidance();

} // namespace nk
