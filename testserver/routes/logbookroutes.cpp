#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/multipartform.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The older road of the log-book modules: the session headers, "Version" 1, and the call's content type
// ("text/xml" from the session unless the call sends JSON).
std::optional<Response> unlessLogBookSession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    if (auto refused = unlessHeader(request, "Version", "1"))
        return refused;
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

// The API road: JSON content and accept headers and the account's pod.
std::optional<Response> unlessLogBookApi(const AuthDirectory &dir, const Request &request)
{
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
    return QJsonDocument::fromJson(*fixture(u"logbook/todos.json"_s)).array();
}

std::optional<QJsonObject> logBookToDo(const QString &id)
{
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
    bool ok = false;
    text.toULongLong(&ok);
    return ok;
}

Response downloadAddress(const QString &key)
{
    return Response::json(QJsonObject{{u"value"_s, QString(u"https://files.kelvaro.example/"_s + key)}});
}

} // namespace

void registerLogBookRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString toDos = u"/kv/rest/qtl/new/todo"_s;
    const QString qtl = u"/kv/rest/qtl"_s;

    // ---- to-dos
    server.addRoute(
        Method::Get, toDos,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            QJsonArray list = logBookToDos();
            if (request.queryValue(u"creator") == u"true"_s) {
                QJsonArray created;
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
            if (auto refused = unlessLogBookSession(*dir, request, "application/json"))
                return *refused;
            if (!logBookToDo(request.param(u"id"_s)))
                return noSuchToDo();
            const auto body = logBookJsonObject(request);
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
            const auto body = logBookJsonObject(request);
            if (!body || !body->value(u"subject"_s).isString())
                return logBookBadBody();
            return Response::json(QJsonObject{{u"id"_s, 950}});
        },
        Access::Protected);
    for (const QString &path : QStringList{toDos + u"/{id}"_s, toDos + u"/{id}/comment"_s}) {
        server.addRoute(
            Method::Put, path,
            [dir](const Request &request) {
                if (auto refused = unlessLogBookSession(*dir, request, "application/json"))
                    return *refused;
                if (auto refused = unlessHeader(request, "Accept", "application/json"))
                    return *refused;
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
            return Response::json(QJsonArray{QString(u"https://files.kelvaro.example/"_s + *key)});
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, toDos + u"/{id}/attachment/{photo}"_s,
        [dir](const Request &request) {
            if (auto refused = unlessLogBookSession(*dir, request))
                return *refused;
            return logBookToDo(request.param(u"id"_s)) ? Response::empty(200) : noSuchToDo();
        },
        Access::Protected);
    server.addRoute(
        Method::Post, toDos + u"/{id}/attachment"_s,
        [dir](const Request &request) {
            if (auto refused = unlessHeader(request, "Version", "1"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (!logBookToDo(request.param(u"id"_s)))
                return noSuchToDo();
            const auto parts = multipartFormParts(request);
            if (!parts || parts->size() != 2 || parts->at(0).name != "timestamp" || parts->at(0).fileName
                || parts->at(1).name != "file" || !parts->at(1).fileName || parts->at(1).contentType != "image/jpeg")
                return Response::error(400, u"BAD_FORM"_s, u"Expected the timestamp and one JPEG file"_s);
            bool ok = false;
            parts->at(0).content.toULongLong(&ok);
            if (!ok)
                return Response::error(400, u"BAD_FORM"_s, u"The timestamp is not a number"_s);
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
            if (!isLogBookNumber(request.queryValue(u"duration").value_or(QString())))
                return Response::error(400, u"DURATION"_s, u"Expected a duration in days"_s);
            return Response::fixture(u"logbook/events.json"_s);
        },
        Access::Protected);
    const auto storedEvent = [dir](const Request &request) {
        if (auto refused = unlessLogBookApi(*dir, request))
            return *refused;
        auto body = logBookJsonObject(request);
        if (!body || !body->value(u"title"_s).isString())
            return logBookBadBody();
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
            if (request.queryValue(u"meta") != u"false"_s)
                return Response::error(400, u"META"_s, u"Expected meta=false"_s);
            return Response::fixture(u"tasklist/task-list-rows.json"_s);
        },
        Access::Protected);
    for (const QString &path :
        QStringList{qtl + u"/tasklist/{id}/comment"_s, qtl + u"/tasklist/{id}/task/{row}/comment"_s}) {
        server.addRoute(
            Method::Get, path,
            [dir](const Request &request) {
                if (auto refused = unlessLogBookSession(*dir, request))
                    return *refused;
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
            if (request.queryValue(u"supplement") != u"true"_s)
                return Response::error(400, u"SUPPLEMENT"_s, u"Expected supplement=true"_s);
            return Response::fixture(u"tasklist/follow-ups.json"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
