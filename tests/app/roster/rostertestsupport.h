#pragma once

// What the roster tests share: small builders of shift, employee and configuration records for
// the rule tables, and a signed-in session against the loopback server's seeded roster store
// ("Dock Road", zone America/Los_Angeles, week of Monday 2026-03-09) for the tests over HTTP.

#include "app/authorization/facadeharness.h"
#include "kvkit/dto/calendar/storewalltime.h"

#include "authorization/authorization.h"
#include "dto/schedule/daypartdto.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "roster/rostermodel.h"
#include "roster/rostershiftviewmodel.h"
#include "testserver/routes/rosterstore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace kv::test {

inline const QString storeZone = QStringLiteral("America/Los_Angeles");

inline ShiftDTOPtr makeShift(std::int64_t id, std::int64_t owner, const QString &day, const QString &start = QString(),
    std::int64_t minutes = 0, std::int64_t role = 31, std::int64_t dayPart = 1, double reg = 0, double ovt = 0,
    bool house = false)
{
    auto shift = std::make_shared<ShiftDTO>();
    shift->shiftID = id;
    shift->ownerID = owner;
    shift->startDate = day;
    shift->startTime = start;
    shift->duration = minutes;
    shift->roleID = role;
    shift->jobID = 71;
    shift->locationID = 711;
    shift->dayPartID = dayPart;
    shift->clientID = 7310;
    shift->regHours = reg;
    shift->ovtHours = ovt;
    shift->house = house;
    return shift;
}

inline std::shared_ptr<EmployeeDTO> makeEmployee(
    std::int64_t id, const QString &last, std::vector<std::int64_t> schedules = {})
{
    auto e = std::make_shared<EmployeeDTO>();
    e->id = id;
    e->lastname = last;
    e->firstname = QStringLiteral("F%1").arg(id);
    e->displayFullName = e->firstname + QLatin1Char(' ') + last;
    e->visible = true;
    e->schedules = std::move(schedules);
    return e;
}

inline DayPartDTOPtr makeDayPart(std::int64_t id, const QString &name, int fromHour, int toHour, bool visible = true,
    bool disabled = false, int fromMinute = 0)
{
    auto d = std::make_shared<DayPartDTO>();
    d->dayPartID = id;
    d->name = name;
    d->clientID = 7310;
    d->visible = visible;
    d->disabled = disabled;
    d->startTimeHour = fromHour;
    d->startTimeMinute = fromMinute;
    d->endTimeHour = toHour;
    return d;
}

inline ScheduleDTOPtr makeSchedule(std::int64_t id, const QString &name, bool disabled = false)
{
    auto s = std::make_shared<ScheduleDTO>();
    s->scheduleID = id;
    s->name = name;
    s->disabled = disabled;
    return s;
}

inline JobDTOPtr makeJob(std::int64_t id, std::int64_t schedule, bool disabled = false)
{
    auto j = std::make_shared<JobDTO>();
    j->jobID = id;
    j->name = QStringLiteral("Job %1").arg(id);
    j->defaultScheduleID = schedule;
    j->disabled = disabled;
    return j;
}

/** Breakfast, Lunch, Dinner and Overnight; schedules Front (31) and Kitchen (32); jobs 71 and 72. */
inline ScheduleConfigDTOPtr storeConfig()
{
    auto c = std::make_shared<ScheduleConfigDTO>();
    c->dayParts = {makeDayPart(1, QStringLiteral("Breakfast"), 6, 11), makeDayPart(2, QStringLiteral("Lunch"), 11, 16),
        makeDayPart(3, QStringLiteral("Dinner"), 16, 22), makeDayPart(4, QStringLiteral("Overnight"), 22, 6)};
    c->schedules = {makeSchedule(31, QStringLiteral("Front")), makeSchedule(32, QStringLiteral("Kitchen"))};
    c->jobs = {makeJob(71, 31), makeJob(72, 32)};
    return c;
}

/** Rows of the shifts, built as the roster builds them (store zone, end times shown). */
inline std::vector<RosterShiftViewModel> rowsOf(const std::vector<ShiftDTOPtr> &shifts,
    const std::vector<EmployeeDTOPtr> &employees = {}, const QString &zone = storeZone)
{
    static const std::optional<std::vector<ScheduleStatusDTO>> noStatuses;
    static const std::optional<PreConsentDTO> noPreConsent;
    static const std::optional<QString> noDay;
    const ScheduleConfigDTOPtr config = storeConfig();
    return RosterShiftViewModel::instance(
        RosterShiftViewModel::Context{*config, employees, noStatuses, noPreConsent, noDay, zone, true}, shifts);
}

/** The ids of the rows' shifts, in row order. */
inline std::vector<std::int64_t> idsOf(const std::vector<RosterShiftViewModel> &rows)
{
    std::vector<std::int64_t> ids;
    for (const auto &row : rows)
        ids.push_back(row.shiftDTO->shiftID);
    return ids;
}

/**
 * The manager Mia (501) signed in to the seeded roster store, with the app's facade and one
 * network manager; `model` is a roster model of that session.
 */
class RosterStoreTest : public testing::Test {
protected:
    explicit RosterStoreTest(
        const QString &username = QStringLiteral("mia.roster"), const QString &password = QStringLiteral("Dock-2048"))
    {
        testserver::registerRosterStoreRoutes(harness.server);
        harness.setOnline(true);
        const LoginOutcome login = harness.login(username, password);
        if (!login.success)
            throw std::runtime_error("the roster user did not sign in");
        auth = std::make_shared<Authorization>(harness.facade);
        model = std::make_unique<RosterModel>(harness.session, auth, harness.network);
    }

    [[nodiscard]] testserver::RosterStore &store() { return *testserver::RosterStore::of(harness.server); }
    [[nodiscard]] qsizetype requestsTo(const QString &path) const { return harness.requestsTo(path); }
    /** The requests sent so far with this method and path. */
    [[nodiscard]] QList<testserver::Request> sent(const QByteArray &method, const QString &path) const
    {
        QList<testserver::Request> out;
        for (const auto &r : harness.server.requests())
            if (r.method == method && r.path == path)
                out.append(r);
        return out;
    }
    /** The stored shifts of a store day, by id. */
    [[nodiscard]] std::vector<std::int64_t> storedOn(const QString &day)
    {
        std::vector<std::int64_t> ids;
        for (const QJsonValue &v : store().shifts())
            if (v.toObject().value(QStringLiteral("startDate")).toString() == day)
                ids.push_back(v.toObject().value(QStringLiteral("id")).toInteger());
        return ids;
    }

    /** Makes the GET route of `path` answer the error status from now on. */
    void answerWith(const QString &path, int status)
    {
        harness.server.addRoute(
            testserver::Method::Get, path,
            [status](const testserver::Request &) {
                return testserver::Response::error(status, QStringLiteral("DOWN"), QStringLiteral("Down for the test"));
            },
            testserver::TestServer::Access::Protected);
    }

    void loadDay(int day) { await(model->loadRosterData(RefreshPolicy::reload, at(storeZone, 2026, 3, day, 9))); }

    FacadeHarness harness;
    std::shared_ptr<Authorization> auth;
    std::unique_ptr<RosterModel> model;
};

} // namespace kv::test
