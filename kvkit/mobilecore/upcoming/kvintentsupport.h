#pragma once

#include <QString>

#include <optional>

namespace kv {

/** What an intent hands over to the app when the user continues there: the activity's type, nothing else. */
struct UserActivity {
    QString activityType;

    bool operator==(const UserActivity &) const = default;
};

/** The platform's standard intent response codes, shared by every intent's own code list. */
namespace intentcode {
inline constexpr int unspecified = 0;
inline constexpr int ready = 1;
inline constexpr int continueInApp = 2;
inline constexpr int inProgress = 3;
inline constexpr int success = 4;
inline constexpr int failure = 5;
inline constexpr int failureRequiringAppLaunch = 6;

/** One of the standard codes 0 to 6. */
[[nodiscard]] bool isStandard(int code);
/** Throws std::invalid_argument naming the code unless `valid`. */
void requireValid(bool valid, int code);
} // namespace intentcode

} // namespace kv
