#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** The availability calendar, its pending changes and their approval. */
class AvailabilityTarget {
public:
    static constexpr const char *typeName = "AvailabilityTarget";

    enum class Case {
        availabilityCalendar,
        pendingApprovals,
        availabilityCalendarForEmployee,
        availabilityApprove,
        availabilityDeny
    };

    /** Sends "start" and "end" only when both are given. */
    [[nodiscard]] static AvailabilityTarget availabilityCalendar(
        std::optional<QString> start, std::optional<QString> end);
    [[nodiscard]] static AvailabilityTarget pendingApprovals(QString managerId);
    [[nodiscard]] static AvailabilityTarget availabilityCalendarForEmployee(QString employeeId);
    [[nodiscard]] static AvailabilityTarget availabilityApprove(std::int64_t availabilityId);
    /** The reason goes out as one JSON string. */
    [[nodiscard]] static AvailabilityTarget availabilityDeny(std::int64_t availabilityId, QString reason);

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit AvailabilityTarget(Case c) : m_case(c) {}

    Case m_case;
    std::int64_t m_id = 0;
    std::optional<QString> m_start;
    std::optional<QString> m_end;
    QString m_text;
};

} // namespace kv
