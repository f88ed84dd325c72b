/*
 * Serves the log-book, calendar, library and task-list calls in two ways. One set of routes checks
 * the request and answers from fixtures or fixed values, so a write there changes nothing that a
 * later read shows. The demo set builds its task lists and follow-ups in code and, on each read,
 * replays the accepted writes over that starting state, in order. No merged result is kept: the
 * record of writes is the only state that changes. The day's counts, the single lists and the
 * follow-ups are worked out from that same record, which keeps them in step with each other.
 */
#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/multipartform.h"
#include "testserver/routes/olderroad.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The older road of the log-book modules: the session headers, "Version" 1, and the call's content type
// ("text/xml" from the session unless the call sends JSON).
std::optional<Response> unlessLogBookSession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    // An empty result means the request may go on; a value is the refusal to send back. The checks
    // run in a fixed order, so a request with several wrong headers is refused for the version
    // first, then the content type, and the account's pod is looked at last.
    if (auto refused = unlessHeader(request, "Version", "1"))
        return refused;
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

// The API road: JSON content and accept headers and the account's pod.
std::optional<Response> unlessLogBookApi(const AuthDirectory &dir, const Request &request)
{
    // Same contract as unlessLogBookSession: an empty optional lets the request through. Here
    // Version may be absent, but if it is sent it has to be 1.
    if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
        return refused;
    if (auto refused = unlessHeader(request, "Accept", "application/json"))
        return refused;
    // The service adds no version of its own; the session's API headers may carry the kit's common one.
    if (request.hasHeader("Version") && request.header("Version") != "1")
        return Response::error(400, u"VERSION"_s, u"Unexpected version"_s);
    return unlessUsersPod(dir, request);
}

QJsonArray logBookToDos()
{
    // Read and parsed again at each call, so a caller may filter or change the array it gets
    // without touching what the next request sees.
    return QJsonDocument::fromJson(*fixture(u"logbook/todos.json"_s)).array();
}

std::optional<QJsonObject> logBookToDo(const QString &id)
{
    // Ids are compared as text, so the path must spell the number plainly: "7" finds to-do 7, "07"
    // finds nothing.
    for (const QJsonValue &toDo : logBookToDos())
        if (QString::number(toDo[u"id"_s].toInteger()) == id)
            return toDo.toObject();
    return std::nullopt;
}

Response noSuchToDo()
{
    return Response::error(404, u"NOT_FOUND"_s, u"No such to-do"_s);
}

std::optional<QJsonObject> logBookJsonObject(const Request &request)
{
    // A body that is empty, malformed or an array ends in nullopt, since none of these parses to
    // an object. An empty object is accepted; callers that need certain members test for them.
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

Response logBookBadBody()
{
    return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON object"_s);
}

bool isLogBookNumber(const QString &text)
{
    // The unsigned parse fails for an empty string, for a negative number and for one beyond 64
    // bits. Callers therefore pass an empty string for a missing parameter and need no separate
    // test.
    bool ok = false;
    text.toULongLong(&ok);
    return ok;
}

Response downloadAddress(const QString &key)
{
    // The explicit QString turns the string builder's concatenation into a real string before it
    // goes into the JSON value.
    return Response::json(QJsonObject{{u"value"_s, QString(u"https://files.kelvaro.example/"_s + key)}});
}

} // namespace

void registerLogBookRoutes(TestServer &server)
{
    // The handlers keep this raw pointer and use it at each request, so the directory has to live
    // as long as the routes do.
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString toDos = u"/kv/rest/qtl/new/todo"_s;
    const QString qtl = u"/kv/rest/qtl"_s;

    // ---- to-dos
    server.addRoute(
        Method::Get, toDos,
        [dir](const Request &request) {
            // The handlers start with this test and return at once when it holds a refusal, so the
            // session rules come before any answer about the data.
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            QJsonArray list = logBookToDos();
            // Only the exact text "true" filters the list. An absent parameter or another value
            // leaves the whole list in place.
            if (request.queryValue(u"creator") == u"true"_s) {
                QJsonArray created;
                // 17 stands for the signed-in user here: a to-do counts as created by the caller
                // when its creatorId is 17, whoever makes the request.
                for (const QJsonValue &toDo : list)
                    if (toDo[u"creatorId"_s].toInteger() == 17)
                        created.append(toDo);
                list = created;
            }
            return Response::json(list);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, toDos + u"/assignable"_s,
        [dir](const Request &request) {
            // value_or evaluates its argument first, so the list is built even when the request is
            // refused. That costs a little time but has no side effect, as the list is only read.
            return unlessLogBookSession(*dir, request).value_or(Response::json(logBookToDos()));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, toDos + u"/{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            const auto toDo = logBookToDo(request.param(u"id"_s));
            return toDo ? Response::json(*toDo) : noSuchToDo();
        },
        Access::Protected);
    // A to-do with a recurringId needs recurring=true, otherwise the answer is 409. The handler
    // tests contains() as well as isNull(), because value() gives Undefined for an absent key and
    // isNull() is false for that. Without contains() a to-do that has no recurringId at all would
    // be taken for part of a series.
    server.addRoute(
        Method::Delete, toDos + u"/{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            const auto toDo = logBookToDo(request.param(u"id"_s));
            if (!toDo)
                return noSuchToDo();
            // A single occurrence of a recurring to-do cannot be deleted on its own.
            if (request.queryValue(u"recurring") != u"true"_s && !toDo->value(u"recurringId"_s).isNull()
                && toDo->contains(u"recurringId"_s))
                return Response::error(409, u"RECURRING"_s, u"Delete the whole series"_s);
            return Response::empty(200);
        },
        Access::Protected);
    server.addRoute(
        Method::Put, toDos + u"/{id}/status"_s,
        [dir](const Request &request) {
            // The calls that send JSON override the default content type; with the default, this
            // check would demand "text/xml" and refuse them.
            if (auto refused = unlessLogBookSession(*dir, request, "application/json"))
                return *refused;
            if (!logBookToDo(request.param(u"id"_s)))
                return noSuchToDo();
            const auto body = logBookJsonObject(request);
            // The body must be exactly one member, a numeric status. {"status": 2} passes;
            // {"status": "2"} or an extra member gives 400.
            if (!body || body->size() != 1 || !body->value(u"status"_s).isDouble())
                return logBookBadBody();
            return Response::empty(200);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, toDos + u"/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request, "application/json"))
                return *refused;
            // Only a text subject is demanded. The new id is fixed at 950 and the to-do is not
            // stored, so a later read of 950 finds it only if the fixture holds it.
            const auto body = logBookJsonObject(request);
            if (!body || !body->value(u"subject"_s).isString())
                return logBookBadBody();
            return Response::json(QJsonObject{{u"id"_s, 950}});
        },
        Access::Protected);
    // The edit and the comment call take the same checks, so one handler is registered for both
    // paths.
    for (const QString &path : QStringList{toDos + u"/{id}"_s, toDos + u"/{id}/comment"_s}) {
        server.addRoute(
            Method::Put, path,
            [dir](const Request &request) {
                if (auto refused = unlessLogBookSession(*dir, request, "application/json"))
                    return *refused;
                if (auto refused = unlessHeader(request, "Accept", "application/json"))
                    return *refused;
                // The id is looked up before the body is parsed, so an unknown to-do gets 404 even
                // when its body is bad as well.
                if (!logBookToDo(request.param(u"id"_s)))
                    return noSuchToDo();
                return logBookJsonObject(request) ? Response::empty(200) : logBookBadBody();
            },
            Access::Protected);
    }
    server.addRoute(
        Method::Get, toDos + u"/{id}/attachment"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            const auto key = request.queryValue(u"key");
            if (!key || key->isEmpty())
                return Response::error(400, u"KEY"_s, u"Expected a key"_s);
            // The answer is an array with one address in it, unlike downloadAddress, which wraps
            // the address in an object.
            return Response::json(QJsonArray{QString(u"https://files.kelvaro.example/"_s + *key)});
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, toDos + u"/{id}/attachment/{photo}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            // Only the to-do is checked. The photo in the path is not looked up, so deleting any
            // photo of a known to-do succeeds.
            return logBookToDo(request.param(u"id"_s)) ? Response::empty(200) : noSuchToDo();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, toDos + u"/{id}/attachment"_s,
        [dir](const Request &request) {
            // The two checks are made one by one instead of through unlessLogBookSession, because
            // a multipart Content-Type carries a boundary that differs between requests and cannot
            // be compared with one fixed value.
            if (auto refused = unlessHeader(request, "Version", "1"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (!logBookToDo(request.param(u"id"_s)))
                return noSuchToDo();
            const auto parts = multipartFormParts(request);
            // The order of the parts is fixed: first a plain field "timestamp" without a file
            // name, then "file" with a file name and the type image/jpeg. The size is tested
            // first, which keeps the at(0) and at(1) that follow within range.
            if (!parts || parts->size() != 2 || parts->at(0).name != "timestamp" || parts->at(0).fileName
                || parts->at(1).name != "file" || !parts->at(1).fileName || parts->at(1).contentType != "image/jpeg")
                return Response::error(400, u"BAD_FORM"_s, u"Expected the timestamp and one JPEG file"_s);
            bool ok = false;
            parts->at(0).content.toULongLong(&ok);
            if (!ok)
                return Response::error(400, u"BAD_FORM"_s, u"The timestamp is not a number"_s);
            // FF D8 FF is how a JPEG file begins. The declared type was checked above; this checks
            // the content itself, so a PNG sent as image/jpeg gets 415.
            if (!parts->at(1).content.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
                return Response::error(415, u"NOT_JPEG"_s, u"The file is not a JPEG image"_s);
            return Response::json(QJsonObject{{u"id"_s, 77},
                {u"key"_s,
                    QString(u"todo/"_s + request.param(u"id"_s) + u"/"_s + QString::fromUtf8(*parts->at(1).fileName))},
                {u"fileType"_s, u"image/jpeg"_s}});
        },
        Access::Protected);

    // ---- events calendar, dashboard and library (the library list itself is the library area's route)
    server.addRoute(
        Method::Get, qtl + u"/dashboard"_s,
        [dir](const Request &request) {
            // As with the other value_or answers, the fixture is loaded before the refusal is
            // looked at.
            return unlessLogBookApi(*dir, request).value_or(Response::fixture(u"logbook/dashboard.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, qtl + u"/calendar/view/{year}/{month}"_s,
        [dir](const Request &request) {
            return unlessLogBookApi(*dir, request).value_or(Response::fixture(u"logbook/events.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, qtl + u"/calendar/view/{year}/{month}/{day}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookApi(*dir, request))
                return *refused;
            // A missing duration becomes an empty string, which is not a number, so the parameter
            // is required. Its value does not change the events sent back.
            if (!isLogBookNumber(request.queryValue(u"duration").value_or(QString())))
                return Response::error(400, u"DURATION"_s, u"Expected a duration in days"_s);
            return Response::fixture(u"logbook/events.json"_s);
        },
        Access::Protected);
    // Shared by the create and the edit route: the event comes back as it was sent, with its id
    // set. It needs a text title; other members pass through unread.
    const auto storedEvent = [dir](const Request &request) {
        if (auto refused = unlessLogBookApi(*dir, request))
            return *refused;
        auto body = logBookJsonObject(request);
        if (!body || !body->value(u"title"_s).isString())
            return logBookBadBody();
        // The create path has no {id}, so its parameter is empty and the event gets 63. On an edit
        // the path's id replaces any id in the body: a PUT to calendar/48 answers with id 48.
        if (!request.param(u"id"_s).isEmpty())
            body->insert(u"id"_s, request.param(u"id"_s).toLongLong());
        else
            body->insert(u"id"_s, 63);
        return Response::json(*body);
    };
    server.addRoute(Method::Post, qtl + u"/calendar"_s, storedEvent, Access::Protected);
    server.addRoute(Method::Put, qtl + u"/calendar/{id}"_s, storedEvent, Access::Protected);
    server.addRoute(
        Method::Delete, qtl + u"/calendar/{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookApi(*dir, request))
                return *refused;
            // Event 61 is the only one that can be deleted; any other id, 63 from a creation
            // included, gets 404.
            return request.param(u"id"_s) == u"61"_s ? Response::empty(200)
                                                     : Response::error(404, u"NOT_FOUND"_s, u"No such event"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, qtl + u"/library/category"_s,
        [dir](const Request &request) {
            return unlessLogBookApi(*dir, request).value_or(Response::fixture(u"logbook/library-categories.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, qtl + u"/library/{id}/view"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookApi(*dir, request))
                return *refused;
            return downloadAddress(request.queryValue(u"key").value_or(QString()));
        },
        Access::Protected);

    // ---- task lists and follow-ups
    for (const QString &path : QStringList{qtl + u"/tasklist/view"_s, qtl + u"/tasklist/view/"_s}) {
        server.addRoute(
            Method::Get, path,
            [dir](const Request &request) {
                if (auto refused = unlessLogBookSession(*dir, request))
                    return *refused;
                // The handler serves two paths that differ only in the final slash, and the slash
                // decides whether a date is needed. ".../view" asks for none, while ".../view/"
                // with no date or a date that is not a number gives 400.
                if (request.path.endsWith(u'/') && !isLogBookNumber(request.queryValue(u"date").value_or(QString())))
                    return Response::error(400, u"DATE"_s, u"Expected a date in milliseconds"_s);
                return Response::fixture(u"tasklist/day-lists.json"_s);
            },
            Access::Protected);
    }
    server.addRoute(
        Method::Get, qtl + u"/tasklist/{id}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            // An absent parameter does not equal "false" either, so a caller has to send
            // meta=false explicitly.
            if (request.queryValue(u"meta") != u"false"_s)
                return Response::error(400, u"META"_s, u"Expected meta=false"_s);
            return Response::fixture(u"tasklist/task-list-rows.json"_s);
        },
        Access::Protected);
    // The list's comments and a single row's comments get the same fixed answer; neither {id} nor
    // {row} is read.
    for (const QString &path :
        QStringList{qtl + u"/tasklist/{id}/comment"_s, qtl + u"/tasklist/{id}/task/{row}/comment"_s}) {
        server.addRoute(
            Method::Get, path,
            [dir](const Request &request) {
                if (auto refused = unlessLogBookSession(*dir, request))
                    return *refused;
                // The creation time is in milliseconds and too large for a 32-bit int, hence the
                // qint64.
                return Response::json(
                    QJsonArray{QJsonObject{{u"id"_s, 12}, {u"text"_s, u"Done early today"_s}, {u"ownerId"_s, 18},
                        {u"ownerName"_s, u"Anna Berg"_s}, {u"createDate"_s, QJsonValue(qint64(1720000000000))}}});
            },
            Access::Protected);
    }
    for (const QString &path :
        QStringList{qtl + u"/tasklist/{id}/attachment"_s, qtl + u"/tasklist/followup/{id}/attachment"_s}) {
        server.addRoute(
            Method::Get, path,
            [dir](const Request &request) {
                if (auto refused = unlessLogBookSession(*dir, request))
                    return *refused;
                return downloadAddress(request.queryValue(u"key").value_or(QString()));
            },
            Access::Protected);
    }
    server.addRoute(
        Method::Get, qtl + u"/tasklist/{id}/supplement"_s,
        [dir](const Request &request) {
            return unlessLogBookApi(*dir, request).value_or(Response::fixture(u"tasklist/supplement.json"_s));
        },
        Access::Protected);
    server.addRoute(
        Method::Get, qtl + u"/tasklist/followup/view"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            // Like meta above, the parameter must be present and spelled exactly "true".
            if (request.queryValue(u"supplement") != u"true"_s)
                return Response::error(400, u"SUPPLEMENT"_s, u"Expected supplement=true"_s);
            return Response::fixture(u"tasklist/follow-ups.json"_s);
        },
        Access::Protected);
}

namespace {

// ---- the demo store's task lists, for today in the store's zone

qint64 demoTaskListMoment(int hour, int minute, int days = 0)
{
    // The time is built from a calendar date and a wall-clock time in the zone, not by adding
    // 24-hour steps, so an offset across a clock change keeps the hour. demoTaskListMoment(16, 0,
    // -1) is 16:00 yesterday in the store, given in milliseconds since the epoch.
    const QTimeZone zone("America/New_York");
    const QDate today = serverToday(zone);
    return QDateTime(today.addDays(days), QTime(hour, minute), zone).toMSecsSinceEpoch();
}

QJsonObject demoTaskListEntry(
    qint64 id, const QString &name, const QString &type, int fromHour, int toHour, int complete, int incomplete)
{
    // The window runs from the full hour to minute 59 of the last hour: 6 and 23 give 06:00 to
    // 23:59 today. A "Week" entry ends six days later, so with today it spans seven days. Any
    // other type ends today.
    return QJsonObject{{u"id"_s, id}, {u"name"_s, name}, {u"scheduleType"_s, type}, {u"complete"_s, complete},
        {u"incomplete"_s, incomplete}, {u"optional"_s, 0}, {u"attachmentCount"_s, 0}, {u"commentCount"_s, 0},
        {u"followupCount"_s, 0}, {u"dayFromTime"_s, demoTaskListMoment(fromHour, 0)},
        {u"dayToTime"_s, demoTaskListMoment(toHour, 59, type == u"Week"_s ? 6 : 0)},
        {u"scheduleDate"_s, demoTaskListMoment(0, 0)}, {u"employeeCount"_s, 3}};
}

/** Whether a control's value holder (numberValue, textValue, booleanValue, …) holds a value. */
bool demoHoldsValue(const QJsonObject &object)
{
    // Searches at any depth. A key that ends in "Value" is a holder and is looked into; another
    // object is descended into; plain members such as min, max and columnNumber are passed over.
    // The match is case-sensitive, so the wrapper "value" is descended into and not taken for a
    // holder itself.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject inner = it.value().toObject();
        if (it.key().endsWith(u"Value"_s)) {
            for (auto field = inner.begin(); field != inner.end(); ++field) {
                // The id is a number in each holder that has one. Without this skip, an unanswered
                // control would look filled in.
                if (field.key() == u"id"_s)
                    continue;
                const QJsonValue held = field.value();
                // A number counts even when it is 0, and a text when it is not empty. A check box
                // counts only when true, because false and null both give false from toBool().
                if ((held.isDouble()) || (held.isString() && !held.toString().isEmpty()) || held.toBool())
                    return true;
            }
        } else if (demoHoldsValue(inner)) {
            return true;
        }
    }
    return false;
}

/**
 * A list's complete and not completed rows as its rows hold them now, counted as the app counts them: a
 * row is complete when each of its required controls holds a value or its not-applicable box is ticked,
 * and counts for neither when none of its controls is required.
 */
std::pair<int, int> demoTaskListCounts(const QJsonObject &list)
{
    int complete = 0;
    int incomplete = 0;
    for (const QJsonValue &row : list.value(u"rows"_s).toArray()) {
        // Headers, subheaders and instructions have no "taskRow", so they come out empty here and
        // are not counted.
        const QJsonObject own = row[u"taskRow"_s].toObject();
        if (own.isEmpty())
            continue;
        int required = 0;
        int held = 0;
        bool notApplicable = false;
        for (const QJsonValue &control : own.value(u"controls"_s).toArray()) {
            const QJsonObject holder = control.toObject();
            // A control is an object with a single member whose key names its kind, such as
            // {"number": {...}}. Anything of another shape is passed over.
            if (holder.size() != 1)
                continue;
            const QJsonObject inner = holder.begin().value().toObject();
            // The not-applicable box is not a required control. It is noted on its own and can
            // complete the row below, so it must not reach the required count.
            if (holder.begin().key() == u"na"_s) {
                notApplicable = notApplicable || demoHoldsValue(inner);
                continue;
            }
            // A control that does not say it is required is optional.
            if (inner.value(u"optional"_s).toBool(true))
                continue;
            ++required;
            held += demoHoldsValue(inner) ? 1 : 0;
        }
        // With nothing required, held == required would be 0 == 0 and the row would count as
        // complete, so it leaves here first.
        if (required == 0)
            continue;
        // The row "Floors swept" requires one check box. Unticked it has 0 of 1 and is incomplete;
        // ticking the box gives 1 of 1, and ticking only its not-applicable box completes it too.
        // The opening checks as built count 1 complete, the oil changes, and 4 incomplete.
        if (held == required || notApplicable)
            ++complete;
        else
            ++incomplete;
    }
    return {complete, incomplete};
}

QJsonObject demoTaskRow(qint64 id, qint64 taskId, const QString &label, QJsonArray controls)
{
    // The label goes in front as column 1, so callers number their own controls from 2.
    // demoFollowUpTaskName relies on finding it at index 0. The label has no "optional" member and
    // so never counts as required. The array is taken by value, so the caller's copy is untouched.
    controls.prepend(QJsonObject{{u"label"_s, QJsonObject{{u"columnNumber"_s, 1}, {u"text"_s, label}}}});
    return QJsonObject{{u"taskRow"_s,
        QJsonObject{{u"id"_s, id}, {u"taskId"_s, taskId}, {u"completionDate"_s, QJsonValue()},
            {u"completedOffline"_s, false}, {u"controls"_s, controls}}}};
}

QJsonObject demoNumberControl(qint64 valueId, int column, double min, double max, QJsonValue number)
{
    // The control is required, since "optional" is false. A null number means not yet answered.
    // The valueId is what a later write names to replace this holder, so it must not be used for
    // another numberValue of the same list.
    return QJsonObject{{u"number"_s,
        QJsonObject{{u"columnNumber"_s, column}, {u"optional"_s, false}, {u"min"_s, min}, {u"max"_s, max},
            {u"triggerFollowUp"_s, true},
            {u"value"_s, QJsonObject{{u"numberValue"_s, QJsonObject{{u"id"_s, valueId}, {u"number"_s, number}}}}}}}};
}

// Opening checks: numbers with ranges that call for follow-ups, a probe temperature, a total computed
// from two numbers, a check box with its not-applicable box, a choice and a pH value.
QJsonObject demoOpeningChecks()
{
    // Row ids run from 1 to 13 in list order, and each task has a separate taskId, which is what
    // writes and follow-ups refer to. The equation B3+B5 reads column 2 of rows 3 and 5, the oil
    // changes and the sanitizer strength, so inserting a row above them means changing the
    // equation too. The value ids (6031, 6041 and so on) have to stay distinct, as
    // applyDemoTaskValue finds a control's value by them.
    QJsonArray rows{
        QJsonObject{{u"header"_s,
            QJsonObject{{u"id"_s, 1}, {u"heading"_s, u"Opening"_s},
                {u"labels"_s,
                    QJsonArray{QJsonObject{{u"label"_s, QJsonObject{{u"columnNumber"_s, 1}, {u"text"_s, u"Task"_s}}}},
                        QJsonObject{{u"label"_s, QJsonObject{{u"columnNumber"_s, 2}, {u"text"_s, u"Reading"_s}}}}}}}}},
        QJsonObject{{u"instruction"_s,
            QJsonObject{
                {u"id"_s, 2}, {u"text"_s, u"Probe the centre of the product and wait for the reading to settle."_s}}}},
        demoTaskRow(3, 30, u"Fryer oil changes"_s, {demoNumberControl(6031, 2, 1, 3, 2)}),
        demoTaskRow(4, 40, u"Walk-in cooler"_s,
            {QJsonObject{{u"temperature"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, false}, {u"scale"_s, u"F"_s}, {u"min"_s, 33},
                    {u"max"_s, 41}, {u"qualityMin"_s, 35}, {u"qualityMax"_s, 38}, {u"triggerFollowUp"_s, true},
                    {u"temperature"_s,
                        QJsonObject{
                            {u"temperatureValue"_s, QJsonObject{{u"id"_s, 6041}, {u"number"_s, QJsonValue()}}}}}}}}}),
        demoTaskRow(5, 50, u"Sanitizer strength (ppm)"_s, {demoNumberControl(6051, 2, 200, 400, QJsonValue())}),
        demoTaskRow(6, 60, u"Oil changes and sanitizer, total"_s,
            {QJsonObject{{u"calculated"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"equation"_s, u"B3+B5"_s}, {u"precision"_s, 0},
                    {u"value"_s, QJsonObject{{u"numberValue"_s, QJsonObject{{u"id"_s, 6061}}}}}}}}}),
        demoTaskRow(7, 70, u"Floors swept"_s,
            {QJsonObject{{u"checkbox"_s,
                 QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, false},
                     {u"value"_s,
                         QJsonObject{{u"booleanValue"_s, QJsonObject{{u"id"_s, 6071}, {u"value"_s, false}}}}}}}},
                QJsonObject{{u"na"_s,
                    QJsonObject{{u"columnNumber"_s, 3}, {u"text"_s, u"Closed area"_s},
                        {u"value"_s,
                            QJsonObject{{u"booleanValue"_s, QJsonObject{{u"id"_s, 6072}, {u"value"_s, false}}}}}}}}}),
        demoTaskRow(8, 80, u"Fryer condition"_s,
            {QJsonObject{{u"singleSelect"_s,
                 QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, false},
                     {u"options"_s, QJsonArray{u"Clean"_s, u"Dirty"_s}}, {u"validOptions"_s, QJsonArray{u"Clean"_s}},
                     {u"triggerFollowUp"_s, true},
                     {u"value"_s,
                         QJsonObject{{u"textValue"_s, QJsonObject{{u"id"_s, 6081}, {u"text"_s, QJsonValue()}}}}}}}},
                QJsonObject{{u"text"_s,
                    QJsonObject{{u"columnNumber"_s, 3},
                        {u"value"_s,
                            QJsonObject{
                                {u"textValue"_s, QJsonObject{{u"id"_s, 6082}, {u"text"_s, QJsonValue()}}}}}}}}}),
        demoTaskRow(9, 90, u"Delivery received"_s,
            {QJsonObject{{u"date"_s,
                 QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true},
                     {u"value"_s, QJsonObject{{u"dateValue"_s, QJsonObject{{u"id"_s, 6091}}}}}}}},
                QJsonObject{{u"time"_s,
                    QJsonObject{{u"columnNumber"_s, 3}, {u"optional"_s, true},
                        {u"value"_s, QJsonObject{{u"timeValue"_s, QJsonObject{{u"id"_s, 6092}}}}}}}}}),
        demoTaskRow(10, 100, u"Shift lead sign-off"_s,
            {QJsonObject{{u"signature"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true}, {u"value"_s, false},
                    {u"text"_s,
                        QJsonObject{{u"textValue"_s, QJsonObject{{u"id"_s, 6101}, {u"text"_s, QJsonValue()}}}}}}}}}),
        demoTaskRow(11, 115, u"Sanitizer pH"_s,
            {QJsonObject{{u"ph"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true}, {u"min"_s, 6}, {u"max"_s, 8},
                    {u"triggerFollowUp"_s, true},
                    {u"ph"_s,
                        QJsonObject{{u"phValue"_s, QJsonObject{{u"id"_s, 6111}, {u"number"_s, QJsonValue()}}}}}}}}}),
        // The cleaning chart to follow, and a supplier's archive the app does not open.
        demoTaskRow(12, 120, u"Cleaning chart"_s,
            {QJsonObject{{u"attachment"_s,
                 QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true},
                     {u"key"_s, u"tasklist/601/cleaning-chart"_s}, {u"mediaType"_s, u"image/png"_s},
                     {u"fileName"_s, u"cleaning-chart.png"_s}}}},
                QJsonObject{{u"attachment"_s,
                    QJsonObject{{u"columnNumber"_s, 3}, {u"optional"_s, true},
                        {u"key"_s, u"tasklist/601/supplier-terms"_s}, {u"mediaType"_s, u"application/zip"_s},
                        {u"fileName"_s, u"supplier-terms.zip"_s}}}}}),
        demoTaskRow(13, 130, u"Shift lead on duty"_s,
            {QJsonObject{{u"employee"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true},
                    {u"value"_s,
                        QJsonObject{{u"textValue"_s, QJsonObject{{u"id"_s, 6131}, {u"text"_s, QJsonValue()}}}}}}}}}),
    };
    // The id ties the list to the rest of the demo: the routes, the comments, the attachment keys
    // and two of the starting follow-ups name 601. columnWidths holds one entry fewer than
    // columnCount, as it does in the other lists that give widths.
    return QJsonObject{{u"id"_s, 601}, {u"name"_s, u"Opening checks"_s}, {u"columnCount"_s, 3},
        {u"columnWidths"_s, QJsonArray{40, 30}}, {u"rows"_s, rows}, {u"taskMeta"_s, QJsonArray()}};
}

QJsonObject demoCoolerTemperatures()
{
    QJsonArray rows{QJsonObject{
        {u"header"_s, QJsonObject{{u"id"_s, 1}, {u"heading"_s, u"Coolers"_s}, {u"labels"_s, QJsonArray()}}}}};
    // Cooler 1 becomes row 2 with taskId 101 and value id 6201, cooler 2 becomes row 3 with 102
    // and 6202. The header already has row id 1. Follow-up 9102 points at taskId 101, so the
    // numbering has to hold.
    for (int cooler = 1; cooler <= 2; ++cooler) {
        rows.append(demoTaskRow(1 + cooler, 100 + cooler, u"Cooler %1"_s.arg(cooler),
            {QJsonObject{{u"temperature"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, false}, {u"scale"_s, u"F"_s}, {u"min"_s, 33},
                    {u"max"_s, 41}, {u"triggerFollowUp"_s, true},
                    {u"temperature"_s,
                        QJsonObject{{u"temperatureValue"_s,
                            QJsonObject{{u"id"_s, 6200 + cooler}, {u"number"_s, QJsonValue()}}}}}}}}}));
    }
    return QJsonObject{{u"id"_s, 602}, {u"name"_s, u"Cooler temperatures"_s}, {u"columnCount"_s, 2},
        {u"columnWidths"_s, QJsonArray{50}}, {u"rows"_s, rows}, {u"taskMeta"_s, QJsonArray()}};
}

// Line checks: a long list of six columns (a task, a probe temperature, a count, a check box, a choice and
// a note) in sections of twenty rows, for the tablet's grid.
QJsonObject demoLineChecks()
{
    // One counter numbers section heads and items alike. The first head is row 1 and its items are
    // 2 to 21, the second head is 22 and its items 23 to 42. Six stations give 120 task rows
    // besides the heads.
    QJsonArray rows;
    qint64 id = 1;
    QStringList stations{u"Grill"_s, u"Fryer"_s, u"Prep table"_s, u"Salad bar"_s, u"Dessert case"_s, u"Drive-thru"_s};
    // The large store checks fifteen stations: 300 rows.
    if (demoStoreSize() == DemoStoreSize::large)
        for (int more = 7; more <= 15; ++more)
            stations.append(u"Station %1"_s.arg(more));
    for (qsizetype section = 0; section < stations.size(); ++section) {
        QJsonArray labels;
        const QStringList names{u"Item"_s, u"Temperature"_s, u"Count"_s, u"Done"_s, u"Condition"_s, u"Note"_s};
        for (int c = 0; c < names.size(); ++c)
            labels.append(QJsonObject{{u"label"_s, QJsonObject{{u"columnNumber"_s, c + 1}, {u"text"_s, names.at(c)}}}});
        // Even sections start with a "header" and odd ones with a "subheader", so both kinds turn
        // up in the list. Each repeats the six column labels.
        rows.append(QJsonObject{{section % 2 == 0 ? u"header"_s : u"subheader"_s,
            QJsonObject{{u"id"_s, id++}, {u"heading"_s, stations.at(section)}, {u"labels"_s, labels}}}});
        for (int item = 1; item <= 20; ++item) {
            const qint64 rowId = id++;
            // The row's five value ids follow from its row id. Row 2 gets base 64020 and uses
            // 64021 to 64025; row 3 starts from 64030. A step of ten for five values keeps
            // neighbouring rows from sharing an id.
            const qint64 valueId = 64000 + rowId * 10;
            // Only the temperature and the count are required here. Both start as null, so a row
            // counts as incomplete until both hold a value; the check box, the choice and the note
            // do not affect the count.
            rows.append(demoTaskRow(rowId, 4000 + rowId, u"%1 item %2"_s.arg(stations.at(section)).arg(item),
                {QJsonObject{{u"temperature"_s,
                     QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, false}, {u"scale"_s, u"F"_s}, {u"min"_s, 33},
                         {u"max"_s, 41}, {u"triggerFollowUp"_s, true},
                         {u"temperature"_s,
                             QJsonObject{{u"temperatureValue"_s,
                                 QJsonObject{{u"id"_s, valueId + 1}, {u"number"_s, QJsonValue()}}}}}}}},
                    demoNumberControl(valueId + 2, 3, 0, 50, QJsonValue()),
                    QJsonObject{{u"checkbox"_s,
                        QJsonObject{{u"columnNumber"_s, 4}, {u"optional"_s, true},
                            {u"value"_s,
                                QJsonObject{
                                    {u"booleanValue"_s, QJsonObject{{u"id"_s, valueId + 3}, {u"value"_s, false}}}}}}}},
                    QJsonObject{{u"singleSelect"_s,
                        QJsonObject{{u"columnNumber"_s, 5}, {u"optional"_s, true},
                            {u"options"_s, QJsonArray{u"Clean"_s, u"Dirty"_s}},
                            {u"validOptions"_s, QJsonArray{u"Clean"_s}},
                            {u"value"_s,
                                QJsonObject{{u"textValue"_s,
                                    QJsonObject{{u"id"_s, valueId + 4}, {u"text"_s, QJsonValue()}}}}}}}},
                    QJsonObject{{u"text"_s,
                        QJsonObject{{u"columnNumber"_s, 6},
                            {u"value"_s,
                                QJsonObject{{u"textValue"_s,
                                    QJsonObject{{u"id"_s, valueId + 5}, {u"text"_s, QJsonValue()}}}}}}}}}));
        }
    }
    return QJsonObject{{u"id"_s, 604}, {u"name"_s, u"Line checks"_s}, {u"columnCount"_s, 6},
        {u"columnWidths"_s, QJsonArray{24, 18, 14, 9, 18}}, {u"rows"_s, rows}, {u"taskMeta"_s, QJsonArray()}};
}

QJsonObject demoDeepClean()
{
    // Only the filter row is required, so the list counts one incomplete row at first. Its taskId
    // 110 is the one follow-up 9104 names. The lead's value is the user id 502 held as text, the
    // same id demoFollowUp assigns its follow-ups to.
    QJsonArray rows{
        demoTaskRow(1, 110, u"Hood filters soaked"_s,
            {QJsonObject{{u"checkbox"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, false},
                    {u"value"_s,
                        QJsonObject{{u"booleanValue"_s, QJsonObject{{u"id"_s, 6301}, {u"value"_s, false}}}}}}}}}),
        // The demo employee leads this week's clean.
        demoTaskRow(2, 111, u"Deep clean lead"_s,
            {QJsonObject{{u"employee"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true}, {u"firstName"_s, u"Eric"_s},
                    {u"lastName"_s, u"Chen"_s},
                    {u"value"_s,
                        QJsonObject{{u"textValue"_s, QJsonObject{{u"id"_s, 6302}, {u"text"_s, u"502"_s}}}}}}}}})};
    return QJsonObject{
        {u"id"_s, 603}, {u"name"_s, u"Weekly deep clean"_s}, {u"rows"_s, rows}, {u"taskMeta"_s, QJsonArray()}};
}

// Supplier visits: notes and the delivery time, none of them required.
QJsonObject demoSupplierVisits()
{
    // As neither row is required, the list counts 0 complete and 0 incomplete whatever is written
    // to it. The window's min and max are timeValue holders too, but carry no id, so a write for
    // 6502 replaces the value and leaves the limits as they are.
    QJsonArray rows{
        demoTaskRow(1, 150, u"Supplier visit notes"_s,
            {QJsonObject{{u"text"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true},
                    {u"value"_s,
                        QJsonObject{{u"textValue"_s, QJsonObject{{u"id"_s, 6501}, {u"text"_s, QJsonValue()}}}}}}}}}),
        // Deliveries are taken from six to ten; the last one came at six sharp.
        demoTaskRow(2, 151, u"Delivery window"_s,
            {QJsonObject{{u"time"_s,
                QJsonObject{{u"columnNumber"_s, 2}, {u"optional"_s, true},
                    {u"min"_s, QJsonObject{{u"timeValue"_s, QJsonObject{{u"hour"_s, 6}, {u"minute"_s, 0}}}}},
                    {u"max"_s, QJsonObject{{u"timeValue"_s, QJsonObject{{u"hour"_s, 10}, {u"minute"_s, 0}}}}},
                    {u"value"_s,
                        QJsonObject{
                            {u"timeValue"_s, QJsonObject{{u"id"_s, 6502}, {u"hour"_s, 6}, {u"minute"_s, 0}}}}}}}}})};
    return QJsonObject{{u"id"_s, 605}, {u"name"_s, u"Supplier visits"_s}, {u"columnCount"_s, 2},
        {u"columnWidths"_s, QJsonArray{50}}, {u"rows"_s, rows}, {u"taskMeta"_s, QJsonArray()}};
}

// Puts a value object the write carried in place of the control's value of the same id.
void applyDemoTaskValue(QJsonObject &object, const QString &valueType, const QJsonObject &value)
{
    // Qt's JSON types are values: toObject() and toArray() give copies. Each level therefore
    // changes its copy and puts it back into its parent, and without that step the change would be
    // lost. The holder is found by its type key and its id together.
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A row's controls are a list of objects.
        if (it.value().isArray()) {
            QJsonArray items = it.value().toArray();
            for (auto item = items.begin(); item != items.end(); ++item) {
                if (!item->isObject())
                    continue;
                // The element is copied out, changed and assigned back to its place; the whole
                // array then goes back into the object after the loop.
                QJsonObject inner = item->toObject();
                applyDemoTaskValue(inner, valueType, value);
                *item = inner;
            }
            it.value() = items;
            continue;
        }
        if (!it.value().isObject())
            continue;
        QJsonObject inner = it.value().toObject();
        if (it.key() == valueType && inner.value(u"id"_s) == value.value(u"id"_s)) {
            // The new holder replaces the old one whole instead of being merged, so a member the
            // write leaves out is gone afterwards. changeDate is dropped because it belongs to the
            // write and not to the value as the list shows it.
            QJsonObject kept = value;
            kept.remove(u"changeDate"_s);
            it.value() = kept;
            // Ends the search at this level only. The callers above go on through their other
            // members, so a second holder with the same type and id would be replaced as well.
            return;
        }
        applyDemoTaskValue(inner, valueType, value);
        it.value() = inner;
    }
}

// The demo keeps what its task-list write routes took for the server's run: control values and completion
// dates of the list's rows, and the follow-ups raised from them.
QJsonObject withDemoTaskWrites(QJsonObject list, const QList<TaskListWrite> &writes)
{
    // The list arrives by value, so the changes are made to a copy. Writes are applied in the
    // order they were accepted, which lets a later value for the same control win. Writes that
    // belong to other lists are passed over by their path.
    const QString listPath = u"/kv/rest/qtl/tasklist/"_s + QString::number(list.value(u"id"_s).toInteger());
    QJsonArray rows = list.value(u"rows"_s).toArray();
    QJsonArray metas = list.value(u"taskMeta"_s).toArray();
    // Stand-by numbering for creations whose answer held no id. It moves on with each creation of
    // this list, used or not, so the second creation would get 9002 even if the first was answered
    // with an id.
    qint64 followUpId = 9000;
    for (const TaskListWrite &write : writes) {
        if (write.method == "POST" && write.path.startsWith(listPath + u"/task/"_s)
            && write.path.endsWith(u"/followup/v2"_s)) {
            // Counted from the end, the path ".../tasklist/601/task/40/followup/v2" has v2 at -1,
            // followup at -2 and the task at -3, which gives 40.
            const qint64 taskId = write.path.section(u'/', -3, -3).toLongLong();
            // The id the creation was answered with; an answer that named none still marks the row.
            const qint64 answered = QJsonDocument::fromJson(write.answer).object().value(u"id"_s).toInteger();
            ++followUpId;
            // The new entry is tied to the task by its taskId, not by the row id. It starts as
            // NotComplete and is not updated when the follow-up itself changes later.
            metas.append(QJsonObject{{u"id"_s, taskId}, {u"followupId"_s, answered != 0 ? answered : followUpId},
                {u"followupStatus"_s, u"NotComplete"_s}});
            continue;
        }
        // The path is compared whole, so a write for another list does not match, nor does a
        // longer path below this one.
        if (write.method != "PUT" || write.path != listPath + u"/task"_s)
            continue;
        // One write may carry several tasks. Each is matched against the taskId of the rows, and
        // rows without a "taskRow" are skipped as empty.
        for (const QJsonValue &task : QJsonDocument::fromJson(write.body).array()) {
            for (qsizetype i = 0; i < rows.size(); ++i) {
                QJsonObject row = rows.at(i).toObject();
                QJsonObject own = row.value(u"taskRow"_s).toObject();
                if (own.isEmpty() || own.value(u"taskId"_s).toInteger() != task[u"id"_s].toInteger())
                    continue;
                // The write's date is taken as it is: null clears the date, and if the write has
                // no such member the value is Undefined, which makes insert() remove the key.
                own.insert(u"completionDate"_s, task[u"completionDate"_s]);
                for (const QJsonValue &holder : task[u"controlValues"_s].toArray()) {
                    const QJsonObject value = holder.toObject();
                    // A holder is an object with one member: its key is the value type and its
                    // content the new value, as in {"numberValue": {"id": 6051, "number": 300}}.
                    if (value.size() == 1)
                        applyDemoTaskValue(own, value.begin().key(), value.begin().value().toObject());
                }
                // own and row are copies, so both steps are needed to get the change back into the
                // array.
                row.insert(u"taskRow"_s, own);
                rows.replace(i, row);
            }
        }
    }
    // Until this point the list still holds its old rows and metas; the changed arrays take their
    // place in one go.
    list.insert(u"rows"_s, rows);
    list.insert(u"taskMeta"_s, metas);
    return list;
}

// ---- the demo store's follow-ups, with what their write routes took

QJsonObject demoFollowUp(qint64 id, qint64 taskListId, qint64 taskId, const QString &listName, const QString &task,
    const QString &subject, const QString &status, qint64 due, qint64 createdBy)
{
    // The starting follow-ups share their assignee, 502, and a userDate of 06:00 yesterday.
    // taskRowId holds the task's taskId and not the id of its row. Comments and attachments start
    // as empty arrays, to which demoFollowUps adds.
    return QJsonObject{{u"id"_s, id}, {u"taskListId"_s, taskListId}, {u"taskRowId"_s, taskId},
        {u"templateName"_s, listName}, {u"label"_s, task}, {u"subject"_s, subject}, {u"status"_s, status},
        {u"dueDate"_s, due}, {u"userDate"_s, demoTaskListMoment(6, 0, -1)}, {u"createdBy"_s, createdBy},
        {u"assignedTo"_s, qint64(502)}, {u"comments"_s, QJsonArray()}, {u"attachments"_s, QJsonArray()}};
}

// A session's user is "<username>@<client>".
qint64 demoFollowUpUserId(const QString &user)
{
    // Cuts at the last @, so a username that contains one stays whole. Without an @, lastIndexOf
    // gives -1 and left(-1) returns the entire string. A name that is not among the demo accounts
    // gives 0.
    const QString username = user.left(user.lastIndexOf(u'@'));
    for (const QJsonValue &account : fixtureArray(u"demo/accounts.json"_s))
        if (account[u"username"_s].toString() == username)
            return account[u"userId"_s].toInteger();
    return 0;
}

QString demoFollowUpTaskName(qint64 taskListId, qint64 taskId)
{
    // The list is built afresh just to read a label, which the writes never change, so no writes
    // are applied. 603 is reached through the last branch. For 601 and task 40 the result is
    // "Walk-in cooler".
    const QJsonObject list = taskListId == 601 ? demoOpeningChecks()
        : taskListId == 602                    ? demoCoolerTemperatures()
        : taskListId == 604                    ? demoLineChecks()
        : taskListId == 605                    ? demoSupplierVisits()
                                               : demoDeepClean();
    for (const QJsonValue &row : list.value(u"rows"_s).toArray()) {
        const QJsonObject own = row[u"taskRow"_s].toObject();
        // Index 0 is the label that demoTaskRow puts in front of a row's controls.
        if (own.value(u"taskId"_s).toInteger() == taskId)
            return own.value(u"controls"_s).toArray().at(0)[u"label"_s][u"text"_s].toString();
    }
    return {};
}

// The opening checks' supplement comments: the morning's note, the fryer row's, then every comment the list's
// write route took.
QJsonArray demoTaskListComments(qint64 taskListId, const QList<TaskListWrite> &writes)
{
    QJsonArray comments;
    // Only the opening checks have comments; a request for another list's comments gets an empty
    // array.
    if (taskListId != 601)
        return comments;
    comments.append(QJsonObject{{u"id"_s, 7401}, {u"text"_s, u"Walk-in door sticks, push firmly."_s},
        {u"ownerId"_s, 17}, {u"ownerName"_s, u"Maria Alvarez"_s}, {u"createDate"_s, demoTaskListMoment(6, 10)}});
    // The fryer's note from the night before is its row's: the list itself comes without its rows' comments.
    comments.append(QJsonObject{{u"id"_s, 7301}, {u"taskId"_s, 30}, {u"text"_s, u"Oil topped up at close."_s},
        {u"ownerName"_s, u"Maria Alvarez"_s}, {u"nickName"_s, u"Mia"_s},
        {u"createDate"_s, demoTaskListMoment(21, 30, -1)}});
    // This path ends in "/comments", which withDemoTaskWrites does not match, so a comment shows
    // up here and leaves the rows alone.
    const QString path = u"/kv/rest/qtl/tasklist/601/comments"_s;
    for (const TaskListWrite &write : writes) {
        if (write.method != "POST" || write.path != path)
            continue;
        // The body is an array, so one write may add several comments. They are appended just as
        // they were sent, after the two fixed ones.
        for (const QJsonValue &comment : QJsonDocument::fromJson(write.body).array())
            comments.append(comment);
    }
    return comments;
}

// The cleaning chart the opening checks come with: a small PNG of four coloured bands.
QByteArray demoCleaningChart()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAHgAAABQCAIAAABd+SbeAAAAoklEQVR42u3QMQ0AIRAAMEwggYSJ4T0hAz/"
                                  "IYMIT27u43NCkClrG+ghQFIgWjWjRoi2I"
                                  "Fo1o0aItiBaNaNGiES0a0Umj6zwEEC1aNKJFi1YgWjSiRYu2IFo0okWLtiBaNKKzRr/"
                                  "dCCBatGhEixatQLRoRIsWbUG0aESLFm1BtGhEZ42+vRNAtGjR"
                                  "iBYtWoFo0YgWLdqCaNGIFi3agmjRiE7qBy1TaNMU9OKVAAAAAElFTkSuQmCC");
}

// The one photo the demo store keeps of a follow-up of its own: a 1×1 PNG.
QByteArray demoFollowUpPhoto()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
}

// The follow-ups the demo employee finds: one overdue, one due today, one later this week and one next
// week; then every creation, edit, status change, comment and deletion the routes took, in order. The
// overdue one holds two photos: one the server serves at `photoBase`, one under an address the app must
// not read.
QJsonArray demoFollowUps(const QList<TaskListWrite> &writes, const QString &photoBase)
{
    // The due times are relative to today: yesterday 16:00, today 15:00, in two days and in nine
    // days at 10:00. The list and task ids must match those of the lists above, since the names
    // are written out here and not looked up.
    QList<QJsonObject> held{demoFollowUp(9101, 601, 40, u"Opening checks"_s, u"Walk-in cooler"_s,
                                u"Cooler door seal torn"_s, u"NotComplete"_s, demoTaskListMoment(16, 0, -1), 17),
        demoFollowUp(9102, 602, 101, u"Cooler temperatures"_s, u"Cooler 1"_s, u"Recheck cooler 1 after defrost"_s,
            u"InProgress"_s, demoTaskListMoment(15, 0), 502),
        demoFollowUp(9103, 601, 70, u"Opening checks"_s, u"Floors swept"_s, u"Replace the mop heads"_s,
            u"NotComplete"_s, demoTaskListMoment(10, 0, 2), 502),
        demoFollowUp(9104, 603, 110, u"Weekly deep clean"_s, u"Hood filters soaked"_s, u"Order new hood filters"_s,
            u"NotComplete"_s, demoTaskListMoment(10, 0, 9), 17)};
    QJsonArray sealPhotos;
    // The address has the form of the follow-up photo route, which serves exactly photo 8101 of
    // follow-up 9101. Changing an id here means changing it in that route.
    sealPhotos.append(QJsonObject{{u"id"_s, 8101}, {u"url"_s, QString(photoBase + u"/9101/attachment/8101"_s)}});
    sealPhotos.append(QJsonObject{{u"id"_s, 8102}, {u"url"_s, u"file:///etc/hosts"_s}});
    held.first().insert(u"attachments"_s, sealPhotos);
    // The pointer leads into held and holds only until an element is added or removed, so it is
    // looked up again for each write and not kept. nullptr means there is no such follow-up, or no
    // longer one.
    const auto find = [&held](qint64 id) -> QJsonObject * {
        for (QJsonObject &followUp : held)
            if (followUp.value(u"id"_s).toInteger() == id)
                return &followUp;
        return nullptr;
    };
    const QString followUpPath = u"/kv/rest/qtl/tasklist/followup/"_s;
    for (const TaskListWrite &write : writes) {
        // Creations are sorted out first, as their path starts with the list and not with
        // followUpPath; the test further down would drop them.
        if (write.method == "POST" && write.path.endsWith(u"/followup/v2"_s)) {
            // The recorded body is still raw multipart data. The parser needs the boundary from
            // the Content-Type header, so a small request is rebuilt from the two recorded fields.
            Request request;
            request.headers = {{QByteArrayLiteral("Content-Type"), write.contentType}};
            request.body = write.body;
            const auto parts = multipartFormParts(request);
            // The id comes from the answer the creation got, because later edits, comments and
            // deletions name the follow-up by it. Without an id nothing could refer to it, so the
            // write is skipped.
            const qint64 id = QJsonDocument::fromJson(write.answer).object().value(u"id"_s).toInteger();
            if (!parts || parts->isEmpty() || id == 0)
                continue;
            QJsonObject form = QJsonDocument::fromJson(parts->first().content).object();
            // The path starts with a slash, so field 0 is empty. In
            // "/kv/rest/qtl/tasklist/601/task/40/followup/v2" field 5 is 601 and field 7 is 40.
            const qint64 taskListId = write.path.section(u'/', 5, 5).toLongLong();
            const qint64 taskId = write.path.section(u'/', 7, 7).toLongLong();
            // These inserts come after the form is parsed, so they replace members of the same
            // name that the client sent. The list and task follow from the path and the creator
            // from the session's user.
            form.insert(u"id"_s, id);
            form.insert(u"taskListId"_s, taskListId);
            form.insert(u"taskRowId"_s, taskId);
            form.insert(u"createdBy"_s, demoFollowUpUserId(write.user));
            form.insert(u"label"_s, demoFollowUpTaskName(taskListId, taskId));
            form.insert(u"templateName"_s,
                taskListId == 601       ? u"Opening checks"_s
                    : taskListId == 602 ? u"Cooler temperatures"_s
                                        : u"Weekly deep clean"_s);
            QJsonArray photos;
            // Part 0 is the form, and the parts after it are taken in pairs, of which the second
            // counts as a photo. Five parts give indexes 2 and 4, so the photos get the ids 8002
            // and 8004; a form on its own gives none.
            for (qsizetype at = 2; at < parts->size(); at += 2)
                photos.append(QJsonObject{{u"id"_s, 8000 + at}});
            form.insert(u"attachments"_s, photos);
            held.append(form);
            continue;
        }
        if (!write.path.startsWith(followUpPath))
            continue;
        // What follows the common path is split: "9101/comment" gives "9101" and "comment", and a
        // plain "9101" gives one element. value() returns an empty string for a missing one, so
        // the short form can be tested without a range check.
        const QStringList tail = write.path.mid(followUpPath.size()).split(u'/');
        QJsonObject *followUp = find(tail.value(0).toLongLong());
        // A write to a follow-up that was deleted earlier in the record ends here without effect.
        if (!followUp)
            continue;
        const QJsonObject body = QJsonDocument::fromJson(write.body).object();
        // Only a path that ends with the id deletes the follow-up. A longer one, such as that of a
        // single photo, must not remove the whole entry.
        if (write.method == "DELETE" && tail.size() == 1) {
            // The lambda holds the id and not the pointer, because removeIf moves elements while
            // it runs. followUp is stale afterwards; the remaining branches are alternatives, so
            // it is not used again for this write.
            held.removeIf(
                [id = tail.value(0).toLongLong()](const QJsonObject &f) { return f.value(u"id"_s).toInteger() == id; });
        } else if (write.method == "PUT") {
            // An edit is merged member by member: what the body names is replaced, the rest stays.
            // A status change runs through the same loop, as its body holds the status.
            for (auto it = body.begin(); it != body.end(); ++it)
                followUp->insert(it.key(), it.value());
            // Whoever completes the follow-up is recorded only when the path has one part after
            // the id. A plain edit with a status of Complete sets the status but no completeBy.
            if (tail.size() == 2 && body.value(u"status"_s) == u"Complete"_s)
                followUp->insert(u"completeBy"_s, demoFollowUpUserId(write.user));
        } else if (write.method == "POST" && tail.value(1) == u"comment"_s) {
            // The array is a copy, so it has to be put back after the append. A follow-up created
            // without comments starts from an empty array here.
            QJsonArray comments = followUp->value(u"comments"_s).toArray();
            comments.append(body);
            followUp->insert(u"comments"_s, comments);
        } else if (write.method == "POST" && tail.value(1) == u"attachment"_s) {
            QJsonArray photos = followUp->value(u"attachments"_s).toArray();
            // The id counts from the photos already held. Follow-up 9101 starts with two, so its
            // first upload gets 8502 and the next 8503.
            photos.append(QJsonObject{{u"id"_s, 8500 + photos.size()}});
            followUp->insert(u"attachments"_s, photos);
        }
    }
    QJsonArray list;
    for (const QJsonObject &followUp : held)
        list.append(followUp);
    return list;
}

// The day's lists with the counts their rows hold now, and the follow-ups still open.
QJsonObject demoTaskListDay(const QList<TaskListWrite> &writes)
{
    // The counts are taken after the writes have been applied, so an answer accepted a moment ago
    // already shows in the next day view. The list's own id and name are reused, which keeps the
    // summary in line with the list it opens.
    const auto entry = [&writes](const QJsonObject &list, const QString &type, int fromHour, int toHour) {
        const auto [complete, incomplete] = demoTaskListCounts(withDemoTaskWrites(list, writes));
        return demoTaskListEntry(list.value(u"id"_s).toInteger(), list.value(u"name"_s).toString(), type, fromHour,
            toHour, complete, incomplete);
    };
    // Only the statuses are read from these follow-ups, so the base address for the photos can
    // stay empty.
    const QJsonArray followUps = demoFollowUps(writes, QString());
    // Everything that is not Complete counts as open, InProgress included. Before any write that
    // makes four. The result is cast to qint64 below so that it fits one of QJsonValue's integer
    // constructors without ambiguity.
    const auto open = std::ranges::count_if(
        followUps, [](const QJsonValue &followUp) { return followUp[u"status"_s].toString() != u"Complete"_s; });
    return QJsonObject{{u"date"_s, demoTaskListMoment(0, 0)}, {u"followupCount"_s, qint64(open)},
        {u"list"_s,
            QJsonArray{entry(demoOpeningChecks(), u"Day"_s, 6, 23), entry(demoCoolerTemperatures(), u"Day"_s, 8, 23),
                entry(demoLineChecks(), u"Day"_s, 10, 23), entry(demoDeepClean(), u"Week"_s, 0, 23),
                entry(demoSupplierVisits(), u"Week"_s, 0, 23)}}};
}

} // namespace

void registerDemoTaskLists(TestServer &server)
{
    // The writes of the lists and their follow-ups, which the lists below then show.
    registerFollowUpWriteRoutes(server);
    // The handlers capture plain pointers to the server and the directory, so both have to outlive
    // the routes. They also use what TaskListWrites::of returns directly at each request, which
    // means the record of writes must exist by then.
    TestServer *srv = &server;
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString qtl = u"/kv/rest/qtl"_s;
    for (const QString &path : QStringList{qtl + u"/tasklist/view"_s, qtl + u"/tasklist/view/"_s}) {
        server.addRoute(
            Method::Get, path,
            [dir, srv](const Request &request) {
                if (auto refused = unlessLogBookSession(*dir, request))
                    return *refused;
                // The same rule as in the fixture version of this route: the trailing slash makes
                // a date necessary. The date is only checked, and the answer is today's lists
                // whatever it says.
                if (request.path.endsWith(u'/') && !isLogBookNumber(request.queryValue(u"date").value_or(QString())))
                    return Response::error(400, u"DATE"_s, u"Expected a date in milliseconds"_s);
                return Response::json(demoTaskListDay(TaskListWrites::of(*srv)->accepted()));
            },
            Access::Protected);
    }
    server.addRoute(
        Method::Get, qtl + u"/tasklist/{id}"_s,
        [dir, srv](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            if (request.queryValue(u"meta") != u"false"_s)
                return Response::error(400, u"META"_s, u"Expected meta=false"_s);
            const QString id = request.param(u"id"_s);
            // The writes are read at each request and laid over a newly built list. An accepted
            // write therefore shows at once, and two requests never work on the same list object.
            const QList<TaskListWrite> writes = TaskListWrites::of(*srv)->accepted();
            if (id == u"601"_s)
                return Response::json(withDemoTaskWrites(demoOpeningChecks(), writes));
            if (id == u"602"_s)
                return Response::json(withDemoTaskWrites(demoCoolerTemperatures(), writes));
            if (id == u"603"_s)
                return Response::json(withDemoTaskWrites(demoDeepClean(), writes));
            if (id == u"604"_s)
                return Response::json(withDemoTaskWrites(demoLineChecks(), writes));
            if (id == u"605"_s)
                return Response::json(withDemoTaskWrites(demoSupplierVisits(), writes));
            return Response::error(404, u"NOT_FOUND"_s, u"No such task list"_s);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, qtl + u"/tasklist/{id}/supplement"_s,
        [dir, srv](const Request &request) {
            // An id that is not a number becomes 0, for which there are no comments. Apart from
            // the comments the supplement is empty for each list.
            const qint64 id = request.param(u"id"_s).toLongLong();
            // The whole answer, comments included, is built before the refusal is looked at,
            // because value_or takes a finished argument. Building it only reads the record, so a
            // refused request changes nothing.
            return unlessLogBookApi(*dir, request)
                .value_or(
                    Response::json(QJsonObject{{u"attachmentControls"_s, QJsonArray()}, {u"followUps"_s, QJsonArray()},
                        {u"comments"_s, demoTaskListComments(id, TaskListWrites::of(*srv)->accepted())},
                        {u"attachments"_s, QJsonArray()}}));
        },
        Access::Protected);
    // A list's attachment: its address by its key, and the file there (the address carries its own key).
    server.addRoute(
        Method::Get, qtl + u"/tasklist/{id}/attachment"_s,
        [dir, srv, qtl](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            // A missing key becomes an empty string, which fails the prefix test below and gets
            // the same 404 as a foreign key.
            const QString key = request.queryValue(u"key"_s).value_or(QString());
            if (request.param(u"id"_s) != u"601"_s || !key.startsWith(u"tasklist/601/"_s))
                return Response::error(404, u"NOT_FOUND"_s, u"No such attachment"_s);
            // Only the last part of the key goes into the address: "tasklist/601/cleaning-chart"
            // leads to the file route with the name cleaning-chart. The sig value has to be the
            // one that route compares with.
            return Response::json(QJsonObject{{u"value"_s,
                srv->url(qtl + u"/tasklist/601/file/"_s + key.section(u'/', -1) + u"?sig=demo"_s).toString()}});
        },
        Access::Protected);
    server.addRoute(
        Method::Get, qtl + u"/tasklist/{id}/file/{name}"_s,
        [](const Request &request) {
            // The route is open, so it cannot rely on session headers; list, name and sig must all
            // match instead. The chart is the one file held here, so the address given for the
            // other attachment ends in 404.
            if (request.param(u"id"_s) != u"601"_s || request.param(u"name"_s) != u"cleaning-chart"_s
                || request.queryValue(u"sig"_s) != u"demo"_s)
                return Response::error(404, u"NOT_FOUND"_s, u"No such file"_s);
            return Response(200, demoCleaningChart(), QByteArrayLiteral("image/png"));
        },
        Access::Open);
    server.addRoute(
        Method::Get, qtl + u"/tasklist/followup/view"_s,
        [dir, srv, qtl](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            // url() gives the photo base as an address on this server, so what the follow-ups
            // carry can be loaded as it stands.
            return Response::json(demoFollowUps(
                TaskListWrites::of(*srv)->accepted(), srv->url(qtl + u"/tasklist/followup"_s).toString()));
        },
        Access::Protected);
    // Photos load by their address alone, as the screens' image loader asks for them.
    server.addRoute(
        Method::Get, qtl + u"/tasklist/followup/{id}/attachment/{photo}"_s,
        [](const Request &request) {
            // Matches the one address demoFollowUps puts on photo 8101. Photos added by writes get
            // an id but no address, so no route is needed for them.
            if (request.param(u"id"_s) != u"9101"_s || request.param(u"photo"_s) != u"8101"_s)
                return Response::error(404, u"NOT_FOUND"_s, u"No such photo"_s);
            return Response(200, demoFollowUpPhoto(), QByteArrayLiteral("image/png"));
        },
        Access::Open);
}

QJsonArray demoTodaysTaskLists(TestServer &server)
{
    // Callers may ask before any record of writes exists; null then means no writes and gives the
    // starting state. Only the lists are returned, without the date and the follow-up count around
    // them.
    const TaskListWrites *writes = TaskListWrites::of(server);
    return demoTaskListDay(writes ? writes->accepted() : QList<TaskListWrite>{}).value(u"list"_s).toArray();
}

QJsonArray demoTaskListFollowUps(TestServer &server)
{
    // Takes null as no writes, like demoTodaysTaskLists. The photo base is the one the follow-up
    // route uses, so both give the same addresses.
    const TaskListWrites *writes = TaskListWrites::of(server);
    return demoFollowUps(writes ? writes->accepted() : QList<TaskListWrite>{},
        server.url(u"/kv/rest/qtl/tasklist/followup"_s).toString());
}

} // namespace kv::testserver
