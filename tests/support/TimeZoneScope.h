#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <time.h>

// Runs code in a fixed local time zone (the TZ variable) and restores the machine's when it goes away, so
// that dates written with their offset are the same on every machine.
class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone)
        : m_old(qgetenv("TZ"))
        , m_hadOld(qEnvironmentVariableIsSet("TZ"))
    {
        use(zone);
    }
    ~TimeZoneScope()
    {
        if (m_hadOld)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

    // Switches to another zone; the machine's is still restored at the end.
    static void use(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    QByteArray m_old;
    bool m_hadOld;
};
