#include "dto/schedule/employeescheduledto.h"

namespace kv {

const json::Fields<EmployeeScheduleDTO> &EmployeeScheduleDTO::jsonFields()
{
    static const json::Fields<EmployeeScheduleDTO> fields("EmployeeScheduleDTO",
        {
            json::required("scheduleId", &EmployeeScheduleDTO::scheduleID).named("scheduleID"),
            json::required("scheduleName", &EmployeeScheduleDTO::scheduleName),
            json::required("disabled", &EmployeeScheduleDTO::disabled),
            json::required("assigned", &EmployeeScheduleDTO::assigned),
        });
    return fields;
}

} // namespace kv
