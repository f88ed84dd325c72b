#include "dto/rules/minorruledto.h"

namespace kv {

const json::Fields<MinorRuleDTO> &MinorRuleDTO::jsonFields()
{
    using T = MinorRuleDTO;
    static const json::Fields<T> fields("MinorRuleDTO",
        {
            json::required("id", &T::id),
            json::required("minorRuleId", &T::minorRuleId),
            json::required("ageFrom", &T::ageFrom),
            json::required("ageTo", &T::ageTo),
            json::required("config", &T::config),
        });
    return fields;
}

} // namespace kv
