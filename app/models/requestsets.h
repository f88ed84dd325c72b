#pragma once

#include "foundation/instant.h"
#include "foundation/timezone.h"
#include "models/jsonvalue.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** The kinds of a request set. */
enum class RequestKind : int { unpaidTimeOff = 0, paidTimeOff = 1, requestToWork = 2, requestOff = 3 };

/** One time-off (reason) type of the store. */
struct KVRequestTypeInfoDTO {
    std::optional<std::int64_t> typeID;
    std::optional<QString> name;
    std::optional<QString> code;
    std::optional<QString> typeDescription;
    bool allowOverrideCutOffLimits = false;
    bool allowOverrideBlockedDays = false;
    bool isSystem = false;
    bool isDeleted = false;
    bool allowNegativeBalance = false;
    std::optional<std::int64_t> minimumHoursValue;
    std::optional<std::int64_t> defaultHoursValue;

    /** Reads "id", "name", "code", "description", the flags ("deleted" as isDeleted) and the hour values. */
    [[nodiscard]] static KVRequestTypeInfoDTO fromJSON(const JSONObject &dictionary);
};

/** A request set of the request list, with the fields the requests screens set on the device. */
struct UserRequestSet {
    std::optional<std::int64_t> requestId;
    /** The requesting employee (the manager's approvals list names it). */
    std::optional<std::int64_t> employeeId;
    /** "PendingApproval", "Approved" or "Denied" in the manager's approvals list. */
    std::optional<QString> currentStatus;
    std::vector<std::int64_t> clientShifts;
    std::optional<Instant> startDate;
    std::optional<Instant> endDate;
    std::optional<QString> startDateString;
    std::optional<QString> endDateString;
    /** 0 and 1 as sent, "REQUEST_TO_WORK" 2, "REQUEST_OFF" 3, anything else 1. */
    RequestKind requestType = RequestKind::paidTimeOff;
    /** A number as sent, "REQUEST_TO_WORK" 2, any other text 3. */
    std::optional<double> requestNumberType;
    std::optional<std::int64_t> timeoffTypeId;
    std::optional<QString> reason;
    std::optional<Instant> timeStamp;

    // Set by the requests screens.
    QString shiftName;
    bool isTimeRangeAllDay = false;
    bool isEditMode = false;
    bool hasEndDateChanged = false;
    std::optional<KVRequestTypeInfoDTO> requestTypeInfoObject;

    /** Reads "id", "employeeId", "currentStatus", "clientShifts", "startDate", "endDate" and "timeStamp" (milliseconds), the texts and "requestType". */
    [[nodiscard]] static UserRequestSet fromJSON(const JSONObject &dictionary);
};

/** What the request writing rules need of the session. */
struct RequestSessionFacts {
    std::int64_t clientId = 0;
    std::int64_t userId = 0;
    /** Client permission 30: requests carry times of day, in the store's time zone. */
    bool hasTimeRanges = false;
    TimeZone storeTimeZone = TimeZone::utc();
    TimeZone deviceTimeZone = TimeZone::device();
};

/** The body model of request-set writes. */
struct RequestSetDTO {
    std::optional<std::int64_t> requestId;
    std::optional<std::int64_t> clientId;
    std::optional<std::int64_t> employee;
    std::optional<Instant> startDate;
    std::optional<Instant> endDate;
    RequestKind requestType = RequestKind::paidTimeOff;
    std::optional<std::int64_t> timeoffTypeId;
    std::optional<QString> reason;
    std::vector<std::int64_t> clientShifts;

    /** Reads a set as written; "requestType" accepts 0, 1, "REQUEST_TO_WORK" (2) and "REQUEST_OFF" (3). */
    [[nodiscard]] static RequestSetDTO fromJSON(const JSONObject &dictionary);

    /**
     * The set to send: the session's client and employee, the set's shifts, dates, id, reason and kind,
     * and for paid time off with a linked type that type's id. With time ranges an all-day set runs from
     * midnight of its start day to midnight of its end day in the store's calendar (of the day after when
     * its end date was changed), and a timed set keeps its wall-clock times, read in the store's zone.
     */
    [[nodiscard]] static RequestSetDTO requestFromSet(const UserRequestSet &set, const RequestSessionFacts &facts);
    [[nodiscard]] static std::vector<RequestSetDTO> requestsFromSetList(
        const std::vector<UserRequestSet> &sets, const RequestSessionFacts &facts);

    /**
     * What the server receives: "start" and "end" in milliseconds since 1970; "requestType" 0 and 1 as
     * they are, 2 and 3 as they are with time ranges and else 1 and 0 (the address tells the kinds apart).
     */
    [[nodiscard]] JSONObject JSONDictionary(bool hasTimeRanges) const;
};

/** Whether the set is all-day by its dates: with time ranges, start and end both at 00:00 in the store's calendar. */
[[nodiscard]] bool isTimeRangeAllDayBasedOnDates(const UserRequestSet &set, const RequestSessionFacts &facts);

} // namespace kv::older
