/*
 * Gives the three lookup records of the approval list their JSON tables. They share one shape, so
 * a single template builds each table, and each jsonFields() keeps its own static copy.
 */
#include "dto/timeoff/timeoffapprovallookupdtos.h"

namespace kv {

namespace {

// Works for a type with members `id` and `name`. The type's name comes in as text because the
// template cannot derive it; callers pass literals, whose storage outlives the tables.
template <class T> json::Fields<T> idAndName(std::string_view typeName)
{
    return json::Fields<T>(typeName, {json::required("id", &T::id), json::required("name", &T::name)});
}

} // namespace

const json::Fields<TimeOffApprovalsEmployeeDTO> &TimeOffApprovalsEmployeeDTO::jsonFields()
{
    static const auto fields = idAndName<TimeOffApprovalsEmployeeDTO>("TimeOffApprovalsEmployeeDTO");
    return fields;
}

const json::Fields<TimeOffApprovalsJobDTO> &TimeOffApprovalsJobDTO::jsonFields()
{
    static const auto fields = idAndName<TimeOffApprovalsJobDTO>("TimeOffApprovalsJobDTO");
    return fields;
}

const json::Fields<TimeOffApprovalsShiftDTO> &TimeOffApprovalsShiftDTO::jsonFields()
{
    static const auto fields = idAndName<TimeOffApprovalsShiftDTO>("TimeOffApprovalsShiftDTO");
    return fields;
}

} // namespace kv
