#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

/** One employee's hours for a work week. Shared and fixed once built (WeekHoursReportDTOPtr). */
struct WeekHoursReportDTO {
    std::int64_t employeeId{};
    QString employeeName{};
    std::vector<std::int64_t> roleIds{};
    std::vector<std::int64_t> jobIds{};
    double actualHours{};
    double scheduledHours{};
    double remainingHours{};
    double projectedHours{}; ///< what the roster shows as the employee's week hours

    static const json::Fields<WeekHoursReportDTO> &jsonFields();
};

using WeekHoursReportDTOPtr = std::shared_ptr<const WeekHoursReportDTO>;

/** The projected hours of the first entry of the employee; nothing when the report has none. */
[[nodiscard]] std::optional<double> projectedWeekHours(
    const std::vector<WeekHoursReportDTOPtr> &report, std::int64_t employeeId);

} // namespace kv
