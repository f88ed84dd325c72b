#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/**
 * One employee's entry on the store's voluntary stand-by list. Shared and fixed once built
 * (VoluntaryStandbyListDTOPtr). An entry the app sends has id -1 and a modification time.
 */
struct VoluntaryStandbyListDTO {
    std::int64_t id{};
    std::int64_t employeeId{};
    std::int64_t clientId{};
    bool optIn{};
    /** Milliseconds since 1970 in JSON; anything but a number there reads as absent. */
    std::optional<Instant> modifyDateTime{};

    static const json::Fields<VoluntaryStandbyListDTO> &jsonFields();
};

using VoluntaryStandbyListDTOPtr = std::shared_ptr<const VoluntaryStandbyListDTO>;

} // namespace kv
