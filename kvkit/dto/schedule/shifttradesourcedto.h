#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A shift the user put up for release or swap. A plain value. */
struct ShiftTradeSourceDTO {
    std::int64_t id{};
    std::int64_t clientId{};
    std::int64_t ownerId{};
    std::int64_t sourceId{}; ///< ShiftDTO::shiftID of the offered shift
    std::int64_t tradeDurationMinutes{};
    std::int64_t type{}; ///< the server's kind code, carried unchanged
    QString reason{};
    double timeStamp{};

    static const json::Fields<ShiftTradeSourceDTO> &jsonFields();
};

} // namespace kv
