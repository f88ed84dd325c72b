#pragma once

#include "dto/coding/json.h"
#include "models/requestitems.h"
#include "models/requestsets.h"

#include <QByteArrayView>

#include <memory>
#include <optional>
#include <vector>

namespace kv::older {

/** A time-off request set of the list: a request set with its state and history. */
struct TimeOffRequestSet : UserRequestSet {
    /** "PendingApproval", "Approved" or "Denied". */
    std::optional<QString> currentStatus;
    std::optional<std::int64_t> employeeId;
    std::vector<History> history;

    /** Reads the request set, then "currentStatus", "employeeId" and "history"; throws MappingError for a history that does not fit. */
    [[nodiscard]] static TimeOffRequestSet fromJSON(const JSONObject &dictionary);
};

/** Days or parts of days the store blocks for requests. */
struct BlockedRequestSet {
    std::optional<std::int64_t> requestId;
    std::vector<ClientShiftModel> clientShifts;
    std::optional<Instant> startDate;
    std::optional<Instant> endDate;
    std::optional<Instant> timeStamp;
    std::optional<QString> reason;
    std::optional<QString> blockedBy;
    std::optional<std::int64_t> blockedById;
    std::optional<std::int64_t> usageType;
    std::optional<QString> startDateString;
    std::optional<QString> endDateString;
    std::vector<Requests> requests;

    static const json::Fields<BlockedRequestSet> &jsonFields();
};

/** A date the server writes as date components ("weekyear" for weekYear). */
struct RequestsConfigDateComponents {
    std::optional<std::int64_t> centuryOfEra;
    std::optional<std::int64_t> dayOfMonth;
    std::optional<std::int64_t> dayOfWeek;
    std::optional<std::int64_t> dayOfYear;
    std::optional<std::int64_t> era;
    std::optional<std::int64_t> monthOfYear;
    std::optional<std::int64_t> weekOfWeekyear;
    std::optional<std::int64_t> weekYear;
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> yearOfCentury;
    std::optional<std::int64_t> yearOfEra;

    static const json::Fields<RequestsConfigDateComponents> &jsonFields();
};

/** A time of day the server writes as components. */
struct RequestsConfigTimeOfDay {
    std::optional<std::int64_t> hourOfDay;
    std::optional<std::int64_t> minuteOfHour;
    std::optional<std::int64_t> secondOfMinute;

    static const json::Fields<RequestsConfigTimeOfDay> &jsonFields();
};

/** The store's time-off configuration ("config" of the time-off client answer). */
struct RequestsMetaConfig {
    std::optional<std::int64_t> fixedDays;
    std::optional<std::int64_t> cutOffDay;
    std::optional<std::int64_t> cutOffType;
    std::optional<RequestsConfigDateComponents> earliestDateComponents;
    std::optional<RequestsConfigDateComponents> cutOffDateComponents;
    std::optional<RequestsConfigTimeOfDay> cutOffTime;

    /**
     * The first requestable day: midnight of the configured year, month and day in the store's
     * calendar; none when one of the three is missing or they make no date. (Year, month and day fix
     * the day; the weekday and week the server sends with them add nothing.)
     */
    [[nodiscard]] std::optional<Instant> earliestDate(const QString &storeTimeZoneName) const;
    /** The configured day at the configured time in the server's calendar; none without a time. */
    [[nodiscard]] std::optional<Instant> cutOffDate() const;

    static const json::Fields<RequestsMetaConfig> &jsonFields();
};

/** The store's time-off set-up: client shifts, what may be requested, the configuration and the time-off types. */
struct TimeOffClientMetaDTO {
    std::vector<ClientShiftModel> clientShifts;
    bool requests = false;
    bool requestTimeOff = false;
    bool requestPaidTimeOff = false;
    std::optional<RequestsMetaConfig> config;
    std::vector<KVRequestTypeInfoDTO> timeOffTypeInfo;

    /** Throws MappingError, naming where, for a body or a part that does not fit. */
    [[nodiscard]] static TimeOffClientMetaDTO initWithJSONData(QByteArrayView data);
};

using UserRequestSetPtr = std::shared_ptr<UserRequestSet>;

/**
 * The employee's request sets as the requests screens show them: the store's blocked days, the
 * time-off sets, the other requests, and the merged list of the last two without the sets that ended
 * before the store's today, earliest start first.
 */
class RequestsListDTO {
public:
    /**
     * Reads the list answer. A part of the merged list that does not fit ("timeOffRequestSets" or
     * "userRequestSets") is left out without failing the list; a body that is no object, or blocked
     * days that do not fit, throw MappingError. "Today" is the store's: `storeTimeZoneName` (IANA;
     * the device zone when it names none).
     */
    [[nodiscard]] static RequestsListDTO initWithJSONData(QByteArrayView data, const QString &storeTimeZoneName);

    /** A copy without the sets whose end lies on a store day before the store's today. */
    [[nodiscard]] static std::vector<UserRequestSetPtr> requestsListValidatedByEndDate(
        const std::vector<UserRequestSetPtr> &sets, const QString &storeTimeZoneName);
    /** Sorted by start, earliest first (sets without a start last). */
    [[nodiscard]] static std::vector<UserRequestSetPtr> sortRequests(std::vector<UserRequestSetPtr> sets);

    std::vector<BlockedRequestSet> blockedRequestSets;
    std::vector<std::shared_ptr<TimeOffRequestSet>> timeOffRequestSets;
    std::vector<UserRequestSetPtr> userRequestSets;
    /** The merged list; none until a list was read. */
    std::optional<std::vector<UserRequestSetPtr>> unionRequestsSet;
    /** The store's zone, for its calendar days. */
    QString storeTimeZoneName;

    [[nodiscard]] const std::vector<ClientShiftModel> &clientShiftsMeta() const { return m_clientShiftsMeta; }
    /**
     * Keeps the store's client shifts and names every merged set after them: the string table's
     * "All Day" when it covers as many shifts as the store has, else the names of its shifts in the
     * store's order joined by ", ".
     */
    void setClientShiftsMeta(std::vector<ClientShiftModel> clientShifts);
    void mapShiftNameForRequest();

    std::vector<KVRequestTypeInfoDTO> timeOffTypeInfo;
    std::optional<Instant> earliestRequestDate;
    std::optional<Instant> cutOffRequestDate;

    /** Weekday, month, day and year of the earliest date in the store's zone; made on first read and kept. */
    [[nodiscard]] QString earliestRequestDateString() const;
    /** The cut-off with its time in the server's zone, where the store configures it; made on first read and kept. */
    [[nodiscard]] QString cutOffRequestDateString() const;

private:
    [[nodiscard]] std::optional<QString> storeZoneName() const;

    std::vector<ClientShiftModel> m_clientShiftsMeta;
    mutable std::optional<QString> m_earliestRequestDateString;
    mutable std::optional<QString> m_cutOffRequestDateString;
};

} // namespace kv::older
