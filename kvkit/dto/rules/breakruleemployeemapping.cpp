/*
 * Builds the link between an employee and a break rule and names its JSON keys.
 */
#include "dto/rules/breakruleemployeemapping.h"

namespace kv {

// All four ids have the same type, so the compiler accepts them in any order; callers must keep
// id, client, employee, rule.
BreakRuleEmployeeMapping::BreakRuleEmployeeMapping(
    std::int64_t id, std::int64_t clientId, std::int64_t employeeId, std::int64_t ruleId)
    : m_id(id), m_clientId(clientId), m_employeeId(employeeId), m_ruleId(ruleId)
{
}

const json::Fields<BreakRuleEmployeeMapping> &BreakRuleEmployeeMapping::jsonFields()
{
    using T = BreakRuleEmployeeMapping;
    static const json::Fields<T> fields("BreakRuleEmployeeMapping",
        {
            json::required("id", &T::m_id),
            json::required("clientId", &T::m_clientId),
            json::required("employeeId", &T::m_employeeId),
            json::required("ruleId", &T::m_ruleId),
        });
    return fields;
}

} // namespace kv
