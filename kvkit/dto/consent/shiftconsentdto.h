#pragma once

#include "dto/coding/json.h"

#include <cstdint>
#include <optional>

namespace kv {

/**
 * The server's consent check of one changed shift: whether the employee must consent before the
 * change is posted, and the premiums and penalty at stake. Built only by decoding.
 */
struct ShiftConsentDTO {
    /** Right-to-rest figures, amounts of money. */
    struct RTRDTO {
        std::optional<double> rtrPay;
        std::optional<double> noConsentPenalty;

        static const json::Fields<RTRDTO> &jsonFields();

    private:
        template <class, class> friend struct json::Codec;
        RTRDTO() = default;
    };

    /** Premium for hours added to the schedule. */
    struct AddingHoursDTO {
        std::optional<double> addingHoursPay;

        static const json::Fields<AddingHoursDTO> &jsonFields();

    private:
        template <class, class> friend struct json::Codec;
        AddingHoursDTO() = default;
    };

    /** Premium for hours moved within the schedule. */
    struct MovingHoursDTO {
        std::optional<double> movingHoursPay;

        static const json::Fields<MovingHoursDTO> &jsonFields();

    private:
        template <class, class> friend struct json::Codec;
        MovingHoursDTO() = default;
    };

    std::optional<std::int64_t> shiftId;
    bool consentRequired = false;
    /** The change goes beyond the variance allowed from the employee's regular schedule. */
    bool regularScheduleVariance = false;
    std::optional<RTRDTO> rtr;
    std::optional<AddingHoursDTO> addingHours;
    std::optional<MovingHoursDTO> movingHours;

    static const json::Fields<ShiftConsentDTO> &jsonFields();

private:
    template <class, class> friend struct json::Codec;
    ShiftConsentDTO() = default;
};

} // namespace kv
