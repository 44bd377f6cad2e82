#pragma once
#include <QDateTime>

// The one clock of the program. Tests pin it; waits then move the pinned time
// instead of sleeping.
QDateTime Now();
QDate Today();
void PinClock(const QDateTime &at);
void UnpinClock();
bool ClockPinned();
// Waits ms milliseconds keeping the window thread alive (events are processed).
void Wait(int ms);
