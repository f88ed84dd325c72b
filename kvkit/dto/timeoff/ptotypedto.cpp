/*
 * Constructs a paid-time-off type from its twelve values and describes its JSON form. Both the
 * constructor and the table in jsonFields() list the members in declaration order, and a new
 * member has to be added to each of them by hand.
 */
#include "dto/timeoff/ptotypedto.h"

#include <utility>

namespace kv {

// Three texts, then flags and 64-bit numbers follow one another, and bool and integer convert
// silently, so a misplaced argument can compile unnoticed; check calls against the declaration.
PTOTypeDTO::PTOTypeDTO(std::int64_t id, QString name, QString code, QString ptoTypeInfoDtoDescription,
    bool allowOverrideCutOffLimits, bool allowOverrideBlockedDays, std::int64_t companyId, bool isSystem, bool deleted,
    bool allowNegativeBalance, std::int64_t minimumHoursValue, std::int64_t defaultHoursValue)
    : id(id)
    , name(std::move(name))
    , code(std::move(code))
    , ptoTypeInfoDtoDescription(std::move(ptoTypeInfoDtoDescription))
    , allowOverrideCutOffLimits(allowOverrideCutOffLimits)
    , allowOverrideBlockedDays(allowOverrideBlockedDays)
    , companyId(companyId)
    , isSystem(isSystem)
    , deleted(deleted)
    , allowNegativeBalance(allowNegativeBalance)
    , minimumHoursValue(minimumHoursValue)
    , defaultHoursValue(defaultHoursValue)
{
}

const json::Fields<PTOTypeDTO> &PTOTypeDTO::jsonFields()
{
    using T = PTOTypeDTO;
    // Built on the first call and shared by later ones. All twelve keys are required. Only
    // "description" differs from its member, so that entry also carries the member's name through
    // named().
    static const json::Fields<T> fields("PTOTypeDTO",
        {
            json::required("id", &T::id),
            json::required("name", &T::name),
            json::required("code", &T::code),
            json::required("description", &T::ptoTypeInfoDtoDescription).named("ptoTypeInfoDtoDescription"),
            json::required("allowOverrideCutOffLimits", &T::allowOverrideCutOffLimits),
            json::required("allowOverrideBlockedDays", &T::allowOverrideBlockedDays),
            json::required("companyId", &T::companyId),
            json::required("isSystem", &T::isSystem),
            json::required("deleted", &T::deleted),
            json::required("allowNegativeBalance", &T::allowNegativeBalance),
            json::required("minimumHoursValue", &T::minimumHoursValue),
            json::required("defaultHoursValue", &T::defaultHoursValue),
        });
    return fields;
}

} // namespace kv
