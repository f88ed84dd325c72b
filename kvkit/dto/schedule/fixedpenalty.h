#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** A fixed rest-pay penalty; carried, not evaluated. Shared and fixed once built. */
struct FixedPenalty {
    std::int64_t amount{};

    static const json::Fields<FixedPenalty> &jsonFields();
};

using FixedPenaltyPtr = std::shared_ptr<const FixedPenalty>;

} // namespace kv
