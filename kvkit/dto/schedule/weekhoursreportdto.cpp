#include "dto/schedule/weekhoursreportdto.h"

namespace kv {

std::optional<double> projectedWeekHours(const std::vector<WeekHoursReportDTOPtr> &report, std::int64_t employeeId)
{
    for (const auto &entry : report)
        if (entry && entry->employeeId == employeeId)
            return entry->projectedHours;
    return std::nullopt;
}

const json::Fields<WeekHoursReportDTO> &WeekHoursReportDTO::jsonFields()
{
    static const json::Fields<WeekHoursReportDTO> fields("WeekHoursReportDTO",
        {
            json::required("employeeId", &WeekHoursReportDTO::employeeId),
            json::required("employeeName", &WeekHoursReportDTO::employeeName),
            json::required("roleIds", &WeekHoursReportDTO::roleIds),
            json::required("jobIds", &WeekHoursReportDTO::jobIds),
            json::required("actualHours", &WeekHoursReportDTO::actualHours),
            json::required("scheduledHours", &WeekHoursReportDTO::scheduledHours),
            json::required("remainingHours", &WeekHoursReportDTO::remainingHours),
            json::required("projectedHours", &WeekHoursReportDTO::projectedHours),
        });
    return fields;
}

} // namespace kv
