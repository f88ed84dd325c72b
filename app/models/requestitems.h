#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** A time of day as the server writes it. */
struct ShiftTimeModel {
    std::optional<std::int64_t> twelveHourTime;
    std::optional<Instant> time;
    std::optional<std::int64_t> hours;
    std::optional<std::int64_t> minutes;
    std::optional<std::int64_t> timeMinutes;

    bool operator==(const ShiftTimeModel &) const = default;
    static const json::Fields<ShiftTimeModel> &jsonFields();
};

/** One of the store's client shifts: a named part of the day a request can cover. */
struct ClientShiftModel {
    std::optional<std::int64_t> shiftId;
    std::optional<std::int64_t> clientId;
    std::optional<QString> shiftName;
    std::optional<ShiftTimeModel> startTime;
    std::optional<ShiftTimeModel> endTime;
    /** The server's "type" with 0 and 1 swapped. */
    std::optional<std::uint64_t> type;

    bool operator==(const ClientShiftModel &) const = default;
    static const json::Fields<ClientShiftModel> &jsonFields();
};

/** One job of an employee. */
struct JobModel {
    std::optional<std::int64_t> jobId;
    std::optional<QString> name;

    bool operator==(const JobModel &) const = default;
    static const json::Fields<JobModel> &jsonFields();
};

/** The employee of a request, with the jobs. */
struct EmployeeModel {
    std::optional<std::int64_t> employeeId;
    std::optional<QString> name;
    std::vector<JobModel> jobs;

    bool operator==(const EmployeeModel &) const = default;
    static const json::Fields<EmployeeModel> &jsonFields();
};

/** One day of a request set. */
struct Requests {
    std::optional<std::int64_t> requestId;
    std::optional<QString> reason;
    std::optional<std::int64_t> requestSetId;
    std::optional<Instant> date;
    std::optional<ClientShiftModel> clientShift;
    std::optional<Instant> timeStamp;
    std::optional<Instant> stamp;
    std::optional<std::int64_t> usageType;
    std::optional<EmployeeModel> employee;

    static const json::Fields<Requests> &jsonFields();
};

/** One step in the history of a time-off request set. */
struct History {
    std::optional<QString> status;
    std::optional<Instant> statusDate;
    std::optional<QString> reason;
    std::optional<QString> name;
    std::optional<std::int64_t> creatorId;

    static const json::Fields<History> &jsonFields();
};

/** The threshold value of a labour rule a trade breaks. */
struct ViolationRule {
    std::optional<double> thresholdValue;

    static const json::Fields<ViolationRule> &jsonFields();
};

} // namespace kv::older
