#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/wellnessassessmentstatus.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace kv {

/** The wellness state of an employee as the roster shows and filters it; JSON form: its code. */
enum class WellnessStatusAggregator : std::int64_t {
    noConsent = -1,
    safeToWork = 0,
    notSafeToWork = 1,
    noData = 2,
};

/** All cases in the order the roster filter lists them. */
inline constexpr std::array<WellnessStatusAggregator, 4> allWellnessStatusAggregators{
    WellnessStatusAggregator::noConsent, WellnessStatusAggregator::safeToWork, WellnessStatusAggregator::notSafeToWork,
    WellnessStatusAggregator::noData};

constexpr std::span<const WellnessStatusAggregator> jsonEnumValues(WellnessStatusAggregator)
{
    return allWellnessStatusAggregators;
}

/** The case of a code (-1 to 2); nothing for any other number. */
[[nodiscard]] std::optional<WellnessStatusAggregator> wellnessStatusAggregatorFromCode(std::int64_t code);

/** Green is safe to work, red not safe to work. */
[[nodiscard]] WellnessStatusAggregator wellnessStatusAggregator(WellnessAssessmentStatus assessmentStatus);

[[nodiscard]] constexpr std::int64_t code(WellnessStatusAggregator status)
{
    return static_cast<std::int64_t>(status);
}

/** The display text, from the app's string table ("Safe to Work", "No Data", ...). */
[[nodiscard]] QString itemDisplayName(WellnessStatusAggregator status);

/** The image beside an employee's name: green, red or no consent; none ("") without data. */
[[nodiscard]] QString wellnessIconName(WellnessStatusAggregator status);

} // namespace kv
