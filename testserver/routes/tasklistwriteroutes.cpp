/*
 * Takes the task-list writes a client sends, answers them as scripted, and keeps the accepted ones
 * for a test to read. Every route runs through one handler: it checks the body, looks for an
 * earlier taken write under the same idempotency key, draws the next scripted status, and only on
 * a 2xx records the write and remembers its answer. The recorder is a child object of the server,
 * found by name, and its mutex guards the lists that handlers and the test share.
 */
#include "testserver/routes/routes.h"

#include "testserver/routes/multipartform.h"
#include "testserver/routes/tasklistwrites.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

const auto taskListWritesName = u"kv-tasklist-writes"_s;

// JSON writes must send a JSON array with the JSON content type.
std::optional<Response> unlessJsonArrayWrite(const Request &request)
{
    // A prefix test, so a charset after the type still passes. The type is checked before the
    // body: a wrong type gets 415 even when the body is a fine array.
    if (!request.header("Content-Type").startsWith("application/json"))
        return Response::error(415, u"CONTENT_TYPE"_s, u"Expected JSON"_s);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON array"_s);
    return std::nullopt;
}

// A photo upload needs its "timestamp" field and a JPEG "file" part with a file name.
std::optional<Response> unlessPhotoUpload(const Request &request)
{
    const auto parts = multipartFormParts(request);
    if (!parts)
        return Response::error(400, u"BAD_BODY"_s, u"Expected a multipart form"_s);
    // Both flags only ever turn on, so the parts may come in either order and further parts do no
    // harm.
    bool timestamp = false;
    bool file = false;
    for (const FormPart &part : *parts) {
        timestamp = timestamp || (part.name == "timestamp" && !part.fileName);
        file = file || (part.name == "file" && part.fileName && part.contentType == "image/jpeg");
    }
    if (!timestamp || !file)
        return Response::error(400, u"BAD_BODY"_s, u"Expected a timestamp and a JPEG file"_s);
    return std::nullopt;
}

// Repeats are told apart per user and route: a key only names a write together with them.
QString takenWriteKey(const Request &request)
{
    const QByteArray key = request.header("Idempotency-Key");
    // No key gives an empty string, which both callers read as a write that cannot be matched to
    // another.
    if (key.isEmpty())
        return {};
    return request.user + u'\n' + QString::fromLatin1(request.method) + u' ' + request.path + u'\n'
        + QString::fromUtf8(key);
}

Handler taskListWriteHandler(TaskListWrites *writes, std::optional<Response> (*check)(const Request &))
{
    // The order matters: a repeat is answered before a status is drawn, so it uses up no scripted
    // answer. With a script of 503, the first send gets 503 and is neither recorded nor
    // remembered; the retry with the same key is then taken with 200.
    return [writes, check](const Request &request) {
        if (check) {
            if (auto refused = check(request))
                return *refused;
        }
        if (auto repeated = writes->repeatOf(request))
            return *repeated;
        const int status = writes->takeNextStatus();
        if (status < 200 || status > 299)
            return Response::error(status, u"SCRIPTED"_s, u"Scripted answer"_s);
        const Response answer = status == 204
            ? Response::empty()
            : Response::json(QJsonObject{{u"path"_s, request.path}, {u"accepted"_s, true}}, status);
        writes->record({request.method, request.path, request.body, request.user,
            request.header("OfflineData") == "true", request.header("Content-Type"), answer.body()});
        writes->rememberTaken(request, answer);
        return answer;
    };
}

} // namespace

TaskListWrites::TaskListWrites(TestServer &server) : QObject(&server)
{
    // of() finds the recorder by this name, so without it a second registration would create
    // another one.
    setObjectName(taskListWritesName);
}

TaskListWrites *TaskListWrites::of(TestServer &server)
{
    return server.findChild<TaskListWrites *>(taskListWritesName, Qt::FindDirectChildrenOnly);
}

QList<TaskListWrite> TaskListWrites::accepted() const
{
    const QMutexLocker lock(&m_mutex);
    return m_accepted;
}

void TaskListWrites::answerNext(const QList<int> &statuses)
{
    const QMutexLocker lock(&m_mutex);
    m_script.append(statuses);
}

int TaskListWrites::takeNextStatus(int unscripted)
{
    const QMutexLocker lock(&m_mutex);
    // Statuses are used up first in, first out; an empty script falls back to the caller's
    // default.
    return m_script.isEmpty() ? unscripted : m_script.takeFirst();
}

void TaskListWrites::record(TaskListWrite write)
{
    const QMutexLocker lock(&m_mutex);
    m_accepted.push_back(std::move(write));
}

std::optional<Response> TaskListWrites::repeatOf(const Request &request) const
{
    const QString key = takenWriteKey(request);
    if (key.isEmpty())
        return std::nullopt;
    const QMutexLocker lock(&m_mutex);
    const auto found = m_taken.constFind(key);
    if (found == m_taken.cend())
        return std::nullopt;
    return *found;
}

void TaskListWrites::rememberTaken(const Request &request, const Response &answer)
{
    const QString key = takenWriteKey(request);
    if (key.isEmpty())
        return;
    const QMutexLocker lock(&m_mutex);
    m_taken.insert(key, answer);
}

void registerTaskListWriteRoutes(TestServer &server)
{
    TaskListWrites *writes = TaskListWrites::of(server) ? TaskListWrites::of(server) : new TaskListWrites(server);
    using Access = TestServer::Access;
    const QString list = u"/kv/rest/qtl/tasklist/{id}"_s;
    server.addRoute(
        Method::Put, list + u"/task"_s, taskListWriteHandler(writes, unlessJsonArrayWrite), Access::Protected);
    server.addRoute(
        Method::Post, list + u"/comments"_s, taskListWriteHandler(writes, unlessJsonArrayWrite), Access::Protected);
    server.addRoute(Method::Post, list + u"/task/comments"_s, taskListWriteHandler(writes, unlessJsonArrayWrite),
        Access::Protected);
    server.addRoute(Method::Post, list + u"/task/{row}/attachment"_s, taskListWriteHandler(writes, unlessPhotoUpload),
        Access::Protected);
    // A deletion has no body to check, so the null check skips straight to the look-up of repeats.
    server.addRoute(Method::Delete, list + u"/task/{row}/attachment/{photo}"_s, taskListWriteHandler(writes, nullptr),
        Access::Protected);
}

} // namespace kv::testserver
