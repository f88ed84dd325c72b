/*
 * Binds a schedule's id, name and disabled flag to JSON, all three required; the key id fills the
 * member scheduleID.
 */
#include "dto/schedule/scheduledto.h"

namespace kv {

const json::Fields<ScheduleDTO> &ScheduleDTO::jsonFields()
{
    static const json::Fields<ScheduleDTO> fields("ScheduleDTO",
        {
            json::required("id", &ScheduleDTO::scheduleID).named("scheduleID"),
            json::required("name", &ScheduleDTO::name),
            json::required("disabled", &ScheduleDTO::disabled),
        });
    return fields;
}

} // namespace kv
