#include "dto/schedule/weekhoursreportdto.h"

namespace kv {

std::optional<double> projectedWeekHours(const std::vector<WeekHoursReportDTOPtr> &report, std::int64_t employeeId)
{
    return ProjectedWeekHours(report).of(employeeId);
}

ProjectedWeekHours::ProjectedWeekHours(const std::vector<WeekHoursReportDTOPtr> &report)
{
    for (const auto &entry : report)
        if (entry && !m_hours.contains(entry->employeeId))
            m_hours.insert(entry->employeeId, entry->projectedHours);
}

std::optional<double> ProjectedWeekHours::of(std::int64_t employeeId) const
{
    if (const auto hours = m_hours.constFind(employeeId); hours != m_hours.constEnd())
        return *hours;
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
