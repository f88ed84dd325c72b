#pragma once

#include "dto/coding/json.h"

#include <cstdint>

namespace kv {

/** The cost figure of a trade. */
struct TradeCostDTO {
    /** Hundredths of the store's currency unit. */
    std::int64_t pay = 0;
    double ovtHours = 0;

    static const json::Fields<TradeCostDTO> &jsonFields();
};

} // namespace kv
