/*
 * Turns the kit's clock into Qt dates and times. Readings start from whole UTC milliseconds, and a
 * date is taken only after the move to a zone: 02:00 UTC can still be yesterday in New York.
 */
#include "foundation/clock.h"

#include "foundation/deviceenvironment.h"

#include <QStringList>
#include <QtGlobal>

#include <cmath>

namespace kv {

qint64 clockMSecsSinceEpoch()
{
    // Floor, because a bare cast rounds towards zero and would move times before 1970 forward:
    // -0.5 gives -1, not 0.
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

void pinClockFromEnvironment()
{
    const QString value = qEnvironmentVariable(pinnedNowVariable);
    if (value.isEmpty())
        return;
    // A wall-clock date and time, read in the store's zone: a run names the store's day as its users read it.
    const QStringList parts = value.split(u'T');
    // value() gives an empty string for a missing part, so text without a T reaches the check
    // below with an invalid time.
    const QDate date = QDate::fromString(parts.value(0), Qt::ISODate);
    const QTime time = QTime::fromString(parts.value(1), Qt::ISODate);
    if (parts.size() != 2 || !date.isValid() || !time.isValid())
        qFatal("%s=%s is not a local date and time such as 2027-03-14T10:00", pinnedNowVariable, qPrintable(value));
    const QDateTime at(date, time, QTimeZone(pinnedNowTimeZone));
    DeviceEnvironment::pinSystemClock(clockStartingAt(Instant::fromMilliseconds(double(at.toMSecsSinceEpoch()))));
}

} // namespace kv
