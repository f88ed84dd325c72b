#pragma once

// One moment for the device and the test server together, for a test that needs a particular hour: the
// demo store's entries of the morning, a due time still ahead. Pinning the device alone leaves the server at
// the run's hour (twenty past midnight, say), and its tokens and its demo day no longer agree with the app's.

#include "foundation/clock.h"
#include "foundation/deviceenvironment.h"
#include "foundation/instant.h"
#include "support/testenv.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <atomic>
#include <memory>

namespace kv::test {

/**
 * From its making to its end, the device's clock (the kit's, in whatever zone the device stands) and the test
 * server's read the same moment and run on from there; both come back to the run's clock after it. Made before
 * the app and the server start, so the demo store is built for that moment.
 */
class PinnedMoment {
public:
    /** `time` on the store's wall clock, of the run's day in the store (the date KELVARO_TEST_NOW names). */
    explicit PinnedMoment(QTime time) : PinnedMoment(QDateTime(testToday(), time, QTimeZone(pinnedNowTimeZone))) {}

    explicit PinnedMoment(const QDateTime &at)
        : m_deviceOffset(std::make_shared<std::atomic<qint64>>(offsetTo(at))), m_device(deviceAt(m_deviceOffset))
    {
        testserver::pinServerClock(at);
    }

    ~PinnedMoment() { testserver::unpinServerClock(); }

    PinnedMoment(const PinnedMoment &) = delete;
    PinnedMoment &operator=(const PinnedMoment &) = delete;

    /** Moves the device's clock alone on to `at`, as a phone left open reads a later hour without a load. */
    void moveDeviceTo(const QDateTime &at) { *m_deviceOffset = offsetTo(at); }

    /** `time` on the store's wall clock of the pinned day. */
    [[nodiscard]] static QDateTime storeTime(QTime time)
    {
        return QDateTime(testToday(), time, QTimeZone(pinnedNowTimeZone));
    }

private:
    static qint64 offsetTo(const QDateTime &at) { return at.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch(); }

    static DeviceEnvironment deviceAt(std::shared_ptr<std::atomic<qint64>> offset)
    {
        DeviceEnvironment device = *DeviceEnvironment::current();
        device.clock = [offset = std::move(offset)] {
            return Instant::fromMilliseconds(double(QDateTime::currentMSecsSinceEpoch() + offset->load()));
        };
        return device;
    }

    std::shared_ptr<std::atomic<qint64>> m_deviceOffset;
    ScopedDeviceEnvironment m_device;
};

} // namespace kv::test
