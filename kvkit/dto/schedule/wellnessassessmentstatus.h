#pragma once

#include "dto/coding/json.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kv {

/**
 * The outcome of an employee's wellness survey. On the wire a text: exactly "RED" is red,
 * every other text green; written as "GREEN" or "RED".
 */
enum class WellnessAssessmentStatus : std::int8_t {
    green = 0,
    red = 1,
};

inline constexpr std::array<WellnessAssessmentStatus, 2> allWellnessAssessmentStatuses{
    WellnessAssessmentStatus::green, WellnessAssessmentStatus::red};

/** The status of a raw value: 0 green, 1 red, nothing for any other value. */
[[nodiscard]] std::optional<WellnessAssessmentStatus> wellnessAssessmentStatusFromRawValue(std::int64_t raw);

[[nodiscard]] constexpr std::int8_t rawValue(WellnessAssessmentStatus status)
{
    return static_cast<std::int8_t>(status);
}

} // namespace kv

template <> struct kv::json::Codec<kv::WellnessAssessmentStatus> {
    static kv::WellnessAssessmentStatus decode(const Value &v, Decoder &d);
    static void encode(const kv::WellnessAssessmentStatus &v, Writer &w);
    static void describe(const kv::WellnessAssessmentStatus &v, QString &out, bool nested);
};
