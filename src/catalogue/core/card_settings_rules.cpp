/*
 * Turns a form's setting keys into reads and writes of an INI file. Each key is first resolved to
 * a section from the place given; the key's type then decides how the text is parsed, replaced by
 * a default or formatted. Secrets leave this path: they go to the kept-secret helpers under a name
 * built from the INN. Nothing is held between calls, so the section follows the INN and product
 * group passed each time.
 */
#include "catalogue/core/card_settings_rules.h"

#include "core/text_helpers.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "services/kept_secret.h"

#include <QDate>

namespace nk {

namespace {

// Only the exact word "today" is resolved, at the moment of the call, so such a default moves with
// the calendar; other text passes unchanged.
QString DateValue(const QString &value)
{
    return value == QLatin1String("today") ? Today().toString(kDateFormat) : value;
}

bool OfParticipant(const CardSettingKey &key)
{
    return key.section != SettingSection::ProductGroup;
}

} // namespace

// Trimmed, so an INN typed with stray blanks still reaches the same stored key.
QString ProducerApiKeyName(const QString &inn)
{
    return QStringLiteral("CatalogueApiKey_") + inn.trimmed();
}

QString SettingSectionOf(const CardSettingKey &key, const SettingPlace &place)
{
    switch (key.section) {
    // Blanks around a typed INN stay part of the section name: " 77 " gives [ 77 ] here but [77]
    // under InnTrimmed. Blanks alone count as no INN.
    case SettingSection::InnAsTyped: return place.inn.trimmed().isEmpty() ? QString() : place.inn;
    case SettingSection::InnTrimmed: return place.inn.trimmed();
    case SettingSection::ProductGroup: return place.productGroup;
    }
    return QString();
}

QString SettingDefault(const CardSettingKey &key, SettingPath path)
{
    const QString &value =
        path == SettingPath::SettingsTab && !key.tabDefault.isEmpty() ? key.tabDefault : key.defaultValue;
    return key.type == SettingType::Date ? DateValue(value) : value;
}

QString SettingStandard(const CardSettingKey &key)
{
    return key.type == SettingType::Date ? DateValue(key.standardValue) : key.standardValue;
}

std::optional<QString> ReadCardSetting(TCustomIniFile &ini, const CardSettingKey &key, const SettingPlace &place,
                                       SettingPath path)
{
    const QString section = SettingSectionOf(key, place);
    // Tested before activationKeeps, so without an INN a date or secret falls back to its default
    // even if activation would keep it.
    if (section.isEmpty() && OfParticipant(key)) {
        if (key.type == SettingType::Date || key.type == SettingType::Secret)
            return SettingDefault(key, path);
        return std::nullopt;
    }
    if (path == SettingPath::Activation && key.activationKeeps)
        return std::nullopt;
    if (!key.stored && !(key.tabReadsFile && path == SettingPath::SettingsTab))
        return SettingDefault(key, path);
    const QString name = QString::fromLatin1(key.key);
    switch (key.type) {
    case SettingType::Date: {
        const QString text = ini.ReadString(section, name, QString()).trimmed();
        const QDate date = QDate::fromString(text, kDateFormat);
        if (date.isValid())
            return date.toString(kDateFormat);
        // Only activation replaces unreadable text with the key's own substitute; a missing or
        // blank entry takes the default below.
        if (!text.isEmpty() && path == SettingPath::Activation && !key.unreadableValue.isEmpty())
            return DateValue(key.unreadableValue);
        return SettingDefault(key, path);
    }
    case SettingType::Integer: {
        bool isNumber = false;
        // The whole text must be a number: "007" shows as "7", while "12a" gives the default.
        const int n = ini.ReadString(section, name, QString()).trimmed().toInt(&isNumber);
        return isNumber ? QString::number(n) : SettingDefault(key);
    }
    case SettingType::Flag: {
        const bool def = SettingDefault(key).toInt() != 0;
        return ini.ReadBool(section, name, def) ? QStringLiteral("1") : QStringLiteral("0");
    }
    case SettingType::Text: return ini.ReadString(section, name, SettingDefault(key));
    case SettingType::Secret: return KeptSecret(ini, section, name, ProducerApiKeyName(place.inn));
    }
    return SettingDefault(key);
}

QString WriteCardSetting(TCustomIniFile &ini, const CardSettingKey &key, const SettingPlace &place,
                         const QString &value)
{
    const QString section = SettingSectionOf(key, place);
    // Stricter than reading: a product group key with an empty section isn't written either.
    if (!key.stored || section.isEmpty())
        return QString();
    const QString name = QString::fromLatin1(key.key);
    switch (key.type) {
    case SettingType::Date:
        // Parsed and formatted again, so a value that isn't a date is stored as empty text, which
        // later reads as the default.
        ini.WriteString(section, name, QDate::fromString(value, kDateFormat).toString(kDateFormat));
        break;
    case SettingType::Flag: ini.WriteBool(section, name, value.toInt() != 0); break;
    case SettingType::Integer:
    case SettingType::Text: ini.WriteString(section, name, value); break;
    case SettingType::Secret: return KeepTypedSecret(ini, section, name, ProducerApiKeyName(place.inn), value);
    }
    return QString();
}

bool SavesApiKey(const CardDescriptor &d, const QString &shown)
{
    return !d.settingsTab.emptyKeyKept || !shown.trimmed().isEmpty();
}

const CardSettingKey *FindSettingKey(const CardDescriptor &d, const char *key)
{
    // The first match wins; the pointer leads into the descriptor's own list and is valid only as
    // long as that list.
    for (const CardSettingKey &k : d.settings)
        if (qstrcmp(k.key, key) == 0)
            return &k;
    return nullptr;
}

FormCheck CheckSettingsSave(const CardDescriptor &d, const QString &inn)
{
    const QString control = QStringLiteral("INN_CZ");
    if (!d.checkInnOnSave)
        return std::nullopt;
    if (inn.isEmpty())
        return FormProblem{QStringLiteral("Вы не указали ИНН участника оборота!"), control};
    if (!CheckINN(inn))
        return FormProblem{QStringLiteral("Введен некорректный ИНН участника оборота"), control};
    return std::nullopt;
}

} // namespace nk
