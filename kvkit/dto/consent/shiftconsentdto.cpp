/*
 * Ties the members of the consent answer and its three nested parts to their JSON names. Each
 * jsonFields() builds its table on the first call and returns the same object from then on, so the
 * references stay good for callers that keep them.
 */
#include "dto/consent/shiftconsentdto.h"

namespace kv {

const json::Fields<ShiftConsentDTO::RTRDTO> &ShiftConsentDTO::RTRDTO::jsonFields()
{
    using T = RTRDTO;
    // A function-local static is initialised once even when several threads make the first call
    // together.
    static const json::Fields<T> fields("RTRDTO",
        {
            json::optional("rtrPay", &T::rtrPay),
            json::optional("noConsentPenalty", &T::noConsentPenalty),
        });
    return fields;
}

const json::Fields<ShiftConsentDTO::AddingHoursDTO> &ShiftConsentDTO::AddingHoursDTO::jsonFields()
{
    using T = AddingHoursDTO;
    static const json::Fields<T> fields("AddingHoursDTO", {json::optional("addingHoursPay", &T::addingHoursPay)});
    return fields;
}

const json::Fields<ShiftConsentDTO::MovingHoursDTO> &ShiftConsentDTO::MovingHoursDTO::jsonFields()
{
    using T = MovingHoursDTO;
    static const json::Fields<T> fields("MovingHoursDTO", {json::optional("movingHoursPay", &T::movingHoursPay)});
    return fields;
}

const json::Fields<ShiftConsentDTO> &ShiftConsentDTO::jsonFields()
{
    using T = ShiftConsentDTO;
    // The two flags are plain bool and cannot express absence, so they are entered as required;
    // the std::optional members are entered as optional.
    static const json::Fields<T> fields("ShiftConsentDTO",
        {
            json::optional("shiftId", &T::shiftId),
            json::required("consentRequired", &T::consentRequired),
            json::required("regularScheduleVariance", &T::regularScheduleVariance),
            json::optional("rtr", &T::rtr),
            json::optional("addingHours", &T::addingHours),
            json::optional("movingHours", &T::movingHours),
        });
    return fields;
}

} // namespace kv
