#include "foundation/clock.h"

#include "foundation/deviceenvironment.h"

#include <cmath>

namespace kv {

qint64 clockMSecsSinceEpoch()
{
    return qint64(std::floor(Instant::now().toUDate()));
}

QDateTime clockNowUtc()
{
    return QDateTime::fromMSecsSinceEpoch(clockMSecsSinceEpoch(), QTimeZone::utc());
}

QTimeZone deviceQTimeZone()
{
    const QTimeZone zone(DeviceEnvironment::current()->timeZoneId.toUtf8());
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

QDateTime clockNowOnDevice()
{
    return clockNowUtc().toTimeZone(deviceQTimeZone());
}

QDate clockToday()
{
    return clockNowOnDevice().date();
}

QDate clockToday(const QTimeZone &zone)
{
    return clockNowUtc().toTimeZone(zone).date();
}

} // namespace kv
