#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostorelogs.h"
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

// The entry the server keeps locked: older than a day and read by the manager, so it answers 409.
constexpr qint64 lockedStoreLogEntry = 313;

QJsonArray storeLogEntries()
{
    return QJsonDocument::fromJson(*fixture(u"storelog/daily-log-entries.json"_s)).array();
}

std::optional<QJsonObject> storeLogEntry(const QString &id)
{
    for (const QJsonValue &entry : storeLogEntries())
        if (QString::number(entry[u"id"_s].toInteger()) == id)
            return entry.toObject();
    return std::nullopt;
}

bool isStoreLogNumber(const std::optional<QString> &text)
{
    bool ok = false;
    if (text)
        text->toDouble(&ok);
    return ok;
}

// Token (route access), pod and, where the call sets one, "Version" 2.
std::optional<Response> unlessStoreLogRequest(const AuthDirectory &dir, const Request &request, bool versioned)
{
    if (auto refused = unlessUsersPod(dir, request))
        return refused;
    if (versioned)
        if (auto refused = unlessHeader(request, "Version", "2"))
            return refused;
    return std::nullopt;
}

// The entry of the path: 404 when unknown, 409 when it can no longer be changed.
std::optional<Response> unlessChangeableEntry(const Request &request)
{
    const QString id = request.param(u"id"_s);
    if (!storeLogEntry(id))
        return Response::error(404, u"NOT_FOUND"_s, u"No such entry"_s);
    if (id == QString::number(lockedStoreLogEntry))
        return Response::error(409, u"NOT_EDITABLE"_s, u"The entry can no longer be changed"_s);
    return std::nullopt;
}

std::optional<QJsonObject> storeLogJsonBody(const Request &request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

Response storeLogBadBody()
{
    return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON object"_s);
}

// A multipart upload of JPEG "file" parts: the stored attachments, one per part.
Response storedAttachments(const Request &request, const QString &entryId, const QString &replyId)
{
    const auto parts = multipartFormParts(request);
    if (!parts || parts->isEmpty())
        return Response::error(400, u"BAD_FORM"_s, u"Expected a multipart form"_s);
    QJsonArray stored;
    qint64 next = 900;
    for (const FormPart &part : *parts) {
        if (part.name != "file" || !part.fileName || part.contentType != "image/jpeg")
            return Response::error(400, u"BAD_PART"_s, u"Expected JPEG file parts named file"_s);
        if (!part.content.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
            return Response::error(415, u"NOT_JPEG"_s, u"A part is not a JPEG image"_s);
        QJsonObject attachment{{u"attachmentId"_s, ++next}, {u"entryId"_s, entryId.toLongLong()},
            {u"name"_s, QString::fromUtf8(*part.fileName)}, {u"fileType"_s, u"image/jpeg"_s},
            {u"attachmentKey"_s, u"storelog/%1/%2"_s.arg(entryId, QString::fromUtf8(*part.fileName))},
            {u"size"_s, part.content.size()}};
        if (!replyId.isEmpty())
            attachment.insert(u"replyId"_s, replyId.toLongLong());
        stored.append(attachment);
    }
    return Response::json(stored);
}

} // namespace

void registerStoreLogRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    TestServer *srv = &server;
    using Access = TestServer::Access;

    for (const QString &journal : QStringList{u"dailylog"_s, u"staffjournal"_s}) {
        const QString base = u"/kv/rest/qtl/storelog/"_s + journal;
        const QString setupFixture
            = journal == u"dailylog"_s ? u"storelog/daily-log-setup.json"_s : u"storelog/staff-journal-setup.json"_s;

        server.addRoute(
            Method::Get, base,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::range, request))
                    return *demo;
                if (!isStoreLogNumber(request.queryValue(u"start")) || !isStoreLogNumber(request.queryValue(u"end")))
                    return Response::error(400, u"RANGE"_s, u"Expected start and end in milliseconds"_s);
                return Response::json(storeLogEntries());
            },
            Access::Protected);

        server.addRoute(
            Method::Post, base + u"/"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::create, request))
                    return *demo;
                auto body = storeLogJsonBody(request);
                if (!body || !isStoreLogNumber(request.queryValue(u"start")))
                    return storeLogBadBody();
                body->insert(u"id"_s, 304);
                return Response::json(*body);
            },
            Access::Protected);

        server.addRoute(
            Method::Get, base + u"/{id}"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::entry, request))
                    return *demo;
                const auto entry = storeLogEntry(request.param(u"id"_s));
                return entry ? Response::json(*entry) : Response::error(404, u"NOT_FOUND"_s, u"No such entry"_s);
            },
            Access::Protected);

        server.addRoute(
            Method::Put, base + u"/{id}"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::update, request))
                    return *demo;
                if (auto refused = unlessChangeableEntry(request))
                    return *refused;
                auto body = storeLogJsonBody(request);
                if (!body)
                    return storeLogBadBody();
                QJsonObject saved = *storeLogEntry(request.param(u"id"_s));
                for (auto it = body->begin(); it != body->end(); ++it)
                    saved.insert(it.key(), it.value());
                return Response::json(saved);
            },
            Access::Protected);

        server.addRoute(
            Method::Delete, base + u"/{id}"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::remove, request))
                    return *demo;
                if (!request.body.isEmpty())
                    return Response::error(400, u"BODY"_s, u"A delete carries no body"_s);
                return unlessChangeableEntry(request).value_or(Response::empty(200));
            },
            Access::Protected);

        server.addRoute(
            Method::Post, base + u"/search"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::search, request))
                    return *demo;
                const auto body = storeLogJsonBody(request);
                if (!body)
                    return storeLogBadBody();
                const QString text = body->value(u"searchText"_s).toString();
                QJsonArray found;
                for (const QJsonValue &entry : storeLogEntries())
                    if (entry[u"message"_s].toString().contains(text, Qt::CaseInsensitive))
                        found.append(entry);
                return Response::json(found);
            },
            Access::Protected);

        server.addRoute(
            Method::Get, base + u"/setup"_s,
            [dir, setupFixture](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                return Response::fixture(setupFixture);
            },
            Access::Protected);

        server.addRoute(
            Method::Post, base + u"/{id}/reply"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::reply, request))
                    return *demo;
                if (!storeLogEntry(request.param(u"id"_s)))
                    return Response::error(404, u"NOT_FOUND"_s, u"No such entry"_s);
                const auto body = storeLogJsonBody(request);
                if (!body || !body->value(u"message"_s).isString())
                    return storeLogBadBody();
                return Response::json(QJsonObject{{u"id"_s, 3099}, {u"message"_s, body->value(u"message"_s)}});
            },
            Access::Protected);

        server.addRoute(
            Method::Put, base + u"/{id}/{reply}"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::updateReply, request))
                    return *demo;
                if (auto refused = unlessChangeableEntry(request))
                    return *refused;
                const auto body = storeLogJsonBody(request);
                if (!body || !body->value(u"message"_s).isString())
                    return storeLogBadBody();
                return Response::text(u"OK"_s);
            },
            Access::Protected);

        server.addRoute(
            Method::Delete, base + u"/{id}/{reply}"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::removeReply, request))
                    return *demo;
                return unlessChangeableEntry(request).value_or(Response::empty(200));
            },
            Access::Protected);

        server.addRoute(
            Method::Put, base + u"/{id}/{reply}/markAsRead"_s,
            [dir, srv, journal](const Request &request) {
                if (auto refused = unlessStoreLogRequest(*dir, request, true))
                    return *refused;
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::markAsRead, request))
                    return *demo;
                if (auto refused = unlessHeader(request, "Content-Type", "application/json"))
                    return *refused;
                if (!storeLogEntry(request.param(u"id"_s)))
                    return Response::error(404, u"NOT_FOUND"_s, u"No such entry"_s);
                return Response::rawJson("true");
            },
            Access::Protected);

        // An attachment's file: its address carries a key of its own in place of the session, as a
        // storage link does, so the client fetches it without the session's headers.
        server.addRoute(
            Method::Get, base + u"/{id}/attachment/{attachment}"_s,
            [dir, srv, journal](const Request &request) {
                if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::attachmentFile, request))
                    return *demo;
                return Response::error(404, u"NOT_FOUND"_s, u"No such file"_s);
            },
            Access::Open);

        for (const bool ofReply : {false, true}) {
            const QString owner = ofReply ? base + u"/{id}/{reply}"_s : base + u"/{id}"_s;
            server.addRoute(
                Method::Post, owner + u"/attachment"_s,
                [dir, srv, journal](const Request &request) {
                    if (auto refused = unlessUsersPod(*dir, request))
                        return *refused;
                    if (auto demo = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::upload, request))
                        return *demo;
                    if (auto refused = unlessChangeableEntry(request))
                        return *refused;
                    return storedAttachments(request, request.param(u"id"_s), request.param(u"reply"_s));
                },
                Access::Protected);
            server.addRoute(
                Method::Delete, owner + u"/attachment/{attachment}"_s,
                [dir, srv, journal](const Request &request) {
                    if (auto refused = unlessUsersPod(*dir, request))
                        return *refused;
                    if (auto demo
                        = demoStoreLogAnswer(*srv, *dir, journal, StoreLogDemoCall::deleteAttachment, request))
                        return *demo;
                    return unlessChangeableEntry(request).value_or(Response::empty(200));
                },
                Access::Protected);
        }
    }

    // The staff journal's employee choice; the task lists ask the same path with their own query.
    server.addRoute(
        Method::Get, u"/kv/rest/qtl/tasklist/employee"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            const QByteArray version = request.header("Version");
            if (request.hasHeader("Version") && version != "1" && version != "2")
                return Response::error(400, u"VERSION"_s, u"Unknown version"_s);
            return Response::fixture(u"tasklist/employees.json"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
