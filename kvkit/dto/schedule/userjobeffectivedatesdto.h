#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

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

} // namespace kv
