#pragma once

#include <QString>

#include <optional>
#include <span>

namespace kv {

/** The feature modules the app knows, by the id the menu, deep links and queued requests use. */
enum class AppModule : unsigned {
    approvals = 0,
    autoPickup = 1,
    availability = 2,
    vxqAvailability = 3,
    contacts = 4,
    dashboard = 5,
    storeLogs = 6,
    eventsCalendar = 7,
    library = 8,
    messaging = 9,
    mySchedule = 10,
    myScheduleV1 = 11,
    reports = 12,
    requests = 13,
    roster = 14,
    settings = 15,
    staff = 16,
    taskList = 17,
    timeOffAndRequests = 18,
    toDo = 19,
    training = 20,
    shiftRatings = 21,
    webClockSSO = 22,
    intraDayTools = 23,
    rosterV1 = 24,
    myPay = 37,
    ostrel = 38,
    myScheduleNewUI = 42,
    approvalsV1 = 44,
    notDefined = 99999,
};

/** Every module, in id order. */
[[nodiscard]] std::span<const AppModule> allAppModules();

/** The module of an id; none for an id that is not a module (25 to 36, 39 to 41, 43, ...). */
[[nodiscard]] std::optional<AppModule> appModuleFromRawValue(unsigned rawValue);
/** The module whose server name is exactly `name` ("MY_SCHEDULE" gives 10, never 42); notDefined otherwise. */
[[nodiscard]] AppModule appModuleFromName(const QString &name);

/** The display name; "Unknown Module" for a value outside the table. */
[[nodiscard]] QString appModuleName(AppModule module);
/** The server's module name; empty for a value outside the table. */
[[nodiscard]] QString appModuleServerName(AppModule module);

[[nodiscard]] constexpr unsigned appModuleRawValue(AppModule module)
{
    return static_cast<unsigned>(module);
}

} // namespace kv
