/*
 * Hashes a store week and binds it to JSON. The hash covers the same members as the defaulted
 * operator== and builds on the qHash of ScheduleStatusDTO.
 */
#include "dto/schedule/scheduleweekstatusdto.h"

#include <QHashFunctions>

namespace kv {

std::size_t qHash(const ScheduleWeekStatusDTO &w, std::size_t seed) noexcept
{
    seed = qHashMulti(seed, w.weekStartDate);
    seed = qHashMulti(seed, w.forecastsExist);
    seed = qHashMulti(seed, w.statuses.size());
    // Each result seeds the next call, so order counts, as it does in vector equality: the same
    // statuses in another order are a different week.
    for (const auto &s : w.statuses)
        seed = qHash(s, seed);
    return seed;
}

const json::Fields<ScheduleWeekStatusDTO> &ScheduleWeekStatusDTO::jsonFields()
{
    static const json::Fields<ScheduleWeekStatusDTO> fields("ScheduleWeekStatusDTO",
        {
            json::required("weekStartDate", &ScheduleWeekStatusDTO::weekStartDate),
            json::required("forecastsExist", &ScheduleWeekStatusDTO::forecastsExist),
            json::required("statuses", &ScheduleWeekStatusDTO::statuses),
        });
    return fields;
}

} // namespace kv
