#pragma once

#include "dto/coding/json.h"

#include <cstdint>
#include <optional>

namespace kv {

/** The answer of the preload-count request: {"preloadCount": n}; a missing or null count is the caller's to refuse. */
struct PreloadCountDTO {
    std::optional<std::int64_t> preloadCount;

    static const json::Fields<PreloadCountDTO> &jsonFields();
};

} // namespace kv
