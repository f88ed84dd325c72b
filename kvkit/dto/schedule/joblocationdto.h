#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/** One location in which a job is worked. Shared and fixed once built: held as JobLocationDTOPtr. */
struct JobLocationDTO {
    std::int64_t locationID{};
    QString name{};
    std::int64_t type{};
    bool disabled{};
    bool updateable{};
    bool visible{};
    std::int64_t errorCode{};
    bool success{};
    std::optional<QString> errorString{};

    [[nodiscard]] QString itemDisplayName() const { return name; }

    /** Same id, visibility, name and type; the other fields are not compared. A null `other` is unequal. */
    [[nodiscard]] bool isEqual(const JobLocationDTO *other) const;
    bool operator==(const JobLocationDTO &other) const { return isEqual(&other); }

    static const json::Fields<JobLocationDTO> &jsonFields();
};

using JobLocationDTOPtr = std::shared_ptr<const JobLocationDTO>;

} // namespace kv
