/*
 * Fills one pause configuration, either from constructor arguments or through the field table that
 * pairs each member with its JSON key.
 */
#include "dto/rules/breakruleconfig.h"

namespace kv {

// Neighbouring arguments share types, so a swapped pair still compiles. Both maximums come before
// their minimums: maxWaiver, minWaiver, maxHours, minHours.
BreakRuleConfig::BreakRuleConfig(std::int64_t id, std::int64_t ruleId, BreakType breakType, double length, bool paid,
    bool requireWaiver, double maxWaiver, double minWaiver, double maxHours, double minHours, bool recurring)
    : m_id(id)
    , m_ruleId(ruleId)
    , m_breakType(breakType)
    , m_length(length)
    , m_paid(paid)
    , m_requireWaiver(requireWaiver)
    , m_maxWaiver(maxWaiver)
    , m_minWaiver(minWaiver)
    , m_maxHours(maxHours)
    , m_minHours(minHours)
    , m_recurring(recurring)
{
}

const json::Fields<BreakRuleConfig> &BreakRuleConfig::jsonFields()
{
    using T = BreakRuleConfig;
    // The key text and the member pointer are separate; the compiler checks that the member
    // exists, not that the key beside it fits.
    static const json::Fields<T> fields("BreakRuleConfig",
        {
            json::required("id", &T::m_id),
            json::required("ruleId", &T::m_ruleId),
            json::required("breakType", &T::m_breakType),
            json::required("length", &T::m_length),
            json::required("paid", &T::m_paid),
            json::required("requireWaiver", &T::m_requireWaiver),
            json::required("maxWaiver", &T::m_maxWaiver),
            json::required("minWaiver", &T::m_minWaiver),
            json::required("maxHours", &T::m_maxHours),
            json::required("minHours", &T::m_minHours),
            json::required("recurring", &T::m_recurring),
        });
    return fields;
}

} // namespace kv
