#include "mobilecore/session/appmodule.h"

#include <array>

namespace kv {

namespace {

struct ModuleRow {
    AppModule module;
    const char *name;
    const char *serverName;
};

constexpr std::array<ModuleRow, 30> moduleTable{{
    {AppModule::approvals, "Approvals", "APPROVALS"},
    {AppModule::autoPickup, "AutoPickup", "AUTO_PICKUP_AND_RELEASE"},
    {AppModule::availability, "Availability", "AVAILABILITY"},
    {AppModule::vxqAvailability, "KV VXQ Availability", "NEW_AVAILABILITY"},
    {AppModule::contacts, "Contacts", "CONTACTS"},
    {AppModule::dashboard, "Dashboard", "DASHBOARD"},
    {AppModule::storeLogs, "KV QTL", "STORE_LOGS"},
    {AppModule::eventsCalendar, "Events Calendar", "EVENTS"},
    {AppModule::library, "Library", "LIBRARY"},
    {AppModule::messaging, "Messaging", "MESSAGING"},
    {AppModule::mySchedule, "My Schedule", "MY_SCHEDULE"},
    {AppModule::myScheduleV1, "My Schedule", "MY_SCHEDULE_V1"},
    {AppModule::reports, "Reports", "REPORTS"},
    {AppModule::requests, "Requests (deprecated)", "REQUESTS"},
    {AppModule::roster, "Roster", "ROSTER"},
    {AppModule::settings, "Settings", "IN-APP_CUSTOM_SETTINGS"},
    {AppModule::staff, "Stuff", "STAFF"},
    {AppModule::taskList, "Task List", "TASK_LIST"},
    {AppModule::timeOffAndRequests, "Time Off and Requests", "TIME_OFF_AND_REQUESTS"},
    {AppModule::toDo, "ToDO", "TODO"},
    {AppModule::training, "Training", "TRAINING"},
    {AppModule::shiftRatings, "Shift Ratings", "SHIFT_RATINGS"},
    {AppModule::webClockSSO, "WebClock SSO", "WEBCLOCK_SSO"},
    {AppModule::intraDayTools, "Intra Day Tools", "INTRA_DAY_LABOR_TOOLS"},
    {AppModule::rosterV1, "Roster V1", "ROSTER_V1"},
    {AppModule::myPay, "My Pay", "MY_PAY"},
    {AppModule::ostrel, "Ostrel", "KV_OSTREL"},
    {AppModule::myScheduleNewUI, "My Schedule", "MY_SCHEDULE"},
    {AppModule::approvalsV1, "Approvals", "APPROVALS_V1"},
    {AppModule::notDefined, "NOT DEFINED", "NOT_DEFINED"},
}};

constexpr std::array<AppModule, moduleTable.size()> moduleList = [] {
    std::array<AppModule, moduleTable.size()> out{};
    for (std::size_t i = 0; i < moduleTable.size(); ++i)
        out[i] = moduleTable[i].module;
    return out;
}();

const ModuleRow *rowOf(AppModule module)
{
    for (const auto &row : moduleTable)
        if (row.module == module)
            return &row;
    return nullptr;
}

} // namespace

std::span<const AppModule> allAppModules()
{
    return moduleList;
}

std::optional<AppModule> appModuleFromRawValue(unsigned rawValue)
{
    for (const auto &row : moduleTable)
        if (appModuleRawValue(row.module) == rawValue)
            return row.module;
    return std::nullopt;
}

AppModule appModuleFromName(const QString &name)
{
    // The first row of a server name wins, so "MY_SCHEDULE" is 10: 42 is only ever added by the session.
    for (const auto &row : moduleTable)
        if (name == QLatin1String(row.serverName))
            return row.module;
    return AppModule::notDefined;
}

QString appModuleName(AppModule module)
{
    if (const ModuleRow *row = rowOf(module))
        return QString::fromLatin1(row->name);
    return QStringLiteral("Unknown Module");
}

QString appModuleServerName(AppModule module)
{
    if (const ModuleRow *row = rowOf(module))
        return QString::fromLatin1(row->serverName);
    return QString();
}

} // namespace kv
