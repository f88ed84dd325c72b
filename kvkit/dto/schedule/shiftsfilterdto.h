#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/wellnessstatusaggregator.h"

#include <optional>
#include <vector>

namespace kv {

/** The manager's roster filter; every part absent or empty means "all". A plain value, fixed once built. */
struct ShiftsFilterDTO {
    DayPartDTOPtr dayPart{}; ///< null when absent
    std::optional<std::vector<ScheduleDTOPtr>> schedules{};
    std::optional<std::vector<JobDTOPtr>> jobs{};
    std::optional<std::vector<WellnessStatusAggregator>> wellnessStatuses{};

    /** No day part, and no schedule, job or wellness status chosen. */
    [[nodiscard]] bool isDefault() const;

    static const json::Fields<ShiftsFilterDTO> &jsonFields();
};

/** Receives the filter chosen in the roster's filter form. */
class ShiftsFilterDelegate {
public:
    virtual ~ShiftsFilterDelegate() = default;
    virtual void applied(const ShiftsFilterDTO &filter) = 0;
};

} // namespace kv
