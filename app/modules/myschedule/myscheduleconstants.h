#pragma once

#include <QString>

namespace kv {

enum class UserInterfaceIdiom;

/** Sizes, counts and limits shared by the schedule screens of both designs. */
namespace MyScheduleUIConstants {
inline constexpr int weeksCount = 22;
inline constexpr int reasonCharacterLimit = 128;
/** "HH:mm" */
inline constexpr int timeStrLength = 5;
inline constexpr const char *checkIcon = "ios7-icon-check-blue";
inline constexpr const char *exclamationIcon = "ios7-icon-exclaimation-orange";
inline constexpr double bigVertSpacing = 10;
inline constexpr double smallVertSpacing = 5;
inline constexpr double iconSize = 20;
inline constexpr double leftPadding = 12;
inline constexpr double rightPadding = 15;
inline constexpr double smallPadding = 8;
inline constexpr double topViewLeadingPadding = 10;
inline constexpr double rowRightPadding = 20;
inline constexpr double cellPadding = 20;
inline constexpr double cellPaddingSmall = 10;
inline constexpr double attributeBadgeWidth = 16;
inline constexpr double shiftViewHorizontalPadding = 16;
inline constexpr double shiftViewVerticalPadding = 24;
inline constexpr double rectangleSize = 44;
inline constexpr double arrowWidth = 7;
inline constexpr double arrowHeight = 12;
inline constexpr double smallViewHeight = 24;
inline constexpr double bigViewHeight = 44;
inline constexpr double ipadSideBar = 58;
inline constexpr double weekSkeletonViewHeight = 56;
inline constexpr double daySkeletonViewHeight = 44;
inline constexpr double dayTitleViewSize = 48;

/** Weeks the new list loads in one step: more on the larger screen. */
[[nodiscard]] int weekLoadChunk(UserInterfaceIdiom idiom);
} // namespace MyScheduleUIConstants

/** Texts of the schedule screens: fixed markers, and string-table texts looked up once. */
namespace MyScheduleTextConstants {
/** The reason of a trade target that starts a swap request. */
inline constexpr auto initSwapReason = u"INIT_SWAP_REASON";
inline constexpr auto workingThisShift = u"Working This Shift";
inline constexpr auto notWorkingThisShift = u"NOT Working This Shift";
/** What the server sends for a coworker without a phone number or e-mail address. */
inline constexpr auto noNumber = u"no number";
inline constexpr auto noEmail = u"no email";

[[nodiscard]] QString thisWeek(); ///< upper-cased
[[nodiscard]] QString nextWeek(); ///< upper-cased
[[nodiscard]] QString thisWeekLowerCase();
[[nodiscard]] QString nextWeekLowerCase();
[[nodiscard]] QString schedulePosted();
[[nodiscard]] QString scheduleInProgress();
[[nodiscard]] QString scheduleNotStarted();
[[nodiscard]] QString scheduledHours();
[[nodiscard]] QString ofStr();
[[nodiscard]] QString posted();
[[nodiscard]] QString schedules();
[[nodiscard]] QString hoursSuffix();
[[nodiscard]] QString working();
[[nodiscard]] QString notWorking();
[[nodiscard]] QString today();
} // namespace MyScheduleTextConstants

} // namespace kv
