#pragma once
#include <QDate>

class TCustomIniFile;

namespace nk {
struct CardDescriptor;
struct SettingPlace;
} // namespace nk

namespace antiseptic {

// The end of the list's range as the participant's settings hold it (another form stores it;
// this one only reads it): the stored date, trimmed; today when it is missing or no date, or
// while no participant is typed.
QDate StoredStopDate(const nk::CardDescriptor &d, TCustomIniFile &ini, const nk::SettingPlace &place,
                     const QDate &today);

} // namespace antiseptic
