#include "testserver/serverclock.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <limits>

namespace kv::testserver {

namespace {

// The one read of the machine's clock: the server's moments are it plus an offset.
qint64 machineMSecs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Taken as the library loads, so the pinned clock runs from the process's start, as the test main's does.
const qint64 serverClockStart = machineMSecs();

qint64 serverClockOffset()
{
    static const qint64 offset = [] {
        const QByteArray value = qgetenv("KELVARO_TEST_NOW");
        if (value.isEmpty())
            return qint64(0);
        // A wall-clock date and time, read in the store's zone whatever the machine's.
        const QList<QByteArray> parts = value.split('T');
        const QDate date = QDate::fromString(QString::fromLatin1(parts.value(0)), Qt::ISODate);
        const QTime time = QTime::fromString(QString::fromLatin1(parts.value(1)), Qt::ISODate);
        if (parts.size() != 2 || !date.isValid() || !time.isValid())
            qFatal("KELVARO_TEST_NOW=%s is not a local date and time such as 2027-03-14T10:00", value.constData());
        const QDateTime at(date, time, QTimeZone(demoStoreTimeZone));
        return at.toMSecsSinceEpoch() - serverClockStart;
    }();
    return offset;
}

constexpr qint64 notPinned = std::numeric_limits<qint64>::min();

// The offset a test pinned, read by the server's thread while the test's changes it.
std::atomic<qint64> pinnedOffset{notPinned};

} // namespace

void pinServerClock(const QDateTime &at)
{
    pinnedOffset = at.toMSecsSinceEpoch() - machineMSecs();
}

void unpinServerClock()
{
    pinnedOffset = notPinned;
}

qint64 serverNowMSecs()
{
    const qint64 pinned = pinnedOffset;
    return machineMSecs() + (pinned == notPinned ? serverClockOffset() : pinned);
}

qint64 serverNowSecs()
{
    return serverNowMSecs() / 1000;
}

QDateTime serverNow()
{
    return QDateTime::fromMSecsSinceEpoch(serverNowMSecs(), QTimeZone::utc());
}

QDate serverToday(const QTimeZone &zone)
{
    return serverNow().toTimeZone(zone).date();
}

QDate serverToday()
{
    return serverToday(QTimeZone(demoStoreTimeZone));
}

} // namespace kv::testserver
