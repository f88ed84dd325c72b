#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/specialpayrulesdto.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

/** A store's predictability-pay policy. Shared and fixed once built. */
struct SpecialPayTemplateDTO {
    std::int64_t id{};
    std::int64_t companyId{};
    QString name{};
    SpecialPayRulesDTOPtr rules{std::make_shared<const SpecialPayRulesDTO>()}; ///< never null once decoded

    /**
     * The notice period in days: the largest noticeDays of the posted-schedule conditions, when
     * the store holds the notice-period permission and there is at least one condition.
     */
    [[nodiscard]] std::optional<std::int64_t> noticePeriodDays(bool hasNoticePeriodPermission) const;
    /**
     * Whether changing a posted shift starting at `shiftStart` asks for special pay: with a notice
     * period, the shift start (shiftStartDate) or the minute before `workWeekStart`, the start of
     * the store's work week holding the shift (workWeekStart; none: never), lies at or before the
     * start of the store's today plus the notice days.
     */
    [[nodiscard]] bool isWithinNoticePeriod(Instant shiftStart, std::optional<Instant> workWeekStart,
        bool hasNoticePeriodPermission, const QString &timeZoneName) const;
    /** The minimum rest between two shifts in seconds; nothing without a rest rule of one hour or more. */
    [[nodiscard]] std::optional<std::int64_t> minimumRestSeconds() const;
    /** Whether a rest of `restSeconds` between two shifts is shorter than the rest rule asks. */
    [[nodiscard]] bool isRestTooShort(std::int64_t restSeconds) const;

    static const json::Fields<SpecialPayTemplateDTO> &jsonFields();
};

using SpecialPayTemplateDTOPtr = std::shared_ptr<const SpecialPayTemplateDTO>;

} // namespace kv
