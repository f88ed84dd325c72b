#pragma once

#include "dto/coding/json.h"

#include <QHash>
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

/** The same answers for many employees of one report: the report is read once. */
class ProjectedWeekHours {
public:
    explicit ProjectedWeekHours(const std::vector<WeekHoursReportDTOPtr> &report);
    [[nodiscard]] std::optional<double> of(std::int64_t employeeId) const;

private:
    QHash<std::int64_t, double> m_hours; ///< the first entry of each employee
};

} // namespace kv
