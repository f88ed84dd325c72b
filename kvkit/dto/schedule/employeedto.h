#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/addressdto.h"
#include "dto/schedule/contactnumberdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "dto/schedule/wellnessstatusaggregator.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct ScheduleStatusDTO;
struct EmployeeDTO;

using EmployeeDTOPtr = std::shared_ptr<const EmployeeDTO>;

/**
 * One employee of the store. Shared (held as EmployeeDTOPtr): the server fields are fixed once
 * built; the local fields, which the roster fills after loading and which never reach JSON,
 * stay writable through the shared reference.
 */
struct EmployeeDTO {
    // Local fields.
    mutable bool isScheduleInactiveCertificate{false};
    mutable bool isMinor{false};
    mutable bool isVSLOptIn{true};
    mutable std::optional<std::vector<ScheduleDTOPtr>> assignedSchedules{};
    mutable std::optional<std::vector<JobDTOPtr>> assignedJobs{};
    mutable std::optional<std::vector<UserJobEffectiveDatesDTOPtr>> assignedJobsEffectiveDates{};
    mutable WellnessStatusAggregator assignedWellnessStatus{WellnessStatusAggregator::noData};
    mutable std::int64_t defaultMbpRuleId{0};

    // Server fields.
    std::int64_t id{};
    QString name{};
    std::int64_t type{};
    bool visible{};
    std::int64_t homeClientID{}; ///< 0 when not set
    bool international{};
    std::int64_t refID{};
    QString firstname{};
    QString lastname{};
    QString nickname{};
    QString displayFullName{};
    QString displayName{};
    std::optional<QString> imagePath{};
    double birthDate{}; ///< milliseconds since 1970-01-01T00:00:00Z
    ContactNumberDTOPtr contactNumber{}; ///< null when absent
    AddressDTOPtr address{}; ///< null when absent
    std::vector<std::int64_t> schedules{}; ///< scheduleID of each schedule the employee belongs to
    QString email{};
    bool emailConfirmed{};
    std::int64_t primaryJobID{};
    bool sendSMS{};
    double hireDate{};
    bool salaried{};

    /** First name, one space, last name; nothing trimmed. */
    [[nodiscard]] QString itemDisplayName() const;
    /** True when the employee has a home store and it is not `storeId`. */
    [[nodiscard]] bool isBorrowed(std::int64_t storeId) const;

    /** The house pseudo-employee (id 0, "House Shift") with localized names. */
    [[nodiscard]] static EmployeeDTOPtr houseEmployee();
    /**
     * A house pseudo-employee built from this one: its kind, visibility, stores, dates, schedules
     * and primary job are copied; the assigned schedules are the enabled `roles` posted in
     * `statuses`, the assigned jobs the enabled `jobs` (with `isJobScheduleMappingAllowed`, only
     * those whose default schedule is one of the assigned schedules).
     */
    [[nodiscard]] EmployeeDTOPtr asHouse(const std::optional<std::vector<JobDTOPtr>> &jobs,
        const std::optional<std::vector<ScheduleDTOPtr>> &roles,
        const std::optional<std::vector<ScheduleStatusDTO>> &statuses, bool isJobScheduleMappingAllowed) const;

    /**
     * Compares the fields the screens use to tell employees apart; ignores name, displayName,
     * email, hireDate and the assigned lists. Address and contact number compare by identity.
     * A null `other` is unequal.
     */
    [[nodiscard]] bool isEqual(const EmployeeDTO *other) const;
    bool operator==(const EmployeeDTO &other) const { return isEqual(&other); }

    static const json::Fields<EmployeeDTO> &jsonFields();
};

} // namespace kv
