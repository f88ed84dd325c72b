#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/specialpayconditiondto.h"
#include "dto/schedule/starttimestrategy.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

/** The rule for changes to a posted schedule. Shared and fixed once built. */
struct EditToPostedScheduleDTO {
    std::int64_t graceMinutes{}; ///< carried, not evaluated
    StartTimeStrategy startTimeStrategy{StartTimeStrategy::shiftStartDate};
    std::vector<SpecialPayConditionDTOPtr> conditions{}; ///< may be empty
    QString earningCode{};

    static const json::Fields<EditToPostedScheduleDTO> &jsonFields();
};

using EditToPostedScheduleDTOPtr = std::shared_ptr<const EditToPostedScheduleDTO>;

} // namespace kv
