#include "myscheduleconverter.h"

#include "foundation/timezone.h"

#include <cmath>

namespace kv {

std::optional<Instant> MyScheduleConverter::convert(const std::optional<QVariantMap> &userInfo, const QString &timeZone)
{
    if (!userInfo)
        return std::nullopt;
    const QVariant value = userInfo->value(QStringLiteral("action_id"));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    // toDouble forgives surrounding blanks; a payload with them is not a number here.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const double milliseconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(milliseconds))
        return std::nullopt;
    return convert(milliseconds, timeZone);
}

std::optional<Instant> MyScheduleConverter::convert(double timeInterval, const QString &timeZone)
{
    const std::optional<TimeZone> zone = TimeZone::named(timeZone);
    if (!zone)
        return std::nullopt;
    const Instant moment = Instant::fromMilliseconds(timeInterval);
    // The offset of the moment itself: the present offset would shift a moment on the other side
    // of a daylight-saving change by an hour.
    const int offset = zone->secondsFromGMT(moment) - TimeZone::utc().secondsFromGMT(moment);
    return moment.addingSeconds(offset);
}

} // namespace kv
