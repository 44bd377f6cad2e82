#pragma once
#include "catalogue/core/card_descriptor.h"
#include "core/form_check.h"

#include <QString>
#include <optional>

class TCustomIniFile;

// A card form's settings in Korvana.ini, read and written by the descriptor's keys, and
// the check before they are saved. No window: the form puts the values into its controls.
namespace nk {

// Where a form's settings lie.
struct SettingPlace {
    QString inn;          // the participant INN as the main window shows it (untrimmed)
    QString productGroup; // ProductGroup
};

// [<INN trimmed>] techgtin: GTIN generation was refused for the participant, so the
// editor starts on a technical card.
inline constexpr char kTechGtinKey[] = "techgtin";

// Name in the credential store of the participant's catalogue API key.
QString ProducerApiKeyName(const QString &inn);

// The section of a key at this place; empty for a participant's key while no INN is typed.
QString SettingSectionOf(const CardSettingKey &key, const SettingPlace &place);

// Where a key is read: at every activation or when the settings tab opens.
enum class SettingPath { Activation, SettingsTab };

// A key's default and standard value as its control shows them ("today" made a date); the
// default of the settings tab is its own where the key gives one.
QString SettingDefault(const CardSettingKey &key, SettingPath path = SettingPath::Activation);
QString SettingStandard(const CardSettingKey &key);

// The value a key's control shows after the settings are read: a date "dd.MM.yyyy", a
// flag "1" or "0", a number, a text, the API key trimmed. A stored value that does not
// read as its type gives the default; so does a key that is not stored. While no INN is
// typed a participant's date or key shows its default and any other of its keys nullopt:
// its control keeps what it shows. The API key comes from the credential store; one
// found in the file moves there. A key that activation keeps gives nullopt there while an INN
// is typed; a key not stored that the tab reads from the file is read there as a stored one.
std::optional<QString> ReadCardSetting(TCustomIniFile &ini, const CardSettingKey &key, const SettingPlace &place,
                                       SettingPath path = SettingPath::Activation);

// Writes a control's value as the key's type is stored (a date "dd.mm.yyyy", a flag 1 or
// 0). A key that is not stored, or a participant's key while no INN is typed, is not
// written. The API key is kept as every typed secret is (`KeepTypedSecret`): in the
// credential store trimmed, never written to the file, an empty one removed. The notice to
// show when the key lives only until the program ends (once a run); empty otherwise.
QString WriteCardSetting(TCustomIniFile &ini, const CardSettingKey &key, const SettingPlace &place,
                         const QString &value);

// Whether a save writes the API key shown: a form that keeps the stored key skips an empty one.
bool SavesApiKey(const CardDescriptor &d, const QString &shown);

// The descriptor's key of that name; nullptr without one.
const CardSettingKey *FindSettingKey(const CardDescriptor &d, const char *key);

// Before the settings are saved: a form that checks the INN refuses an empty or invalid
// one, at the main window's INN_CZ.
FormCheck CheckSettingsSave(const CardDescriptor &d, const QString &inn);

} // namespace nk
