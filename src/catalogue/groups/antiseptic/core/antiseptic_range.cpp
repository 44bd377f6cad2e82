/*
 * Reads the end date of the card list from the participant's settings, falling back to the
 * caller's today.
 */
#include "catalogue/groups/antiseptic/core/antiseptic_range.h"

#include "catalogue/core/card_settings_rules.h"
#include "platform/ini_file.h"

namespace antiseptic {

QDate StoredStopDate(const nk::CardDescriptor &d, TCustomIniFile &ini, const nk::SettingPlace &place,
                     const QDate &today)
{
    const nk::CardSettingKey *key = nk::FindSettingKey(d, "dateStopGS");
    const QString section = key ? nk::SettingSectionOf(*key, place) : QString();
    // Also covers a key that wasn't found: the section is then empty, so key is dereferenced below
    // only when it isn't null.
    if (section.isEmpty())
        return today;
    const QString text = ini.ReadString(section, QString::fromLatin1(key->key), QString()).trimmed();
    const QDate date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    return date.isValid() ? date : today;
}

} // namespace antiseptic
