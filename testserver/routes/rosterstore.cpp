/*
 * Keeps a week of shifts in memory for the test server and answers the HTTP paths around it.
 * Settings and staff come from JSON fixtures, shift reads and writes go through one shared
 * RosterStore, and the rule checks and costs are computed from the posted body alone. The store
 * hangs on the server as a named child, so test code can fetch it with RosterStore::of and script
 * refusals that the write handlers then meet. In a posted shift, operationId marks the change: 0
 * none, 1 create, 2 edit, 3 delete; a stored write resets it to 0. A second set of routes answers
 * some of the same paths for the demo, from fixed values and DemoState.
 */
#include "testserver/routes/rosterstore.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The constructor gives the store this name and RosterStore::of searches for it, so both must use
// the same constant.
const QString storeObjectName = u"RosterStore"_s;

/** The employee permission that shows the store's hidden peers and their shifts. */
constexpr int rosterHiddenPeersPermission = 400;

/** The hidden peers of the store: their shifts are only for users with employee permission 400. */
const QSet<std::int64_t> &storeHiddenPeers()
{
    // The hidden-peers route below writes out the same two ids itself; a change here needs the
    // same change there, or the list a client gets and the shifts it is refused drift apart.
    static const QSet<std::int64_t> peers{502, 503};
    return peers;
}

/** The session user's id and whether their profile grants employee permission 400; none for an unknown user. */
std::optional<std::pair<std::int64_t, bool>> viewerOf(AuthDirectory &directory, const Request &request)
{
    const auto user = directory.sessionUser(request.user);
    if (!user)
        return std::nullopt;
    // The permission is read from the same profile fixture on each request. If the fixture is
    // absent, is not JSON or lacks employeeInfo, the chain of lookups ends in an empty array and
    // the user counts as one without the permission.
    const auto bytes = fixture(user->profileFixture);
    const QJsonArray permissions = bytes ? QJsonDocument::fromJson(*bytes)
                                               .object()
                                               .value(u"employeeInfo"_s)
                                               .toObject()
                                               .value(u"employeePermissions"_s)
                                               .toArray()
                                         : QJsonArray();
    // The comparison is with a JSON number, so a permission written as the string "400" in the
    // fixture does not count.
    return std::pair(user->userId, permissions.contains(QJsonValue(rosterHiddenPeersPermission)));
}

// Takes the day from a date or a date with a time: "2026-03-09T00:00" is cut to "2026-03-09"
// before parsing. An absent or unreadable value gives an invalid QDate, so callers need a single
// isValid() check for both cases.
QDate rangeDay(const std::optional<QString> &text)
{
    return text ? QDate::fromString(text->left(10), Qt::ISODate) : QDate();
}

// Shared by the create and replace routes, so that both refuse an unusable body with the same
// answer.
Response badBody()
{
    return Response::error(400, u"BAD_REQUEST"_s, u"The body is not a shift"_s);
}

} // namespace

// Passing the server as the QObject parent hands it ownership and makes the store findable as its
// direct child. The map is filled without the lock because no other code has the object yet.
RosterStore::RosterStore(TestServer &server) : QObject(&server)
{
    setObjectName(storeObjectName);
    for (const QJsonValue &value : fixtureArray(u"roster/week-shifts.json"_s)) {
        const QJsonObject shift = value.toObject();
        // emplace keeps the first of two shifts with the same id. Fixture ids must stay below
        // 9500, where m_nextId starts, because a created shift is written over whatever already
        // holds its id.
        m_shifts.emplace(shift.value(u"id"_s).toInteger(), shift);
    }
}

// The name and the direct-children option narrow the search to the object the constructor
// attached; registerRosterStoreRoutes relies on the null result to know that it must make one.
RosterStore *RosterStore::of(TestServer &server)
{
    return server.findChild<RosterStore *>(storeObjectName, Qt::FindDirectChildrenOnly);
}

// Builds the copy under the lock and returns it, so a handler can filter the list at leisure while
// other requests change the map.
QJsonArray RosterStore::shifts() const
{
    const QMutexLocker lock(&m_mutex);
    QJsonArray out;
    // std::map iterates in ascending key order, which is what gives the result its order by id.
    for (const auto &[id, shift] : m_shifts)
        out.append(shift);
    return out;
}

// One start time is held at a time: a second call replaces both the time and the remaining count,
// and a count of 0 switches the refusals off.
void RosterStore::refuseCreates(const QString &startTime, int times)
{
    const QMutexLocker lock(&m_mutex);
    m_refusedStart = startTime;
    m_refusedCreates = times;
}

void RosterStore::refuseBatchSaves(int times)
{
    const QMutexLocker lock(&m_mutex);
    m_refusedBatches = times;
}

// A scripted refusal uses up one count only when the start time matches exactly. After
// refuseCreates("09:00", 2), a create at "10:00" is stored and leaves the count at 2, while one at
// "09:00" is refused and lowers it to 1. The caller must pass a valid pointer and look at
// *refused, since the empty object alone does not explain itself.
QJsonObject RosterStore::create(QJsonObject shift, bool *refused)
{
    const QMutexLocker lock(&m_mutex);
    *refused = m_refusedCreates > 0 && shift.value(u"startTime"_s).toString() == m_refusedStart;
    if (*refused) {
        --m_refusedCreates;
        // Returning before the id is drawn means that a refused create leaves no gap in the ids.
        return {};
    }
    const std::int64_t id = m_nextId++;
    // An id sent by the client is overwritten. The cast matters where std::int64_t is a plain
    // long: QJsonValue has no overload for long, and the call would be ambiguous between its
    // number types.
    shift.insert(u"id"_s, qint64(id));
    // The stored shift is settled, so its change marker is cleared; otherwise a client sending it
    // back to the checks would have it treated as changed again.
    shift.insert(u"operationId"_s, 0);
    m_shifts[id] = shift;
    return shift;
}

// Replaces the whole shift and merges nothing: a field missing from the new object is gone
// afterwards. The id of the argument wins over one in the body, so the map key and the stored id
// cannot differ.
bool RosterStore::update(std::int64_t id, QJsonObject shift)
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_shifts.find(id);
    if (found == m_shifts.end())
        return false;
    shift.insert(u"id"_s, qint64(id));
    shift.insert(u"operationId"_s, 0);
    found->second = shift;
    return true;
}

bool RosterStore::remove(std::int64_t id)
{
    const QMutexLocker lock(&m_mutex);
    // erase reports how many entries it removed, 0 or 1 for a map, so deleting the same id twice
    // gives true and then false.
    return m_shifts.erase(id) == 1;
}

// Runs in two passes under one lock: the first only checks, the second only writes, so no other
// caller can remove a shift between them. False has two causes, and *refused tells them apart.
// Stored shifts that the batch does not mention stay as they are.
bool RosterStore::applyBatch(const QJsonArray &shifts, bool *refused)
{
    const QMutexLocker lock(&m_mutex);
    *refused = m_refusedBatches > 0;
    if (*refused) {
        --m_refusedBatches;
        return false;
    }
    // All or nothing: every edited or deleted shift must exist.
    for (const QJsonValue &value : shifts) {
        // Existence is judged against the map as it stood before the batch. With a creation
        // followed by an edit of an unknown id, the edit fails here and the creation is never
        // stored.
        const QJsonObject shift = value.toObject();
        const int marker = shift.value(u"operationId"_s).toInt();
        if ((marker == 2 || marker == 3) && !m_shifts.contains(shift.value(u"id"_s).toInteger()))
            return false;
    }
    for (const QJsonValue &value : shifts) {
        QJsonObject shift = value.toObject();
        const std::int64_t id = shift.value(u"id"_s).toInteger();
        // The marker picks the change, and the array's order is the order in which changes apply.
        switch (shift.value(u"operationId"_s).toInt()) {
        case 1:
            // The id is written into the shift before the counter moves on the line that stores
            // it, so key and field agree: with m_nextId at 9500, two creations in a batch become
            // 9500 and 9501.
            shift.insert(u"id"_s, qint64(m_nextId));
            shift.insert(u"operationId"_s, 0);
            m_shifts[m_nextId++] = shift;
            break;
        case 2:
            shift.insert(u"operationId"_s, 0);
            m_shifts[id] = shift;
            break;
        case 3:
            m_shifts.erase(id);
            break;
        // An unmarked shift may travel along in the batch; it is neither stored nor checked for
        // existence.
        default:
            break;
        }
    }
    return true;
}

// Accounts go into the directory first, since the shift and note routes identify the caller
// through the session user. Handlers capture the store as a raw pointer, which works because the
// server owns it.
void registerRosterStoreRoutes(TestServer &server)
{
    AuthDirectory *directory = &AuthDirectory::ensure(server);
    for (const QJsonValue &entry : fixtureArray(u"roster/accounts.json"_s))
        directory->addUser(AuthUser::fromJson(entry.toObject()));
    // A store already attached is reused, so registering the routes again keeps the shifts changed
    // so far rather than seeding a second store with the same name.
    RosterStore *store = RosterStore::of(server) ? RosterStore::of(server) : new RosterStore(server);
    using Access = TestServer::Access;

    // ---- the store's configuration and staff
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/schedule-config"_s, u"roster/schedule-config.json"_s, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/employees"_s,
        [](const Request &request) {
            // The value must be exactly "true" or "false"; an absent value, "1" or "True" is
            // answered with 400 rather than taken as a default.
            const auto active = request.queryValue(u"active");
            if (!active || (*active != u"true"_s && *active != u"false"_s))
                return Response::error(400, u"BAD_REQUEST"_s, u"active must be true or false"_s);
            return Response::fixture(
                *active == u"true"_s ? u"roster/employees.json"_s : u"roster/inactive-employees.json"_s);
        },
        Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/employee-jobs"_s, u"roster/employee-jobs.json"_s, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/client/job-effective-dates"_s,
        [](const Request &request) {
            // Only the presence of both values is checked. They are not parsed, and the same
            // fixture is returned whatever range is asked.
            if (!request.queryValue(u"start") || !request.queryValue(u"end"))
                return Response::error(400, u"BAD_REQUEST"_s, u"start and end are required"_s);
            return Response::fixture(u"roster/job-effective-dates.json"_s);
        },
        Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/client/break-rule-set"_s, u"roster/break-rule-set.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/break-rule-employee-mapping"_s,
        u"roster/break-rule-employee-mapping.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/client/special-pay-template"_s,
        u"roster/special-pay-template.json"_s, Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/employee/voluntary-standby-list"_s,
        u"roster/voluntary-standby-list.json"_s, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/hidden-peers"_s,
        [](const Request &) {
            QJsonArray peers;
            // A literal list keeps the order of the answer fixed, which iterating the QSet above
            // would not promise.
            for (const std::int64_t id : {502, 503})
                peers.append(qint64(id));
            return Response::json(peers);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/schedule-inactivation"_s,
        [](const Request &) { return Response::json(QJsonArray{509}); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/require-rs"_s,
        [](const Request &request) {
            // The week is validated but does not affect the answer: any readable date gets the
            // same employee.
            if (!rangeDay(request.queryValue(u"weekStart")).isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"weekStart must be yyyy-MM-dd"_s);
            return Response::json(QJsonArray{504});
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/employee/require-gfe"_s,
        [](const Request &request) {
            if (!rangeDay(request.queryValue(u"weekStart")).isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"weekStart must be yyyy-MM-dd"_s);
            return Response::json(QJsonArray{503});
        },
        Access::Protected);

    // ---- shifts: the stored week, without hidden peers for users who may not see them
    const auto shiftsOfRange = [store, directory](const Request &request) {
        const QDate start = rangeDay(request.queryValue(u"start"));
        const QDate end = rangeDay(request.queryValue(u"end"));
        if (!start.isValid() || !end.isValid())
            return Response::error(400, u"BAD_RANGE"_s, u"start and end must be dates"_s);
        const auto viewer = viewerOf(*directory, request);
        if (!viewer)
            return Response::error(403, u"FORBIDDEN"_s, u"No roster for this session"_s);
        const auto employee = request.queryValue(u"employeeId");
        QJsonArray out;
        for (const QJsonValue &value : store->shifts()) {
            const QJsonObject shift = value.toObject();
            const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
            const std::int64_t owner = shift.value(u"ownerId"_s).toInteger();
            // The end day is excluded: from 2026-03-09 to 2026-03-16 covers Monday to Sunday, and
            // equal dates give an empty list. A shift whose startDate cannot be read has an
            // invalid day, which sorts before any valid start and is skipped.
            if (day < start || day >= end)
                continue;
            // An employeeId of -1 means everyone, as does leaving it out. Ids are compared as
            // text, so the query must hold the plain decimal form.
            if (employee && *employee != u"-1"_s && QString::number(owner) != *employee)
                continue;
            // Owners still see their own shifts even when they are hidden peers. Asking for a
            // hidden peer by employeeId without the permission gives an empty list, not an error.
            if (!viewer->second && owner != viewer->first && storeHiddenPeers().contains(owner))
                continue;
            out.append(shift);
        }
        return Response::json(out);
    };
    server.addRoute(Method::Get, u"/kv/rest/shifts/pending-shifts"_s, shiftsOfRange, Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/shifts/posted"_s, shiftsOfRange, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/week-hours-report"_s, u"roster/week-hours-report.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/shift-notes"_s, u"roster/shift-notes.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/shift-breaks"_s, u"roster/shift-breaks.json"_s, Access::Protected);
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/shifts/reason-codes"_s, u"roster/reason-codes.json"_s, Access::Protected);

    server.addRoute(
        Method::Post, u"/kv/rest/shifts"_s,
        [store](const Request &request) {
            const QJsonObject shift = QJsonDocument::fromJson(request.body).object();
            // A body that is not JSON, or is not an object, parses to an empty object and fails
            // here as well. The field is required because the range filter reads it; its text is
            // not checked to be a date.
            if (!shift.value(u"startDate"_s).isString())
                return badBody();
            bool refused = false;
            const QJsonObject stored = store->create(shift, &refused);
            // The flag has to be tested before the result is used, because a refused create
            // returns an empty object.
            if (refused)
                return Response::error(500, u"CREATE_FAILED"_s, u"The shift could not be stored"_s);
            return Response::json(stored);
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/shifts/{shiftId}"_s,
        [store](const Request &request) {
            const QJsonObject shift = QJsonDocument::fromJson(request.body).object();
            if (!shift.value(u"startDate"_s).isString())
                return badBody();
            // A shiftId that is not a number converts to 0 and so normally ends as an unknown
            // shift. The body is checked first: a bad body for an unknown id gives 400, not 404.
            if (!store->update(request.param(u"shiftId"_s).toLongLong(), shift))
                return Response::error(404, u"NOT_FOUND"_s, u"No such shift"_s);
            return Response::json(shift);
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, u"/kv/rest/shifts/{shiftId}"_s,
        [store](const Request &request) {
            if (!store->remove(request.param(u"shiftId"_s).toLongLong()))
                return Response::error(404, u"NOT_FOUND"_s, u"No such shift"_s);
            return Response::empty();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/v1/batch-update/{date}/{employeeId}"_s,
        [store](const Request &request) {
            // The date and employee in the path are not read; the shifts in the body alone decide
            // what changes. An empty array is valid and changes nothing.
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            if (!body.value(u"shifts"_s).isArray())
                return Response::error(400, u"BAD_REQUEST"_s, u"shifts are required"_s);
            bool refused = false;
            if (!store->applyBatch(body.value(u"shifts"_s).toArray(), &refused))
                return refused ? Response::error(500, u"BATCH_FAILED"_s, u"The batch could not be saved"_s)
                               : Response::error(404, u"NOT_FOUND"_s, u"A changed shift does not exist"_s);
            return Response::empty();
        },
        Access::Protected);

    // Rule checks with simple fixed rules: every marked shift needs consent with a predictability
    // premium of 12.5; a shift longer than four hours of a minor breaks the daily maximum.
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/consent-required"_s,
        [](const Request &request) {
            QJsonArray out;
            // The body is a bare array here and in the checks that follow; anything else parses to
            // an empty array and is answered with an empty list.
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                const bool marked = shift.value(u"operationId"_s).toInt() != 0;
                QJsonObject answer{{u"shiftId"_s, shift.value(u"id"_s)}, {u"consentRequired"_s, marked},
                    {u"regularScheduleVariance"_s, false}};
                if (marked)
                    answer.insert(u"addingHours"_s, QJsonObject{{u"addingHoursPay"_s, 12.5}});
                out.append(answer);
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/minor-rules-violations"_s,
        [](const Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                const std::int64_t owner = shift.value(u"ownerId"_s).toInteger();
                QJsonArray broken;
                // Employee 505 is the one treated as a minor. The limit is in minutes and applies
                // to each shift alone: 240 passes and 241 is reported, while two shifts of 180 on
                // one day both pass.
                if ((owner == 505) && shift.value(u"duration"_s).toInt() > 240)
                    broken.append(u"nonSessionDailyMaxHours"_s);
                out.append(QJsonObject{{u"shiftId"_s, shift.value(u"id"_s)}, {u"violatedRules"_s, broken}});
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/cost"_s,
        [](const Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                QJsonObject shift = value.toObject();
                // Each shift comes back whole with its cost added: a duration of 480 gives 12000,
                // and a missing duration gives 0.
                shift.insert(u"totalCost"_s, shift.value(u"duration"_s).toInteger() * 25);
                out.append(shift);
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/predictability-pay/costs"_s,
        [](const Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                const int marker = shift.value(u"operationId"_s).toInt();
                // Unmarked shifts owe nothing and are left out, so the answer can be shorter than
                // the request and cannot be matched to it by position. A deletion yields 40, other
                // marked changes 20.
                if (marker == 0)
                    continue;
                out.append(
                    QJsonObject{{u"amount"_s, marker == 3 ? 40.0 : 20.0}, {u"employeeId"_s, shift.value(u"ownerId"_s)},
                        {u"adjustmentTime"_s, QString(shift.value(u"startDate"_s).toString() + u"T00:00:00"_s)}});
            }
            return Response::json(out);
        },
        Access::Protected);

    // ---- posting status
    server.addRoute(
        Method::Get, u"/kv/rest/scheduling/week-schedules-status/{date}"_s,
        [](const Request &request) {
            const QDate day = QDate::fromString(request.param(u"date"_s), Qt::ISODate);
            if (!day.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"The date must be yyyy-MM-dd"_s);
            // A missing fixture falls back to an empty object, so the answer then holds just the
            // week's start.
            QJsonObject week
                = QJsonDocument::fromJson(fixture(u"roster/week-status.json"_s).value_or(QByteArray())).object();
            // Qt counts days from Monday as 1 to Sunday as 7, so this steps back to the Monday:
            // Wednesday 2026-03-11 moves by -2 and Sunday 2026-03-15 by -6, both to 2026-03-09.
            week.insert(u"weekStartDate"_s, day.addDays(1 - day.dayOfWeek()).toString(Qt::ISODate));
            return Response::json(week);
        },
        Access::Protected);
    // Posting and reposting share this handler. It checks the date and records nothing, so the
    // status route above keeps answering from its fixture.
    const auto accepted = [](const Request &request) {
        if (!QDate::fromString(request.param(u"date"_s), Qt::ISODate).isValid())
            return Response::error(400, u"BAD_REQUEST"_s, u"The date must be yyyy-MM-dd"_s);
        return Response::empty(200);
    };
    server.addRoute(Method::Post, u"/kv/rest/scheduling/post-schedules/{date}"_s, accepted, Access::Protected);
    server.addRoute(Method::Post, u"/kv/rest/scheduling/repost-schedules/{date}"_s, accepted, Access::Protected);

    // ---- availability, notes, pre-consent and wellness
    server.addRoute(
        Method::Get, u"/kv/rest/availability-calendar/"_s,
        [](const Request &) { return Response::fixture(u"roster/availability.json"_s); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/new/dayNotes/{clientId}/"_s,
        [](const Request &request) {
            // The second part of the session user is the store the user signed in to. It must
            // equal the clientId of the path, and this is tested before the dates, so another
            // store's notes give 403 even when the dates are missing.
            const auto session = AuthDirectory::splitSessionUser(request.user);
            if (!session || QString::number(session->second) != request.param(u"clientId"_s))
                return Response::error(403, u"FORBIDDEN"_s, u"Notes of another store"_s);
            if (!request.queryValue(u"startDate") || !request.queryValue(u"endDate"))
                return Response::error(400, u"BAD_REQUEST"_s, u"startDate and endDate are required"_s);
            return Response::fixture(u"roster/day-notes.json"_s);
        },
        Access::Protected);
    server.addFixtureRoute(Method::Get, u"/kv/rest/new/preConsent/current-day-consents"_s, u"roster/pre-consent.json"_s,
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/wellness-survey/assessment-result"_s,
        [](const Request &request) {
            if (!request.queryValue(u"start") || !request.queryValue(u"end"))
                return Response::error(400, u"BAD_REQUEST"_s, u"start and end are required"_s);
            return Response::fixture(u"roster/wellness-answers.json"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/wellness-survey/no-consent-given"_s,
        [](const Request &) { return Response::json(QJsonArray{503}); }, Access::Protected);
}

} // namespace kv::testserver

namespace kv::testserver {

// Several paths here are also registered by registerRosterStoreRoutes, with other answers. The
// state pointer is captured by the status handler and read on each request, so a newly recorded
// posting shows in the next status.
void registerDemoRosterRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    registerDemoShiftWriteRoutes(server);
    DemoState *state = &DemoState::ensure(server);
    // The store's health survey: Lena answered safe to work, Sam not, Tomas gave no consent.
    server.addRoute(
        Method::Get, u"/kv/rest/wellness-survey/assessment-result"_s,
        [](const Request &request) {
            if (!request.queryValue(u"start") || !request.queryValue(u"end"))
                return Response::error(400, u"BAD_REQUEST"_s, u"start and end are required"_s);
            // The survey time follows the asked start: "2026-03-09T00:00" gives
            // "2026-03-09T07:10:00". The value is cut, not validated.
            const QString at = request.queryValue(u"start").value_or(QString()).left(10) + u"T07:10:00"_s;
            return Response::json(QJsonArray{
                QJsonObject{{u"assessmentStatus"_s, u"GREEN"_s}, {u"assessmentDateTime"_s, at}, {u"userId"_s, 507}},
                QJsonObject{{u"assessmentStatus"_s, u"RED"_s}, {u"assessmentDateTime"_s, at}, {u"userId"_s, 508}}});
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/wellness-survey/no-consent-given"_s,
        [](const Request &) { return Response::json(QJsonArray{506}); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/scheduling/week-schedules-status/{date}"_s,
        [state](const Request &request) {
            const QDate day = QDate::fromString(request.param(u"date"_s), Qt::ISODate);
            if (!day.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"The date must be yyyy-MM-dd"_s);
            // This is the Monday of the week before: for Wednesday 2026-03-11 the step is 1 - 3 -
            // 7 = -9 days, which gives 2026-03-02.
            const QString since = day.addDays(1 - day.dayOfWeek() - 7).toString(Qt::ISODate);
            // Posted records are matched by this text, so their weekStart must be written in the
            // same ISO form and come from the same week rule.
            const QString week = demoWeekStartOf(day).toString(Qt::ISODate);
            const QJsonArray posted = state->records(demoPostedSchedulesList.toString());
            QJsonArray statuses;
            for (const qint64 role : {3, 4, 5}) {
                // The Stockroom waits until the manager posts its week.
                const bool isPosted = role != 5 || std::ranges::any_of(posted, [&](const QJsonValue &p) {
                    // Week and role must both match. A record lacking either field reads as an
                    // empty string or 0 and matches nothing.
                    return p[u"weekStart"_s].toString() == week && p[u"roleId"_s].toInteger() == role;
                });
                statuses.append(QJsonObject{{u"roleId"_s, role}, {u"status"_s, isPosted ? 100 : 30},
                    {u"submitDatetime"_s, QString(since + u"T10:00"_s)}, {u"statusSince"_s, since},
                    {u"employeeId"_s, 501}});
            }
            return Response::json(
                QJsonObject{{u"weekStartDate"_s, day.addDays(1 - day.dayOfWeek()).toString(Qt::ISODate)},
                    {u"forecastsExist"_s, true}, {u"statuses"_s, statuses}});
        },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/new/dayNotes/{clientId}/"_s,
        [](const Request &request) {
            const auto session = AuthDirectory::splitSessionUser(request.user);
            if (!session || QString::number(session->second) != request.param(u"clientId"_s))
                return Response::error(403, u"FORBIDDEN"_s, u"Notes of another store"_s);
            const QDate start = rangeDay(request.queryValue(u"startDate"));
            const QDate end = rangeDay(request.queryValue(u"endDate"));
            if (!start.isValid() || !end.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"startDate and endDate are required"_s);
            const QDate day = demoToday();
            QJsonArray notes;
            // Unlike the shift range, the end day counts here: a query whose start and end are
            // both today returns today's note.
            if (day >= start && day <= end)
                notes.append(QJsonObject{{u"id"_s, 9901}, {u"clientId"_s, qint64(session->second)},
                    {u"employeeId"_s, 501},
                    {u"createDateTime"_s, QString(day.addDays(-1).toString(Qt::ISODate) + u"T16:20:00.000-05:00"_s)},
                    {u"editDateTime"_s, QJsonValue::Null}, {u"noteDate"_s, day.toString(Qt::ISODate)},
                    {u"message"_s, u"Inventory count after close: everyone on the evening shift stays 30 minutes."_s},
                    {u"employeeFirstName"_s, u"Maria"_s}, {u"employeeLastName"_s, u"Alvarez"_s}});
            // At the Market, whose roster is the newer one, tomorrow has a note of its own.
            constexpr qint64 demoMarketId = 9100;
            const QDate next = day.addDays(1);
            // Each note is tested against the range separately, so a range that holds only
            // tomorrow returns this one without today's.
            if (session->second == demoMarketId && next >= start && next <= end)
                notes.append(
                    QJsonObject{{u"id"_s, 9902}, {u"clientId"_s, qint64(session->second)}, {u"employeeId"_s, 501},
                        {u"createDateTime"_s, QString(day.toString(Qt::ISODate) + u"T09:05:00.000-05:00"_s)},
                        {u"editDateTime"_s, QJsonValue::Null}, {u"noteDate"_s, next.toString(Qt::ISODate)},
                        {u"message"_s, u"The dairy delivery comes at 7: two on the dock until it is in."_s},
                        {u"employeeFirstName"_s, u"Maria"_s}, {u"employeeLastName"_s, u"Alvarez"_s}});
            return Response::json(notes);
        },
        Access::Protected);
    // The roster asks the store's availability of the day; the demo store keeps none.
    server.addRoute(
        Method::Get, u"/kv/rest/availability-calendar/"_s, [](const Request &) { return Response::json(QJsonArray()); },
        Access::Protected);
}

} // namespace kv::testserver
