#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/scheduledto.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kv {

/** The state of one schedule in one week; JSON form: its (spaced) code. */
enum class ScheduleStatus : std::int64_t {
    deleted = 10,
    notStarted = 20,
    saved = 30,
    autoSave = 40,
    saveOnExit = 50,
    autoScheduled = 55,
    copied = 60,
    templateStatus = 70, ///< the server's "template" state (a keyword in C++)
    forecasted = 75,
    completed = 80,
    prePosting = 90,
    posted = 100,
};

inline constexpr std::array<ScheduleStatus, 12> allScheduleStatuses{ScheduleStatus::deleted, ScheduleStatus::notStarted,
    ScheduleStatus::saved, ScheduleStatus::autoSave, ScheduleStatus::saveOnExit, ScheduleStatus::autoScheduled,
    ScheduleStatus::copied, ScheduleStatus::templateStatus, ScheduleStatus::forecasted, ScheduleStatus::completed,
    ScheduleStatus::prePosting, ScheduleStatus::posted};

constexpr std::span<const ScheduleStatus> jsonEnumValues(ScheduleStatus)
{
    return allScheduleStatuses;
}

/** The status of a code; nothing for a number that is not one of the twelve codes. */
[[nodiscard]] std::optional<ScheduleStatus> scheduleStatusFromCode(std::int64_t code);

/** The state of one schedule (role) in one week. A plain value. */
struct ScheduleStatusDTO {
    /** The schedule the status belongs to; compared and hashed by identity. */
    ScheduleDTOPtr assosiatedSchedule{};
    std::int64_t roleId{};
    std::optional<QString> pendingRepostSince{};
    ScheduleStatus status{ScheduleStatus::notStarted};
    QString submitDatetime{};
    QString statusSince{};
    std::int64_t employeeId{};

    [[nodiscard]] bool isPosted() const { return status == ScheduleStatus::posted; }
    /** Takes `schedule` as the associated schedule when its id is this status's role id. */
    void assign(const ScheduleDTOPtr &schedule);

    bool operator==(const ScheduleStatusDTO &) const = default;

    static const json::Fields<ScheduleStatusDTO> &jsonFields();
};

[[nodiscard]] std::size_t qHash(const ScheduleStatusDTO &status, std::size_t seed = 0) noexcept;

} // namespace kv

template <> struct std::hash<kv::ScheduleStatusDTO> {
    std::size_t operator()(const kv::ScheduleStatusDTO &s) const noexcept { return kv::qHash(s); }
};
