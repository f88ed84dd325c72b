/*
 * Reads the day text as a date in the store's zone and hands it to the shifts cache layer, which
 * makes the range texts.
 */
#include "myschedule/daydetails/detailsdayrange.h"

#include "dto/calendar/storeformatters.h"
#include "mobilecore/cachelayers/shiftscachelayer.h"

namespace kv {

std::optional<std::pair<QString, QString>> DetailsDayRange::forDay(const QString &day, const QString &timeZone)
{
    const auto date = dateClientTz(timeZone).date(day);
    if (!date)
        return std::nullopt;
    return ShiftsCacheLayer::validatedQueryParamDateTime(*date, std::nullopt, timeZone);
}

} // namespace kv
