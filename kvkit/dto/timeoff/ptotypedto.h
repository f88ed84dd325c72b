/*
 * Declares a paid-time-off type as plain data with a field table for its JSON form; the pointer
 * alias shares it as const, so holders cannot change it through that pointer.
 */
#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** One paid-time-off type of the store. Shared and fixed (PTOTypeDTOPtr). */
struct PTOTypeDTO {
    std::int64_t id = 0;
    QString name;
    QString code;
    QString ptoTypeInfoDtoDescription; ///< JSON key "description"
    bool allowOverrideCutOffLimits = false;
    bool allowOverrideBlockedDays = false;
    std::int64_t companyId = 0;
    bool isSystem = false;
    bool deleted = false;
    bool allowNegativeBalance = false;
    // Whole hours only: a fraction such as 7.5 has no place in this integer.
    std::int64_t minimumHoursValue = 0;
    std::int64_t defaultHoursValue = 0;

    PTOTypeDTO() = default;
    // Takes the values in the order of the members above, which is what keeps calls with many
    // like-typed arguments readable.
    PTOTypeDTO(std::int64_t id, QString name, QString code, QString ptoTypeInfoDtoDescription,
        bool allowOverrideCutOffLimits, bool allowOverrideBlockedDays, std::int64_t companyId, bool isSystem,
        bool deleted, bool allowNegativeBalance, std::int64_t minimumHoursValue, std::int64_t defaultHoursValue);

    static const json::Fields<PTOTypeDTO> &jsonFields();
};

using PTOTypeDTOPtr = std::shared_ptr<const PTOTypeDTO>;

} // namespace kv
