#pragma once

#include <QString>

#include <optional>

namespace kv {

/** Notifications of the side-menu shell; the raw value is the notification name. */
enum class NotificationConstants {
    /** The menu button of a screen was tapped; the side-menu front screen opens or closes the menu. */
    revealFrontDitTapOnMenue,
    /** The user switched to another store; module screens and view models reload. */
    revealFrontDidStoreChanged,
};

[[nodiscard]] QString rawValue(NotificationConstants name);
/** The constant of an exact notification name; none for any other text. */
[[nodiscard]] std::optional<NotificationConstants> notificationConstantFromRaw(const QString &raw);

/** Shared integer constants. */
namespace GlobalConstants {
/** The id that marks a shift offered by the house. */
inline constexpr int houseOfferedShiftId = -1;
/** No job location. */
inline constexpr int noLocationId = -1;
inline constexpr int swapTypeSource = 0;
} // namespace GlobalConstants

} // namespace kv
