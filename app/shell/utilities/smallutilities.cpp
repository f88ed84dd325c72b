/*
 * Gives the older screens stateless helpers for dates, images, disk space and number text. The
 * disk figures build on one another: used space and the low-space check both call freeDiskSpace,
 * so its fallback of 0 reaches them too.
 */
#include "shell/utilities/smallutilities.h"

#include "foundation/calendar.h"
#include "foundation/timezone.h"

#include <QDir>
#include <QStorageInfo>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

DeviceHelperProtocol::~DeviceHelperProtocol() = default;

int SmallUtilities::compareDate(Instant date, Instant toDate)
{
    const auto zone = TimeZone::named(u"America/Chicago"_s);
    if (!zone)
        return zoneUnavailable;
    const Calendar calendar = Calendar::gregorian(u"en_US"_s, *zone);
    // Only the day counts: 23:00 and 01:00 the next morning in this zone compare as different
    // days, though two hours apart.
    const Instant a = calendar.startOfDay(date);
    const Instant b = calendar.startOfDay(toDate);
    if (a < b)
        return -1;
    return b < a ? 1 : 0;
}

QImage SmallUtilities::imageWithMaximumSize(const QImage &image, const QSize &maximum)
{
    if (image.isNull() || maximum.isEmpty())
        return {};
    return image.scaled(maximum, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::int64_t SmallUtilities::freeDiskSpace()
{
    const QStorageInfo home(QDir::homePath());
    return home.isValid() ? home.bytesAvailable() : 0;
}

std::int64_t SmallUtilities::totalDiskSpace()
{
    const QStorageInfo home(QDir::homePath());
    return home.isValid() ? home.bytesTotal() : 0;
}

std::int64_t SmallUtilities::usedDiskSpace()
{
    return totalDiskSpace() - freeDiskSpace();
}

bool SmallUtilities::isFreeDiskSpaceCriticallyLow()
{
    // A volume that cannot be read counts as 0 bytes free and so reports critically low.
    return double(freeDiskSpace()) * 1e-6 < 500;
}

QString SmallUtilities::getStringValue(double value, int decimals)
{
    if (std::isfinite(value) && value > std::trunc(value))
        return QString::asprintf("%.*f", decimals, value);
    return QString::asprintf("%.0f", value);
}

} // namespace kv
