#pragma once
#include "platform/clock.h"

#include <QByteArray>
#include <QDateTime>

#include <ctime>

// For its life the process's local zone is `zone` (a TZ text, "MSK-3" is Moscow time,
// UTC+3 all year) and the Clock is pinned at the local time `at`: local time and UTC
// then differ whatever zone the machine runs in.
class ZonedClockScope
{
public:
    ZonedClockScope(const char *zone, const QDateTime &at)
        : m_hadZone(qEnvironmentVariableIsSet("TZ")),
          m_zone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
        PinClock(at);
    }
    ~ZonedClockScope()
    {
        UnpinClock();
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZonedClockScope(const ZonedClockScope &) = delete;
    ZonedClockScope &operator=(const ZonedClockScope &) = delete;

private:
    bool m_hadZone;
    QByteArray m_zone;
};
