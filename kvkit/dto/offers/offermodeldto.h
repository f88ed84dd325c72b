#pragma once

#include "dto/coding/json.h"
#include "dto/offers/editreasontype.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** One shift the store offers to the employee. */
struct OfferModelDTO {
    std::int64_t id = 0;
    std::int64_t clientId = 0;
    std::int64_t shiftId = 0;
    std::optional<QString> reason;
    std::optional<EditReasonType> reasonType;
    std::optional<QString> reasonCode;
    std::optional<std::int64_t> createdBy;
    bool active = false;
    /** To how many other employees the same shift is offered. */
    std::int64_t otherEmployeeOffersCount = 0;

    static const json::Fields<OfferModelDTO> &jsonFields();
};

} // namespace kv
