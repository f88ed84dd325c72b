#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/joblocationdto.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

/** One job of the store with its pay rate, default schedule and locations. Shared and fixed once built: held as JobDTOPtr. */
struct JobDTO {
    std::int64_t jobID{};
    QString name{};
    std::int64_t type{};
    bool disabled{};
    bool updateable{};
    bool visible{};
    std::int64_t errorCode{};
    bool success{};
    std::int64_t defaultScheduleID{}; ///< scheduleID of a ScheduleDTO
    std::int64_t externalRef{};
    float payRate{};
    std::vector<JobLocationDTOPtr> locationListDTO{};
    std::optional<QString> errorString{};

    [[nodiscard]] QString itemDisplayName() const { return name; }

    /** Same id, visibility, name and type; pay rate and locations are not compared. A null `other` is unequal. */
    [[nodiscard]] bool isEqual(const JobDTO *other) const;
    bool operator==(const JobDTO &other) const { return isEqual(&other); }

    static const json::Fields<JobDTO> &jsonFields();
};

using JobDTOPtr = std::shared_ptr<const JobDTO>;

} // namespace kv
