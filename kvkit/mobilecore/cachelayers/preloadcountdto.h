#pragma once

#include "dto/coding/json.h"

#include <cstdint>

namespace kv {

/** The answer of the preload-count request: {"preloadCount": n}. */
struct PreloadCountDTO {
    std::int64_t preloadCount = 0;

    static const json::Fields<PreloadCountDTO> &jsonFields();
};

} // namespace kv
