/*
 * Assembles a rule set with its nested break rules and store ids, and pairs each member with a
 * JSON key for coding.
 */
#include "dto/rules/breakruleset.h"

namespace kv {

// Strings and vectors are taken by value and moved in, so a caller that passes temporaries pays
// for no deep copy. The rules are shared pointers to const, so a copied set points to the same
// rules.
BreakRuleSet::BreakRuleSet(std::int64_t id, std::int64_t companyId, std::int64_t nodeId, QString name,
    std::int64_t defaultRuleId, QString dateModified, bool applyToShifts,
    std::vector<std::shared_ptr<const BreakRule>> breakRules, std::vector<std::int64_t> stores)
    : m_id(id)
    , m_companyId(companyId)
    , m_nodeId(nodeId)
    , m_name(std::move(name))
    , m_defaultRuleId(defaultRuleId)
    , m_dateModified(std::move(dateModified))
    , m_applyToShifts(applyToShifts)
    , m_breakRules(std::move(breakRules))
    , m_stores(std::move(stores))
{
}

const json::Fields<BreakRuleSet> &BreakRuleSet::jsonFields()
{
    using T = BreakRuleSet;
    // dateModified is a plain string here and is not parsed.
    static const json::Fields<T> fields("BreakRuleSet",
        {
            json::required("id", &T::m_id),
            json::required("companyId", &T::m_companyId),
            json::required("nodeId", &T::m_nodeId),
            json::required("name", &T::m_name),
            json::required("defaultRuleId", &T::m_defaultRuleId),
            json::required("dateModified", &T::m_dateModified),
            json::required("applyToShifts", &T::m_applyToShifts),
            json::required("breakRules", &T::m_breakRules),
            json::required("stores", &T::m_stores),
        });
    return fields;
}

} // namespace kv
