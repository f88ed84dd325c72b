#pragma once

#include <QString>

#include <array>

namespace kv {

/** The server's push event kinds ("action_type"), in the server's order; an unknown text is moduleNotDefined. */
enum class DeepLinkingModule {
    taskListOverdue,
    taskListOutOfTolerance,
    followUpAssigned,
    followUpOverdue,
    staffJournalCreated,
    staffJournalReplied,
    dailyLogCreated,
    dailyLogReplied,
    toDoAssigned,
    toDoOverdue,
    toDoReminder,
    timeOffApproved,
    timeOffDenied,
    openPTORequest,
    timeOffCreated,
    newMessage,
    lateClockOut,
    lateClockIn,
    overtime,
    scheduleModified,
    schedulePosted,
    scheduleDeleted,
    shiftRating,
    laborVarianceThreshold,
    salesVarianceThreshold,
    availableReleaseShiftMessage,
    availableDirectReleaseShift,
    availableAutomatedShiftMessage,
    availableBulkOffersShiftMessage,
    moduleNotDefined,
};

inline constexpr int deepLinkingModuleCount = static_cast<int>(DeepLinkingModule::moduleNotDefined) + 1;

/** Every kind in declaration order. */
[[nodiscard]] const std::array<DeepLinkingModule, deepLinkingModuleCount> &allDeepLinkingModules();
/** The kind of a server text; exact, case-sensitive; never fails. */
[[nodiscard]] DeepLinkingModule deepLinkingModuleFromRawValue(const QString &rawValue);
/** The server text of a kind. */
[[nodiscard]] QString deepLinkingModuleRawValue(DeepLinkingModule module);

} // namespace kv
