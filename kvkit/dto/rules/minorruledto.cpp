/*
 * Joins an age range with its limits and maps both to JSON, the limits as a nested object under
 * "config".
 */
#include "dto/rules/minorruledto.h"

#include <utility>

namespace kv {

// The two ages have the same type and are stored as given, lower bound first; the configuration is
// moved in.
MinorRuleDTO::MinorRuleDTO(
    std::int64_t id, std::int64_t minorRuleId, std::int64_t ageFrom, std::int64_t ageTo, MinorRuleConfigDTO config)
    : m_id(id), m_minorRuleId(minorRuleId), m_ageFrom(ageFrom), m_ageTo(ageTo), m_config(std::move(config))
{
}

const json::Fields<MinorRuleDTO> &MinorRuleDTO::jsonFields()
{
    using T = MinorRuleDTO;
    static const json::Fields<T> fields("MinorRuleDTO",
        {
            json::required("id", &T::m_id),
            json::required("minorRuleId", &T::m_minorRuleId),
            json::required("ageFrom", &T::m_ageFrom),
            json::required("ageTo", &T::m_ageTo),
            json::required("config", &T::m_config),
        });
    return fields;
}

} // namespace kv
