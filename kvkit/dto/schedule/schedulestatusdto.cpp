/*
 * Maps status codes to the enum, links a status to its schedule, and hashes and codes the record.
 * The hash has to follow the defaulted operator==, which compares the schedule by pointer, so that
 * equal records give equal hashes.
 */
#include "dto/schedule/schedulestatusdto.h"

#include "dto/coding/fieldrules.h"

#include <QHashFunctions>

namespace kv {

std::optional<ScheduleStatus> scheduleStatusFromCode(std::int64_t code)
{
    // A plain cast would accept a number that is no status, so the code is looked up among the
    // listed values: 55 gives autoScheduled, 56 gives nothing.
    for (ScheduleStatus s : allScheduleStatuses)
        if (static_cast<std::int64_t>(s) == code)
            return s;
    return std::nullopt;
}

void ScheduleStatusDTO::assign(const ScheduleDTOPtr &schedule)
{
    // A null or non-matching schedule leaves the current link as it was; it does not clear it.
    if (schedule && schedule->scheduleID == roleId)
        assosiatedSchedule = schedule;
}

std::size_t qHash(const ScheduleStatusDTO &s, std::size_t seed) noexcept
{
    seed = qHashMulti(seed, bool(s.assosiatedSchedule));
    // The address is hashed, not the schedule's contents, so assign() can change the hash; a
    // record must not change while it is a key in a hash container.
    if (s.assosiatedSchedule)
        seed = qHashMulti(seed, static_cast<const void *>(s.assosiatedSchedule.get()));
    seed = qHashMulti(seed, s.roleId);
    // Presence is mixed in before the value, so an absent text and a present but empty one feed
    // the hash differently.
    seed = qHashMulti(seed, s.pendingRepostSince.has_value());
    if (s.pendingRepostSince)
        seed = qHashMulti(seed, *s.pendingRepostSince);
    seed = qHashMulti(seed, static_cast<std::int64_t>(s.status));
    seed = qHashMulti(seed, s.submitDatetime);
    seed = qHashMulti(seed, s.statusSince);
    seed = qHashMulti(seed, s.employeeId);
    return seed;
}

const json::Fields<ScheduleStatusDTO> &ScheduleStatusDTO::jsonFields()
{
    static const json::Fields<ScheduleStatusDTO> fields("ScheduleStatusDTO",
        {
            json::optionalShared("assosiatedSchedule", &ScheduleStatusDTO::assosiatedSchedule),
            json::required("roleId", &ScheduleStatusDTO::roleId),
            json::optional("pendingRepostSince", &ScheduleStatusDTO::pendingRepostSince),
            json::required("status", &ScheduleStatusDTO::status),
            json::required("submitDatetime", &ScheduleStatusDTO::submitDatetime),
            json::required("statusSince", &ScheduleStatusDTO::statusSince),
            json::required("employeeId", &ScheduleStatusDTO::employeeId),
        });
    return fields;
}

} // namespace kv
