#pragma once

namespace kv::GlobalUIContants {

/** Layout numbers of the newer screens, in points. */
inline constexpr double containerPadding = 16;
inline constexpr double smallContainerPadding = 8;
inline constexpr double bigContainerPadding = 24;
inline constexpr double containerRadius = 12;
inline constexpr double iconSize = 24;
inline constexpr double smallIconSize = 16;
inline constexpr double sheetPreferredCornerRadius = 28;

} // namespace kv::GlobalUIContants
