#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

constexpr qint64 demoTimeOffEmployeeId = 502;
constexpr qint64 demoTimeOffStoreId = 9100;
constexpr qint64 demoVacationTypeId = 71;
constexpr qint64 demoSickTypeId = 72;

QDate demoTimeOffToday()
{
    return QDateTime::currentDateTime().toTimeZone(QTimeZone("America/New_York")).date();
}

/** `minutes` after 00:00 of the day `days` after today in the store's zone, in milliseconds. */
qint64 demoTimeOffMoment(int days, int minutes)
{
    const QDateTime midnight(demoTimeOffToday().addDays(days), QTime(0, 0), QTimeZone("America/New_York"));
    return midnight.addSecs(qint64(minutes) * 60).toMSecsSinceEpoch();
}

QJsonArray demoTimeOffShifts()
{
    return QJsonArray{QJsonObject{{u"id"_s, 9301}, {u"clientId"_s, demoTimeOffStoreId}, {u"shiftName"_s, u"Morning"_s},
                          {u"type"_s, 0}},
        QJsonObject{
            {u"id"_s, 9302}, {u"clientId"_s, demoTimeOffStoreId}, {u"shiftName"_s, u"Midday"_s}, {u"type"_s, 1}},
        QJsonObject{
            {u"id"_s, 9303}, {u"clientId"_s, demoTimeOffStoreId}, {u"shiftName"_s, u"Evening"_s}, {u"type"_s, 1}}};
}

QJsonObject demoTimeOffDay(int days)
{
    const QDate day = demoTimeOffToday().addDays(days);
    return QJsonObject{{u"year"_s, day.year()}, {u"monthOfYear"_s, day.month()}, {u"dayOfMonth"_s, day.day()}};
}

QJsonObject demoTimeOffType(qint64 id, const QString &name, const QString &code, bool overridesBlocked)
{
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"code"_s, code}, {u"description"_s, name},
        {u"allowOverrideCutOffLimits"_s, false}, {u"allowOverrideBlockedDays"_s, overridesBlocked},
        {u"companyId"_s, 91}, {u"isSystem"_s, false}, {u"deleted"_s, false}, {u"allowNegativeBalance"_s, false},
        {u"minimumHoursValue"_s, 1}, {u"defaultHoursValue"_s, 8}};
}

// The employee's requests of every kind and state, and the store's inventory day.
void seedDemoTimeOff(DemoState &state)
{
    const int minutesOfDay = 24 * 60 - 1;
    // The approved vacation day is the one My Schedule shows (the third week's Friday).
    const QDate today = demoTimeOffToday();
    const int friday = int(today.daysTo(today.addDays(1 - today.dayOfWeek()).addDays(18)));
    state.seed(u"timeoff/blockedRequestSets"_s,
        QJsonArray{QJsonObject{{u"id"_s, 9851}, {u"startDate"_s, demoTimeOffMoment(14, 0)},
            {u"endDate"_s, demoTimeOffMoment(14, minutesOfDay)}, {u"reason"_s, u"Inventory"_s},
            {u"blockedBy"_s, u"Maria Manager"_s}, {u"blockedById"_s, 501}, {u"usageType"_s, 0},
            {u"clientShifts"_s, demoTimeOffShifts()}, {u"requests"_s, QJsonArray()}}});
    state.seed(u"timeoff/userRequestSets"_s,
        QJsonArray{QJsonObject{{u"id"_s, 9811}, {u"clientShifts"_s, QJsonArray{9303}},
                       {u"startDate"_s, demoTimeOffMoment(5, 17 * 60)}, {u"endDate"_s, demoTimeOffMoment(5, 22 * 60)},
                       {u"requestType"_s, u"REQUEST_TO_WORK"_s}, {u"reason"_s, u"Saving for a trip"_s}},
            QJsonObject{{u"id"_s, 9812}, {u"clientShifts"_s, QJsonArray{9301}},
                {u"startDate"_s, demoTimeOffMoment(7, 8 * 60)}, {u"endDate"_s, demoTimeOffMoment(7, 12 * 60)},
                {u"requestType"_s, u"REQUEST_OFF"_s}, {u"reason"_s, u"Doctor's appointment"_s}}});
    state.seed(u"timeoff/timeOffRequestSets"_s,
        QJsonArray{
            QJsonObject{{u"id"_s, 9821}, {u"clientShifts"_s, QJsonArray{9301, 9302, 9303}},
                {u"startDate"_s, demoTimeOffMoment(friday, 0)}, {u"endDate"_s, demoTimeOffMoment(friday, minutesOfDay)},
                {u"requestType"_s, 1}, {u"timeoffTypeId"_s, demoVacationTypeId}, {u"currentStatus"_s, u"Approved"_s},
                {u"employeeId"_s, demoTimeOffEmployeeId}, {u"reason"_s, u"Family visit"_s}},
            QJsonObject{{u"id"_s, 9822}, {u"clientShifts"_s, QJsonArray{9301, 9302, 9303}},
                {u"startDate"_s, demoTimeOffMoment(3, 0)}, {u"endDate"_s, demoTimeOffMoment(3, minutesOfDay)},
                {u"requestType"_s, 1}, {u"timeoffTypeId"_s, demoSickTypeId}, {u"currentStatus"_s, u"Denied"_s},
                {u"employeeId"_s, demoTimeOffEmployeeId}},
            QJsonObject{{u"id"_s, 9823}, {u"clientShifts"_s, QJsonArray{9301, 9302, 9303}},
                {u"startDate"_s, demoTimeOffMoment(24, 0)}, {u"endDate"_s, demoTimeOffMoment(26, minutesOfDay)},
                {u"requestType"_s, 0}, {u"currentStatus"_s, u"PendingApproval"_s},
                {u"employeeId"_s, demoTimeOffEmployeeId}, {u"reason"_s, u"Moving house"_s}}});
}

} // namespace

void registerDemoTimeOff(TestServer &server)
{
    using Access = TestServer::Access;
    seedDemoTimeOff(DemoState::ensure(server));
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/client"_s,
        [](const Request &) {
            return Response::json(QJsonObject{{u"clientshifts"_s, demoTimeOffShifts()}, {u"requests"_s, true},
                {u"requestTimeOff"_s, true}, {u"requestPaidTimeOff"_s, true},
                {u"config"_s,
                    QJsonObject{{u"fixedDays"_s, 2}, {u"cutOffDay"_s, 3}, {u"cutOffType"_s, 1},
                        {u"earliestDate"_s, demoTimeOffDay(2)}, {u"cutOffDate"_s, demoTimeOffDay(1)},
                        {u"cutOffTime"_s, QJsonObject{{u"hourOfDay"_s, 17}, {u"minuteOfHour"_s, 0}}}}},
                {u"timeOffTypeInfo"_s,
                    QJsonArray{demoTimeOffType(demoVacationTypeId, u"Vacation"_s, u"VAC"_s, false),
                        demoTimeOffType(demoSickTypeId, u"Sick"_s, u"SICK"_s, true)}}});
        },
        Access::Protected);
    // The demo employee's balances and types; the other employees keep the fixtures' (the manager's
    // approvals read theirs).
    const auto onlyTheEmployee = [](const Request &request) {
        return request.param(u"employeeId"_s) == QString::number(demoTimeOffEmployeeId);
    };
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/balance/{employeeId}"_s,
        [onlyTheEmployee](const Request &request) {
            if (!onlyTheEmployee(request))
                return timeOffFixtureOfEmployee(u"timeoff/balances.json"_s, request);
            const auto balance = [](const QString &code, const QString &description, double available) {
                return QJsonObject{{u"registerType"_s, code}, {u"carryOverHours"_s, 0},
                    {u"accruedHoursYearToDate"_s, 80}, {u"usedHoursYearToDate"_s, 80 - available},
                    {u"availableHours"_s, available}, {u"registerTypeDescription"_s, description}};
            };
            return Response::json(QJsonObject{{u"value"_s,
                QJsonArray{balance(u"VAC"_s, u"Vacation"_s, 1234.5), balance(u"SICK"_s, u"Sick"_s, 12.125),
                    balance(u"FH"_s, u"Floating Holiday"_s, 7.456)}}});
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/timeoff/types/{employeeId}"_s,
        [onlyTheEmployee](const Request &request) {
            if (!onlyTheEmployee(request))
                return timeOffFixtureOfEmployee(u"timeoff/types.json"_s, request);
            return Response::json(QJsonArray{demoTimeOffType(demoVacationTypeId, u"Vacation"_s, u"VAC"_s, false),
                demoTimeOffType(demoSickTypeId, u"Sick"_s, u"SICK"_s, true)});
        },
        Access::Protected);
}

} // namespace kv::testserver
