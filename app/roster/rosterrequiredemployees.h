#pragma once

#include <cstdint>
#include <vector>

namespace kv {

/** The employees who need a regular schedule, or a good-faith estimate, before they are scheduled in the week. */
struct RosterRequiredEmployees {
    enum class Source { regularSchedule, GFE };

    std::vector<std::int64_t> employeeIds;
    Source source = Source::regularSchedule;

    bool operator==(const RosterRequiredEmployees &) const = default;
};

} // namespace kv
