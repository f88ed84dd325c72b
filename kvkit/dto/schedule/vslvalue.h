#pragma once

#include "dto/coding/json.h"

#include <memory>

namespace kv {

/** The signed-in employee's current voluntary stand-by choice. Shared and fixed once built (VSLValuePtr). */
struct VSLValue {
    bool currentValue{};

    static const json::Fields<VSLValue> &jsonFields();
};

using VSLValuePtr = std::shared_ptr<const VSLValue>;

} // namespace kv
