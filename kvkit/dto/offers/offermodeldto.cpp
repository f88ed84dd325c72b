/*
 * Maps one offered shift to and from JSON through a shared static table. The ids, the active flag
 * and the count of other offers are declared required; the reason fields and the creator are
 * optional and start without a value.
 */
#include "dto/offers/offermodeldto.h"

namespace kv {

const json::Fields<OfferModelDTO> &OfferModelDTO::jsonFields()
{
    using T = OfferModelDTO;
    static const json::Fields<T> fields("OfferModelDTO",
        {
            json::required("id", &T::id),
            json::required("clientId", &T::clientId),
            json::required("shiftId", &T::shiftId),
            json::optional("reason", &T::reason),
            json::optional("reasonType", &T::reasonType),
            json::optional("reasonCode", &T::reasonCode),
            json::optional("createdBy", &T::createdBy),
            json::required("active", &T::active),
            json::required("otherEmployeeOffersCount", &T::otherEmployeeOffersCount),
        });
    return fields;
}

} // namespace kv
