#pragma once

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace kv {

/** The choices of the release-reason picker; JSON form: the raw text. */
enum class ShiftReleaseReasonType {
    personal,
    sick,
    familyObligation,
    workingAtAnotherJob,
    outOfTown,
    other,
};

inline constexpr std::array<std::pair<ShiftReleaseReasonType, std::string_view>, 6> shiftReleaseReasonRawValues{{
    {ShiftReleaseReasonType::personal, "personal"},
    {ShiftReleaseReasonType::sick, "sick"},
    {ShiftReleaseReasonType::familyObligation, "familyObligation"},
    {ShiftReleaseReasonType::workingAtAnotherJob, "workingAtAnotherJob"},
    {ShiftReleaseReasonType::outOfTown, "outOfTown"},
    {ShiftReleaseReasonType::other, "other"},
}};

/** All cases in picker order. */
inline constexpr std::array<ShiftReleaseReasonType, 6> allShiftReleaseReasonTypes{ShiftReleaseReasonType::personal,
    ShiftReleaseReasonType::sick, ShiftReleaseReasonType::familyObligation, ShiftReleaseReasonType::workingAtAnotherJob,
    ShiftReleaseReasonType::outOfTown, ShiftReleaseReasonType::other};

constexpr std::span<const std::pair<ShiftReleaseReasonType, std::string_view>> jsonEnumStrings(ShiftReleaseReasonType)
{
    return shiftReleaseReasonRawValues;
}

/** The case of a raw text (case-sensitive); nothing for any other text. */
[[nodiscard]] std::optional<ShiftReleaseReasonType> shiftReleaseReasonTypeFromRawValue(const QString &raw);
[[nodiscard]] QString rawValue(ShiftReleaseReasonType type);
/** The display text from the app's string table; the display key itself when it has no entry. */
[[nodiscard]] QString localizedValue(ShiftReleaseReasonType type);
/** Tells the choices apart in lists: the display text. */
[[nodiscard]] inline QString id(ShiftReleaseReasonType type)
{
    return localizedValue(type);
}

} // namespace kv
