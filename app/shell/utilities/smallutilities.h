#pragma once

#include "uicomponents/theme/userinterfaceidiom.h"

#include "foundation/instant.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

namespace kv {

/** Whether the app runs with the tablet or the phone layout. */
class DeviceHelperProtocol {
public:
    virtual ~DeviceHelperProtocol();
    [[nodiscard]] virtual bool isPad() const = 0;
    [[nodiscard]] virtual bool isPhone() const = 0;
};

/** Answers from the layout the app was started with. */
class DeviceHelper final : public DeviceHelperProtocol {
public:
    explicit DeviceHelper(UserInterfaceIdiom idiom) : m_idiom(idiom) {}
    [[nodiscard]] bool isPad() const override { return m_idiom == UserInterfaceIdiom::pad; }
    [[nodiscard]] bool isPhone() const override { return m_idiom == UserInterfaceIdiom::phone; }

private:
    UserInterfaceIdiom m_idiom;
};

/** Small shared helpers of the older screens. */
class SmallUtilities {
public:
    /** The largest integer: the company's zone could not be made. */
    static constexpr int zoneUnavailable = 0x7fffffff;

    /**
     * Compares two instants by calendar day in the company's reference zone ("America/Chicago"): -1, 0 or 1,
     * whatever the device's zone.
     */
    [[nodiscard]] static int compareDate(Instant date, Instant toDate);
    /** Scaled to the largest size of its own proportions that fits in `maximum`. */
    [[nodiscard]] static QImage imageWithMaximumSize(const QImage &image, const QSize &maximum);
    /** Bytes free and in total on the file system of the user's home folder; 0 when they cannot be read. */
    [[nodiscard]] static std::int64_t freeDiskSpace();
    [[nodiscard]] static std::int64_t totalDiskSpace();
    [[nodiscard]] static std::int64_t usedDiskSpace();
    /** Fewer than 500 decimal megabytes free. */
    [[nodiscard]] static bool isFreeDiskSpaceCriticallyLow();
    /** A positive number with a fraction with `decimals` digits, anything else without decimals. */
    [[nodiscard]] static QString getStringValue(double value, int decimals);
};

} // namespace kv
