/*
 * Builds a break rule from its parts and maps each member to its JSON key.
 */
#include "dto/rules/breakrule.h"

namespace kv {

BreakRule::BreakRule(std::int64_t id, std::int64_t ruleSetId, QString name, std::int64_t ruleType,
    std::vector<std::shared_ptr<const BreakRuleConfig>> configs)
    : m_id(id), m_ruleSetId(ruleSetId), m_name(std::move(name)), m_ruleType(ruleType), m_configs(std::move(configs))
{
}

const json::Fields<BreakRule> &BreakRule::jsonFields()
{
    using T = BreakRule;
    // The table is built once, on the first call, even with several threads; the returned
    // reference stays valid while the program runs normally.
    static const json::Fields<T> fields("BreakRule",
        {
            json::required("id", &T::m_id),
            json::required("ruleSetId", &T::m_ruleSetId),
            json::required("name", &T::m_name),
            json::required("ruleType", &T::m_ruleType),
            json::required("configs", &T::m_configs),
        });
    return fields;
}

} // namespace kv
