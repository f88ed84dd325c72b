#include "dto/schedule/edittopostedscheduledto.h"

namespace kv {

const json::Fields<EditToPostedScheduleDTO> &EditToPostedScheduleDTO::jsonFields()
{
    static const json::Fields<EditToPostedScheduleDTO> fields("EditToPostedScheduleDTO",
        {
            json::required("graceMinutes", &EditToPostedScheduleDTO::graceMinutes),
            json::required("startTimeStrategy", &EditToPostedScheduleDTO::startTimeStrategy),
            json::required("conditions", &EditToPostedScheduleDTO::conditions),
            json::required("earningCode", &EditToPostedScheduleDTO::earningCode),
        });
    return fields;
}

} // namespace kv
