#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kv {

/** The batch-save state of a shift record; JSON form: its integer. */
enum class OperationStatusId : std::int64_t {
    created = 0, ///< unchanged: every record as received, and a new one before it is marked
    added = 1,
    edited = 2,
    deleted = 3,
};

inline constexpr std::array<OperationStatusId, 4> allOperationStatusIds{
    OperationStatusId::created, OperationStatusId::added, OperationStatusId::edited, OperationStatusId::deleted};

constexpr std::span<const OperationStatusId> jsonEnumValues(OperationStatusId)
{
    return allOperationStatusIds;
}

} // namespace kv
