/*
 * Turns a labour position's stored texts into a display line and binds its fields to JSON, where
 * the key laborPositionId fills id.
 */
#include "dto/schedule/laborpositiondto.h"

#include "dto/calendar/storeformatters.h"

namespace kv {

std::optional<QString> LaborPositionDTO::itemDisplayName(const QString &timeZone) const
{
    const auto from = iso8601DateTime().date(start);
    if (!from)
        return std::nullopt;
    const auto to = iso8601DateTime().date(end);
    if (!to)
        return std::nullopt;
    // The zone affects only the output, as both texts are already parsed to instants. No date is
    // shown, so a position from 10 PM to 1 AM the next day reads "10:00 PM - 1:00 AM".
    const DateFormatter formatter = timeFormatter(timeZone);
    return shortName + QLatin1Char(' ') + formatter.string(*from) + QStringLiteral(" - ") + formatter.string(*to);
}

const json::Fields<LaborPositionDTO> &LaborPositionDTO::jsonFields()
{
    static const json::Fields<LaborPositionDTO> fields("LaborPositionDTO",
        {
            json::required("laborPositionId", &LaborPositionDTO::id).named("id"),
            json::required("name", &LaborPositionDTO::name),
            json::required("shortName", &LaborPositionDTO::shortName),
            json::required("start", &LaborPositionDTO::start),
            json::required("end", &LaborPositionDTO::end),
        });
    return fields;
}

} // namespace kv
