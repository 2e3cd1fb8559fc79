#pragma once
// The program's one clock. Everything that writes a date or a time stamp asks it, so tests can
// fix "now" and get stable output. Thread safe: the download threads read it too.

#include <QDate>
#include <QDateTime>

class AppClock
{
public:
    // The current local date and time: the fixed moment when one is set, else the system clock.
    static QDateTime now();
    // The current date (of now()).
    static QDate today();
    // Seconds since 1 January 1970 UTC of now().
    static qint64 secsSinceEpoch();

    // Fixes now() at the given moment until clearFixed(); an invalid moment clears it.
    static void setFixed(const QDateTime &moment);
    static void clearFixed();
    static bool isFixed();
};
