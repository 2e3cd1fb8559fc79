#include "appclock.h"

#include <atomic>
#include <limits>

namespace {
constexpr qint64 kNotFixed = std::numeric_limits<qint64>::min();
std::atomic<qint64> g_fixedMsecs{kNotFixed}; // UTC milliseconds since the epoch
}

QDateTime AppClock::now()
{
    const qint64 fixed = g_fixedMsecs.load();
    if (fixed == kNotFixed)
        return QDateTime::currentDateTime();
    return QDateTime::fromMSecsSinceEpoch(fixed, Qt::LocalTime);
}

QDate AppClock::today()
{
    return now().date();
}

qint64 AppClock::secsSinceEpoch()
{
    const qint64 fixed = g_fixedMsecs.load();
    if (fixed == kNotFixed)
        return QDateTime::currentSecsSinceEpoch();
    return fixed / 1000;
}

void AppClock::setFixed(const QDateTime &moment)
{
    g_fixedMsecs.store(moment.isValid() ? moment.toMSecsSinceEpoch() : kNotFixed);
}

void AppClock::clearFixed()
{
    g_fixedMsecs.store(kNotFixed);
}

bool AppClock::isFixed()
{
    return g_fixedMsecs.load() != kNotFixed;
}
