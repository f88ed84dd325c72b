#include "testserver/routes/routes.h"

#include "testserver/routes/multipartform.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

std::optional<QJsonObject> followUpJsonObject(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// JSON writes send one JSON object with the JSON content type.
std::optional<Response> unlessFollowUpJson(const Request &request)
{
    if (!request.header("Content-Type").startsWith("application/json"))
        return Response::error(415, u"CONTENT_TYPE"_s, u"Expected JSON"_s);
    if (!followUpJsonObject(request.body))
        return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON object"_s);
    return std::nullopt;
}

// A photo part pair: a plain "timestamp" field then a JPEG "file" with a file name.
bool followUpPhotoPartsAt(const QList<FormPart> &parts, qsizetype at)
{
    return at + 1 < parts.size() && parts[at].name == "timestamp" && !parts[at].fileName && parts[at + 1].name == "file"
        && parts[at + 1].fileName && parts[at + 1].contentType == "image/jpeg";
}

// The creation: a "followup" part holding the form (a JSON object with a status), then photo part pairs.
std::optional<Response> unlessFollowUpCreation(const Request &request)
{
    const auto parts = multipartFormParts(request);
    if (!parts || parts->isEmpty() || parts->first().name != "followup" || parts->first().fileName)
        return Response::error(400, u"BAD_BODY"_s, u"Expected the follow-up form first"_s);
    const auto form = followUpJsonObject(parts->first().content);
    if (!form || !form->value(u"status"_s).isString())
        return Response::error(400, u"BAD_BODY"_s, u"The form needs a status"_s);
    for (qsizetype at = 1; at < parts->size(); at += 2) {
        if (!followUpPhotoPartsAt(*parts, at))
            return Response::error(400, u"BAD_BODY"_s, u"Expected a timestamp and a JPEG file"_s);
    }
    return std::nullopt;
}

std::optional<Response> unlessFollowUpPhoto(const Request &request)
{
    const auto parts = multipartFormParts(request);
    if (!parts || parts->size() != 2 || !followUpPhotoPartsAt(*parts, 0))
        return Response::error(400, u"BAD_BODY"_s, u"Expected a timestamp and a JPEG file"_s);
    return std::nullopt;
}

using FollowUpCheck = std::optional<Response> (*)(const Request &);
using FollowUpAnswer = std::function<Response(const Request &, int status)>;

// Checks the body, takes the scripted status (`unscripted` without a script) and records what was
// accepted with the answer; `answer` writes a 2xx body.
Handler followUpWriteHandler(TaskListWrites *writes, FollowUpCheck check, FollowUpAnswer answer, int unscripted = 200)
{
    return [writes, check, answer = std::move(answer), unscripted](const Request &request) {
        if (check) {
            if (auto refused = check(request))
                return *refused;
        }
        if (auto repeated = writes->repeatOf(request))
            return *repeated;
        const int status = writes->takeNextStatus(unscripted);
        const bool offline = request.header("OfflineData") == "true";
        if (status == 409) {
            // The task row has a follow-up already: the server's, with its comments and photos.
            return Response::json(
                QJsonObject{{u"followUps"_s,
                    QJsonObject{{u"id"_s, 777}, {u"status"_s, u"InProgress"_s}, {u"subject"_s, u"Already raised"_s},
                        {u"comments"_s,
                            QJsonArray{QJsonObject{{u"id"_s, 5}, {u"text"_s, u"On it"_s}, {u"createDate"_s, 1000}}}},
                        {u"attachments"_s, QJsonArray{}}}}},
                409);
        }
        if (status < 200 || status > 299)
            return Response::error(status, u"SCRIPTED"_s, u"Scripted answer"_s);
        Response taken = status == 204 ? Response::empty()
            : answer                   ? answer(request, status)
                                       : Response::json(QJsonObject{{u"accepted"_s, true}}, status);
        writes->record({request.method, request.path, request.body, request.user, offline,
            request.header("Content-Type"), taken.body()});
        writes->rememberTaken(request, taken);
        return taken;
    };
}

} // namespace

void registerFollowUpWriteRoutes(TestServer &server)
{
    registerTaskListWriteRoutes(server);
    TaskListWrites *writes = TaskListWrites::of(server);
    using Access = TestServer::Access;
    auto nextId = std::make_shared<std::atomic<int>>(501);
    server.addRoute(Method::Post, u"/kv/rest/qtl/tasklist/{id}/task/{row}/followup/v2"_s,
        followUpWriteHandler(
            writes, unlessFollowUpCreation,
            [nextId](const Request &, int status) {
                // A 200 answers without an id: the follow-up was taken but the answer names none.
                if (status == 200)
                    return Response::rawJson("\"created\"", status);
                return Response::json(QJsonObject{{u"id"_s, nextId->fetch_add(1)}}, status);
            },
            // Unscripted, a creation is answered as the server does: created, with the new id.
            201),
        Access::Protected);
    const QString followUp = u"/kv/rest/qtl/tasklist/followup/{id}"_s;
    // The edit answers with the follow-up as the server now holds it.
    server.addRoute(Method::Put, followUp,
        followUpWriteHandler(writes, unlessFollowUpJson,
            [](const Request &request, int status) {
                QJsonObject saved = followUpJsonObject(request.body).value_or(QJsonObject{});
                saved.insert(u"id"_s, request.param(u"id"_s).toLongLong());
                return Response::json(saved, status);
            }),
        Access::Protected);
    server.addRoute(
        Method::Put, followUp + u"/status"_s, followUpWriteHandler(writes, unlessFollowUpJson, {}), Access::Protected);
    server.addRoute(Method::Delete, followUp, followUpWriteHandler(writes, nullptr, {}), Access::Protected);
    server.addRoute(Method::Post, followUp + u"/comment"_s, followUpWriteHandler(writes, unlessFollowUpJson, {}),
        Access::Protected);
    server.addRoute(Method::Post, followUp + u"/attachment"_s, followUpWriteHandler(writes, unlessFollowUpPhoto, {}),
        Access::Protected);
    server.addRoute(Method::Delete, followUp + u"/attachment/{photo}"_s, followUpWriteHandler(writes, nullptr, {}),
        Access::Protected);
}

} // namespace kv::testserver
