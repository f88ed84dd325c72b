#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>

namespace kv {

/** Trade approval and the trade lists. */
class ShiftTradesTarget {
public:
    static constexpr const char *typeName = "ShiftTradesTarget";

    enum class Case { approve, deny, releasePossibleEmployees, sources, targets, shifts };

    [[nodiscard]] static ShiftTradesTarget approve(std::int64_t tradeId, std::int64_t employeeId, QString reason);
    [[nodiscard]] static ShiftTradesTarget deny(std::int64_t tradeId, std::int64_t employeeId, QString reason);
    [[nodiscard]] static ShiftTradesTarget releasePossibleEmployees(std::int64_t shiftId);
    [[nodiscard]] static ShiftTradesTarget sources();
    [[nodiscard]] static ShiftTradesTarget targets();
    [[nodiscard]] static ShiftTradesTarget shifts();

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    explicit ShiftTradesTarget(Case c) : m_case(c) {}

    Case m_case;
    std::int64_t m_id = 0;
    std::int64_t m_employeeId = 0;
    QString m_reason;
};

} // namespace kv
