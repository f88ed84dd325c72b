/*
 * Builds one shift of a bulk offer and declares its JSON mapping. Each field is declared required,
 * the list of duplicate shift ids included, so the table has no optional entry.
 */
#include "dto/offers/bulkoffermodeldto.h"

namespace kv {

// Five ids and two amounts share one integer type, so the compiler cannot catch swapped arguments;
// keep to the declared order. The texts and the list are moved in.
BulkOfferModelDTO::BulkOfferModelDTO(std::int64_t id, QString startDate, QString startTime, std::int64_t duration,
    std::int64_t jobId, std::int64_t roleId, std::int64_t locationId, std::int64_t dayPartId, std::int64_t totalCost,
    std::vector<std::int64_t> duplicateShiftIds)
    : m_id(id)
    , m_startDate(std::move(startDate))
    , m_startTime(std::move(startTime))
    , m_duration(duration)
    , m_jobId(jobId)
    , m_roleId(roleId)
    , m_locationId(locationId)
    , m_dayPartId(dayPartId)
    , m_totalCost(totalCost)
    , m_duplicateShiftIds(std::move(duplicateShiftIds))
{
}

const json::Fields<BulkOfferModelDTO> &BulkOfferModelDTO::jsonFields()
{
    using T = BulkOfferModelDTO;
    // Built on the first call and then shared; a new member needs its own entry here to travel.
    static const json::Fields<T> fields("BulkOfferModelDTO",
        {
            json::required("id", &T::m_id),
            json::required("startDate", &T::m_startDate),
            json::required("startTime", &T::m_startTime),
            json::required("duration", &T::m_duration),
            json::required("jobId", &T::m_jobId),
            json::required("roleId", &T::m_roleId),
            json::required("locationId", &T::m_locationId),
            json::required("dayPartId", &T::m_dayPartId),
            json::required("totalCost", &T::m_totalCost),
            json::required("duplicateShiftIds", &T::m_duplicateShiftIds),
        });
    return fields;
}

} // namespace kv
