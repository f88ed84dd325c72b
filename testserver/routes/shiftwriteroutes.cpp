// The demo manager's shift writes and the rule checks the shift form asks before them: creates, edits,
// deletes and batch saves of any day's shifts in the demo's book of shifts (demoshifts.h), which every
// other demo route reads, with the same rules the app checks (a day's shifts of one employee may not overlap; a minor works no
// more than four hours a day and not before 07:00), the week's costs with the minimum-shift penalty and
// daily overtime, and the posting of the touched schedules.
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/rosterstore.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

/** The employee permission that lets a manager edit the roster's shifts. */
constexpr int shiftWritesEditPermission = 406;
/** A shift shorter than this costs the minimum-shift penalty. */
constexpr qint64 shiftWritesMinimumMinutes = 180;
// A flat amount for each short shift, whatever its length: 60 and 170 minutes both owe 1500 cents.
constexpr qint64 shiftWritesMinimumPenaltyCents = 1500;
/** Minutes of one employee's day past which the day's last shift counts overtime. */
constexpr qint64 shiftWritesRegularDayMinutes = qint64(8) * 60;
/** The store's pricing, as the default costing prices a week: minutes past 40 hours cost half as much again. */
constexpr qint64 shiftWritesCentsPerMinute = 25;
// 2400 minutes, counted by the cost route over all shifts of one request together, not for each
// employee.
constexpr qint64 shiftWritesRegularWeekMinutes = qint64(40) * 60;

/** The session user may edit the roster: their profile grants employee permission 406. */
bool shiftWritesMayEdit(AuthDirectory &directory, const Request &request)
{
    const auto user = directory.sessionUser(request.user);
    if (!user)
        return false;
    // The profile is read from its fixture at each check. A missing fixture, or one without the
    // permission list, yields an empty array and so no right to edit.
    const auto bytes = fixture(user->profileFixture);
    const QJsonArray permissions = bytes ? QJsonDocument::fromJson(*bytes)
                                               .object()
                                               .value(u"employeeInfo"_s)
                                               .toObject()
                                               .value(u"employeePermissions"_s)
                                               .toArray()
                                         : QJsonArray();
    // The match is on a JSON number; a permission listed as the text "406" does not count.
    return permissions.contains(QJsonValue(shiftWritesEditPermission));
}

// The handlers return this before they look at the body, so a user without the permission gets 403
// even for a malformed request.
Response shiftWritesForbidden()
{
    return Response::error(403, u"FORBIDDEN"_s, u"Only a manager may change the roster"_s);
}

// The end is not wrapped at midnight: a shift from 22:00 that lasts 480 minutes runs from 1320 to
// 1800.
struct ShiftWritesSpan {
    qint64 start = 0; ///< minutes from the day's midnight
    qint64 end = 0;
};

// Derives the end from the start and the duration, since a shift carries no end time of its own
// here: "09:00" with 480 minutes becomes 540 to 1020. A missing or unreadable time counts as
// midnight.
ShiftWritesSpan shiftWritesSpanOf(const QJsonObject &shift)
{
    const QTime time = QTime::fromString(shift.value(u"startTime"_s).toString(), u"HH:mm"_s);
    const qint64 start = time.isValid() ? time.hour() * 60 + time.minute() : 0;
    return {start, start + shift.value(u"duration"_s).toInteger()};
}

/** One employee's day at one store, whose shifts may not overlap. */
using ShiftWritesDay = std::tuple<qint64, QString, qint64>;

// The date goes into the key as text, so two shifts share a day only when their startDate is
// written the same way.
ShiftWritesDay shiftWritesDayOf(const QJsonObject &shift)
{
    return {shift.value(u"ownerId"_s).toInteger(), shift.value(u"startDate"_s).toString(),
        shift.value(u"clientId"_s).toInteger()};
}

/**
 * Whether two shifts of one of the `touched` days overlap (shifts that only touch do not); house shifts
 * never do.
 */
bool shiftWritesOverlap(const QJsonArray &shifts, const std::set<ShiftWritesDay> &touched)
{
    // Only touched days are collected, so an overlap that already exists on another day does not
    // block an unrelated write.
    std::map<ShiftWritesDay, std::vector<ShiftWritesSpan>> byDay;
    for (const QJsonValue &value : shifts) {
        const QJsonObject shift = value.toObject();
        const ShiftWritesDay day = shiftWritesDayOf(shift);
        if (std::get<0>(day) == 0 || shift.value(u"house"_s).toBool() || !touched.contains(day))
            continue;
        byDay[day].push_back(shiftWritesSpanOf(shift));
    }
    for (auto &[day, spans] : byDay) {
        // Once the spans are sorted by start, comparing neighbours is enough to find an overlap.
        // With 540 to 1020 first, a shift starting at 1020 only touches it, while one starting at
        // 1000 overlaps.
        std::sort(spans.begin(), spans.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
        for (std::size_t i = 1; i < spans.size(); ++i)
            if (spans[i].start < spans[i - 1].end)
                return true;
    }
    return false;
}

// Returned from inside a change before the list is assigned, so a refused write leaves the book as
// it was.
Response shiftWritesOverlapRefusal()
{
    return Response::error(409, u"SHIFT_OVERLAP"_s, u"Overlaps an existing shift"_s);
}

// Returns the position of the first shift with the id, or -1. The position holds only until the
// array gains or loses an element before it, so look it up again after a removal.
qsizetype shiftWritesIndexOf(const QJsonArray &shifts, qint64 id)
{
    for (qsizetype i = 0; i < shifts.size(); ++i)
        if (shifts[i].toObject().value(u"id"_s).toInteger() == id)
            return i;
    return -1;
}

/** A shift as the book keeps it: of the session's store, unmarked, open or not by its owner. */
QJsonObject shiftWritesKept(QJsonObject shift, qint64 id, qint64 store)
{
    // These inserts replace whatever the client sent, so a body can neither choose its id nor
    // place the shift in another store.
    shift.insert(u"id"_s, id);
    // The marker tells the batch route what to do with a shift; a stored shift has no change
    // pending and carries 0.
    shift.insert(u"operationId"_s, 0);
    shift.insert(u"clientId"_s, store);
    // House follows from the owner, with 0 meaning nobody, so the two fields cannot disagree in
    // the book.
    shift.insert(u"house"_s, shift.value(u"ownerId"_s).toInteger() == 0);
    shift.insert(u"offered"_s, false);
    // A note cleared in the form leaves the shift without one.
    if (shift.value(u"shiftNote"_s).toString().isEmpty())
        shift.remove(u"shiftNote"_s);
    return shift;
}

/** The employee's age in whole years on a day, from the demo's staff; none for the house or a stranger. */
std::optional<int> shiftWritesAge(qint64 employeeId, const QDate &day)
{
    for (const QJsonValue &value : fixtureArray(u"demo/employees.json"_s)) {
        const QJsonObject employee = value.toObject();
        if (employee.value(u"id"_s).toInteger() != employeeId)
            continue;
        // The birth date is stored as milliseconds since 1970 and read in UTC, so the machine's
        // time zone cannot move it by a day.
        const QDate born
            = QDateTime::fromMSecsSinceEpoch(employee.value(u"birthDate"_s).toInteger(), QTimeZone::utc()).date();
        // The difference in years is one too high until the birthday has come. Someone born on
        // 2008-06-15 is 16 on 2025-06-14 and 17 a day later.
        int age = day.year() - born.year();
        if (day < born.addYears(age))
            --age;
        return age;
    }
    // Without an age the minor rules are not applied to the shift.
    return std::nullopt;
}

} // namespace

// Sets up the shared directory and state, puts the demo's shifts in the book and then adds the
// routes. The handlers keep plain pointers to both objects, which must therefore live as long as
// the server answers requests.
void registerDemoShiftWriteRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    AuthDirectory *directory = &AuthDirectory::ensure(server);
    DemoState *state = &DemoState::ensure(server);
    seedDemoShifts(*state);
    const QString book = demoShiftsList.toString();

    server.addRoute(
        Method::Post, u"/kv/rest/shifts"_s,
        [directory, state, book](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            const QJsonObject shift = QJsonDocument::fromJson(request.body).object();
            const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
            // The date must be readable, but the start time only has to be text.
            if (!day.isValid() || !shift.value(u"startTime"_s).isString())
                return Response::error(400, u"BAD_REQUEST"_s, u"The body is not a shift"_s);
            // Whatever the callback returns becomes the result of change, so the callback builds
            // the response itself, for success and refusal alike.
            return state->change([&](DemoState::Lists &lists, auto &&nextId) {
                const QJsonObject kept = shiftWritesKept(shift, nextId(), demoSessionStore(request));
                // The new shift is tried out in a copy; the book gets it only after the overlap
                // check has passed.
                QJsonArray after = lists[book];
                after.append(kept);
                // Only the new shift's own day can gain an overlap, so it is the only one checked.
                if (shiftWritesOverlap(after, {shiftWritesDayOf(kept)}))
                    return shiftWritesOverlapRefusal();
                lists[book] = after;
                return Response::json(kept);
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Put, u"/kv/rest/shifts/{shiftId}"_s,
        [directory, state, book](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            const qint64 id = request.param(u"shiftId"_s).toLongLong();
            const QJsonObject shift = QJsonDocument::fromJson(request.body).object();
            const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
            if (!day.isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"The body is not a shift"_s);
            const qint64 store = demoSessionStore(request);
            return state->change([&](DemoState::Lists &lists, auto &&) {
                QJsonArray after = lists[book];
                // The lookup runs inside the change, so the position belongs to the same list that
                // is then edited.
                const qsizetype at = shiftWritesIndexOf(after, id);
                // A shift of another store is not the session's to change.
                if (at < 0 || after[at][u"clientId"_s].toInteger() != store)
                    return Response::error(404, u"NOT_FOUND"_s, u"No such shift"_s);
                // The id comes from the path, not the body. The body replaces the whole shift, so
                // a field it leaves out is gone afterwards.
                const QJsonObject kept = shiftWritesKept(shift, id, store);
                after[at] = kept;
                // If the edit moves the shift, only its new day needs checking: taking a shift
                // away cannot make the old day overlap.
                if (shiftWritesOverlap(after, {shiftWritesDayOf(kept)}))
                    return shiftWritesOverlapRefusal();
                lists[book] = after;
                return Response::json(kept);
            });
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, u"/kv/rest/shifts/{shiftId}"_s,
        [directory, state, book](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            const qint64 id = request.param(u"shiftId"_s).toLongLong();
            const qint64 store = demoSessionStore(request);
            return state->change([&](DemoState::Lists &lists, auto &&) {
                // Unlike the other writes this one edits the stored list directly, since nothing
                // can be refused once the shift is found and a removal cannot cause an overlap.
                QJsonArray &shifts = lists[book];
                const qsizetype at = shiftWritesIndexOf(shifts, id);
                if (at < 0 || shifts[at][u"clientId"_s].toInteger() != store)
                    return Response::error(404, u"NOT_FOUND"_s, u"No such shift"_s);
                shifts.removeAt(at);
                return Response::empty();
            });
        },
        Access::Protected);
    // One employee's day at once, on any day of the book: all of it is stored, or nothing.
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/v1/batch-update/{date}/{employeeId}"_s,
        [directory, state, book](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            // The path's date is checked for its form only; the owner and date inside each shift
            // decide where it is stored.
            if (!body.value(u"shifts"_s).isArray()
                || !QDate::fromString(request.param(u"date"_s), Qt::ISODate).isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"shifts are required"_s);
            const QJsonArray changes = body.value(u"shifts"_s).toArray();
            const qint64 store = demoSessionStore(request);
            return state->change([&](DemoState::Lists &lists, auto &&nextId) {
                // All changes are applied to this copy, so a return halfway through the loop
                // discards the earlier ones too.
                QJsonArray after = lists[book];
                std::set<ShiftWritesDay> touched;
                for (const QJsonValue &value : changes) {
                    const QJsonObject shift = value.toObject();
                    const qint64 id = shift.value(u"id"_s).toInteger();
                    // As used below, 1 adds a shift, 2 replaces one and 3 removes one. A shift
                    // with another marker is skipped.
                    const int marker = shift.value(u"operationId"_s).toInt();
                    qsizetype at = -1;
                    if (marker == 2 || marker == 3) {
                        // The position is searched afresh for each change, because an earlier
                        // removal in the same batch shifts the ones behind it.
                        at = shiftWritesIndexOf(after, id);
                        if (at < 0 || after[at][u"clientId"_s].toInteger() != store)
                            return Response::error(404, u"NOT_FOUND"_s, u"A changed shift does not exist"_s);
                        // The shift's day before the change is noted as well as the one after it,
                        // so both are checked when a shift moves.
                        touched.insert(shiftWritesDayOf(after[at].toObject()));
                    }
                    if (marker == 3)
                        after.removeAt(at);
                    if (marker == 1 || marker == 2) {
                        if (!QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate).isValid())
                            return Response::error(400, u"BAD_REQUEST"_s, u"A shift has no day"_s);
                        const QJsonObject kept = shiftWritesKept(shift, marker == 1 ? nextId() : id, store);
                        touched.insert(shiftWritesDayOf(kept));
                        if (marker == 1)
                            after.append(kept);
                        else
                            after[at] = kept;
                    }
                }
                // Checking once at the end lets two shifts trade places: 09:00 to 13:00 and 13:00
                // to 17:00 can be exchanged in one batch, though the state after the first change
                // alone would overlap.
                if (shiftWritesOverlap(after, touched))
                    return shiftWritesOverlapRefusal();
                lists[book] = after;
                return Response::empty();
            });
        },
        Access::Protected);

    // The week's costs: paid by the minute, a short shift owes the minimum-shift penalty, and the minutes of
    // an employee's day past eight hours are overtime on that day's last shift.
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/cost"_s,
        [](const Request &request) {
            const QJsonDocument document = QJsonDocument::fromJson(request.body);
            if (!document.isArray())
                return Response::error(400, u"BAD_BODY"_s, u"Expected an array of shifts"_s);
            QJsonArray out = document.array();
            // Keyed by owner and date. The last shift is the position of the one that comes latest
            // in the request, not the latest by the clock.
            std::map<std::pair<qint64, QString>, std::pair<qint64, qsizetype>> days; // minutes, last shift
            // This runs on across employees and house shifts in the order of the array, so the
            // order decides which shifts carry the dearer minutes.
            qint64 minutesSoFar = 0;
            for (qsizetype i = 0; i < out.size(); ++i) {
                QJsonObject shift = out[i].toObject();
                const qint64 minutes = shift.value(u"duration"_s).toInteger();
                const bool house = shift.value(u"house"_s).toBool();
                // The part of this shift that lies past the weekly limit. With 2300 minutes so far
                // and a shift of 480, the sum is 380 over 2400, so 380 minutes are overtime and
                // 100 regular.
                const qint64 overtime
                    = std::clamp(minutesSoFar + minutes - shiftWritesRegularWeekMinutes, qint64(0), minutes);
                minutesSoFar += minutes;
                // In cents: those 100 regular minutes cost 2500 and the 380 overtime minutes
                // 14250, together 16750. The multiplication comes before the halving, so at most
                // half a cent is lost per shift.
                shift.insert(u"totalCost"_s,
                    (minutes - overtime) * shiftWritesCentsPerMinute + overtime * shiftWritesCentsPerMinute * 3 / 2);
                // The penalty stays in its own field and is not part of totalCost. A shift of
                // exactly 180 minutes owes nothing, nor does a house shift.
                shift.insert(
                    u"minPay"_s, !house && minutes < shiftWritesMinimumMinutes ? shiftWritesMinimumPenaltyCents : 0);
                // Clears a value the client may have sent back from an earlier answer; the second
                // loop sets it only where it applies.
                shift.insert(u"ovtHours"_s, 0);
                out[i] = shift;
                // House shifts have been priced by now but belong to no employee's day, so they
                // are kept out of the daily overtime.
                if (house)
                    continue;
                auto &day = days[{shift.value(u"ownerId"_s).toInteger(), shift.value(u"startDate"_s).toString()}];
                day.first += minutes;
                day.second = i;
            }
            // A second pass is needed because a day's total is known only after all its shifts
            // have been added up.
            for (const auto &[key, day] : days) {
                if (day.first <= shiftWritesRegularDayMinutes)
                    continue;
                QJsonObject last = out[day.second].toObject();
                // Given in hours: a day of 510 minutes puts 0.5 on its last shift, and a day of
                // exactly 480 puts nothing.
                last.insert(u"ovtHours"_s, double(day.first - shiftWritesRegularDayMinutes) / 60.0);
                out[day.second] = last;
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/predictability-pay/costs"_s,
        [](const Request &request) {
            if (!QJsonDocument::fromJson(request.body).isArray())
                return Response::error(400, u"BAD_BODY"_s, u"Expected an array of shifts"_s);
            // A well-formed request gets an empty list, meaning no such costs for any of its
            // shifts.
            return Response::json(QJsonArray());
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/minor-rules-violations"_s,
        [](const Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                const QDate day = QDate::fromString(shift.value(u"startDate"_s).toString(), Qt::ISODate);
                // The age is taken on the shift's day, not today's, so a shift after an employee's
                // 18th birthday is not held to the minor rules.
                const auto age = shiftWritesAge(shift.value(u"ownerId"_s).toInteger(), day);
                QJsonArray broken;
                if (age && *age < 18) {
                    const ShiftWritesSpan span = shiftWritesSpanOf(shift);
                    // The two rules are tested independently, so one shift can break both. A start
                    // at 06:30 (390) is too early and 07:00 (420) is not; 240 minutes are allowed
                    // and 241 are too long.
                    if (span.start < qint64(7) * 60)
                        broken.append(u"nonSessionDailyEarliestStart"_s);
                    if (span.end - span.start > qint64(4) * 60)
                        broken.append(u"nonSessionDailyMaxHours"_s);
                }
                // Each shift gets an answer, with an empty list when no rule is broken or applied,
                // so the client can match the answers by shiftId.
                out.append(QJsonObject{{u"shiftId"_s, shift.value(u"id"_s)}, {u"violatedRules"_s, broken}});
            }
            return Response::json(out);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, u"/kv/rest/shifts/consent-required"_s,
        [](const Request &request) {
            QJsonArray out;
            for (const QJsonValue &value : QJsonDocument::fromJson(request.body).array()) {
                const QJsonObject shift = value.toObject();
                // Consent is asked for a shift with a change marker and an owner; unchanged shifts
                // and those of nobody need none.
                const bool marked
                    = shift.value(u"operationId"_s).toInt() != 0 && shift.value(u"ownerId"_s).toInteger() != 0;
                QJsonObject answer{{u"shiftId"_s, shift.value(u"id"_s)}, {u"consentRequired"_s, marked},
                    {u"regularScheduleVariance"_s, false}};
                // The pay entry is present only where consent is required, and its amount is the
                // same for each shift.
                if (marked)
                    answer.insert(u"addingHours"_s, QJsonObject{{u"addingHoursPay"_s, 12.5}});
                out.append(answer);
            }
            return Response::json(out);
        },
        Access::Protected);
    // Posting a week's schedules sends their shifts to the employees from then on.
    server.addRoute(
        Method::Post, u"/kv/rest/scheduling/post-schedules/{date}"_s,
        [directory, state](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            const QDate day = QDate::fromString(request.param(u"date"_s), Qt::ISODate);
            const QJsonDocument body = QJsonDocument::fromJson(request.body);
            if (!day.isValid() || !body.isArray())
                return Response::error(400, u"BAD_REQUEST"_s, u"A date (yyyy-MM-dd) and the schedules are required"_s);
            // A date in the middle of a week is taken back to the week's start, so the posting is
            // filed under one date whichever day was sent.
            const QString week = demoWeekStartOf(day).toString(Qt::ISODate);
            state->change([&](DemoState::Lists &lists, auto &&) {
                QJsonArray &posted = lists[demoPostedSchedulesList.toString()];
                // Each role becomes its own record, added without looking for an earlier one, so
                // posting the same week twice lists it twice.
                for (const QJsonValue &role : body.array())
                    posted.append(QJsonObject{{u"weekStart"_s, week}, {u"roleId"_s, role.toInteger()}});
                // The callback has to return something for change to pass on; nobody reads it
                // here.
                return 0;
            });
            return Response::empty(200);
        },
        Access::Protected);
    // Reposting checks the permission and the date and then reports success; it leaves the list of
    // posted schedules untouched.
    server.addRoute(
        Method::Post, u"/kv/rest/scheduling/repost-schedules/{date}"_s,
        [directory](const Request &request) {
            if (!shiftWritesMayEdit(*directory, request))
                return shiftWritesForbidden();
            if (!QDate::fromString(request.param(u"date"_s), Qt::ISODate).isValid())
                return Response::error(400, u"BAD_REQUEST"_s, u"The date must be yyyy-MM-dd"_s);
            return Response::empty(200);
        },
        Access::Protected);
}

} // namespace kv::testserver
