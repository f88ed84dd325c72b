#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/skilldto.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

/**
 * The store's schedule structure: day parts, jobs, skills and schedules, each list in the
 * server's order. Shared and fixed once built (ScheduleConfigDTOPtr); equal only to itself.
 */
struct ScheduleConfigDTO {
    std::vector<DayPartDTOPtr> dayParts{};
    std::vector<JobDTOPtr> jobs{};
    std::vector<SkillDTOPtr> skills{};
    std::vector<ScheduleDTOPtr> schedules{};

    /**
     * "<schedule name> | <job name>" for the first schedule with id `roleId` and the first job
     * with id `jobId`; either name alone when only one is found, empty when neither is.
     */
    [[nodiscard]] QString getJobLocationDispayString(std::int64_t jobId, std::int64_t roleId) const;

    static const json::Fields<ScheduleConfigDTO> &jsonFields();
};

using ScheduleConfigDTOPtr = std::shared_ptr<const ScheduleConfigDTO>;

} // namespace kv
