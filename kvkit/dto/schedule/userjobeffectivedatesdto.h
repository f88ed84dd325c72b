#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

/** The period in which an employee holds a job. Shared and fixed once built (UserJobEffectiveDatesDTOPtr). */
struct UserJobEffectiveDatesDTO {
    std::int64_t id{};
    std::int64_t clientId{};
    std::int64_t employeeId{};
    std::int64_t jobId{};
    std::int64_t userJobId{};
    QString startDate{}; ///< "yyyy-MM-dd", a day of the store's calendar
    QString endDate{};
    std::int64_t regRate{};
    bool isPrimaryTruthy{};

    static const json::Fields<UserJobEffectiveDatesDTO> &jsonFields();
};

using UserJobEffectiveDatesDTOPtr = std::shared_ptr<const UserJobEffectiveDatesDTO>;

/**
 * Whether the employee holds the job on the store day of `day`: false only when the first record
 * of that employee and job has a start date ("yyyy-MM-dd" in the named zone) after that day. A job
 * without a record, or whose start date does not parse, stays available.
 */
[[nodiscard]] bool isJobAvailable(const std::vector<UserJobEffectiveDatesDTOPtr> &records, std::int64_t employeeId,
    std::int64_t jobId, Instant day, const QString &timeZoneName);

} // namespace kv
