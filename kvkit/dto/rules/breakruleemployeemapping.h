#pragma once

#include "dto/coding/json.h"

#include <cstdint>

namespace kv {

/** Assigns one break rule to one employee; a shared record fixed at construction. */
class BreakRuleEmployeeMapping {
public:
    BreakRuleEmployeeMapping(std::int64_t id, std::int64_t clientId, std::int64_t employeeId, std::int64_t ruleId);

    [[nodiscard]] std::int64_t id() const { return m_id; }
    [[nodiscard]] std::int64_t clientId() const { return m_clientId; }
    [[nodiscard]] std::int64_t employeeId() const { return m_employeeId; }
    /** The BreakRule id assigned to the employee. */
    [[nodiscard]] std::int64_t ruleId() const { return m_ruleId; }

    static const json::Fields<BreakRuleEmployeeMapping> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    BreakRuleEmployeeMapping() = default;

    std::int64_t m_id = 0;
    std::int64_t m_clientId = 0;
    std::int64_t m_employeeId = 0;
    std::int64_t m_ruleId = 0;
};

} // namespace kv
