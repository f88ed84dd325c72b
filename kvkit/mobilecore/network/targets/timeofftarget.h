#pragma once

#include "dto/timeoff/adjustmentstimeoffcontainer.h"
#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>

namespace kv {

/** Time-off types, balances, requests and their approval; sends "Content-Type: application/json" on every case. */
class TimeOffTarget {
public:
    static constexpr const char *typeName = "TimeOffTarget";

    enum class Case {
        ptoTypes,
        ptoBalances,
        timeOffsByDateRange,
        timeOffsByDayParts,
        approvePaidTimeOff,
        approveUnpaidTimeOff,
        denyPaidTimeOff,
        requestsList,
        approvalsList,
    };

    [[nodiscard]] static TimeOffTarget ptoTypes(std::int64_t employeeId);
    [[nodiscard]] static TimeOffTarget ptoBalances(std::int64_t employeeId);
    [[nodiscard]] static TimeOffTarget timeOffsByDateRange(QString startDate, QString endDate);
    [[nodiscard]] static TimeOffTarget timeOffsByDayParts(QString startDate, QString endDate);
    /**
     * The reason goes into the query, the adjustments into the JSON object body.
     * Adjustments that cannot be encoded fail the request (json::EncodingError,
     * reported by the request layer) rather than approving without them.
     */
    [[nodiscard]] static TimeOffTarget approvePaidTimeOff(
        std::int64_t id, QString reason, AdjustmentsTimeOffContainer adjustmentTimeOffs);
    [[nodiscard]] static TimeOffTarget approveUnpaidTimeOff(std::int64_t id);
    [[nodiscard]] static TimeOffTarget denyPaidTimeOff(std::int64_t id, QString reason);
    [[nodiscard]] static TimeOffTarget requestsList();
    [[nodiscard]] static TimeOffTarget approvalsList();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit TimeOffTarget(Case c) : m_case(c) {}

    Case m_case;
    std::int64_t m_id = 0;
    QString m_start;
    QString m_end;
    QString m_reason;
    AdjustmentsTimeOffContainer m_adjustments;
};

} // namespace kv
