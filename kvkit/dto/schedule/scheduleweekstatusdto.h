#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/schedulestatusdto.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace kv {

/** The state of each schedule of the store in one week. A plain value. */
struct ScheduleWeekStatusDTO {
    QString weekStartDate{}; ///< as the server sent it; not parsed
    bool forecastsExist{};
    std::vector<ScheduleStatusDTO> statuses{};

    bool operator==(const ScheduleWeekStatusDTO &) const = default;

    static const json::Fields<ScheduleWeekStatusDTO> &jsonFields();
};

[[nodiscard]] std::size_t qHash(const ScheduleWeekStatusDTO &week, std::size_t seed = 0) noexcept;

} // namespace kv

template <> struct std::hash<kv::ScheduleWeekStatusDTO> {
    std::size_t operator()(const kv::ScheduleWeekStatusDTO &w) const noexcept { return kv::qHash(w); }
};
