#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/demostate.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QDate>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The session headers of the older road with the call's content type, and no version of any kind.
std::optional<Response> unlessMessageSession(
    const AuthDirectory &dir, const Request &request, QByteArrayView contentType = "text/xml")
{
    if (auto refused = unlessWithout(request, "Version"))
        return refused;
    if (auto refused = unlessHeader(request, "Content-Type", contentType))
        return refused;
    return unlessUsersPod(dir, request);
}

const QSet<QString> &knownMessageIds()
{
    static const QSet<QString> ids{u"9101"_s, u"9102"_s, u"9201"_s};
    return ids;
}

// The fixture user's copies of those messages: status changes and deletes name a copy, not the message.
const QSet<QString> &knownRecipIds()
{
    static const QSet<QString> ids{u"7101"_s, u"7102"_s, u"7201"_s};
    return ids;
}

bool isMessageStatus(const QString &status)
{
    return status == u"3001"_s || status == u"3002"_s;
}

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    (void)text.toLongLong(&ok);
    return ok && !text.startsWith(u'+');
}

std::optional<QString> messageFormValue(const Request &request, const QString &name)
{
    for (const auto &item : request.formItems())
        if (item.first == name)
            return item.second;
    return std::nullopt;
}

Response goneMessage()
{
    return xmlEnvelope(false, u"The message no longer exists."_s);
}

/** The signed-in user's id; 0 for an unknown session. */
qint64 messageSessionUser(const AuthDirectory &dir, const Request &request)
{
    const auto user = dir.sessionUser(request.user);
    return user ? user->userId : 0;
}

} // namespace

void registerMessageRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;
    const QString base = u"/kv/rest/message/"_s;

    TestServer *host = &server;
    const auto folderPage = [dir, host](const Request &request) {
        if (auto refused = unlessMessageSession(*dir, request))
            return *refused;
        static const QStringList folders{u"messages/inbox.xml"_s, u"messages/sent.xml"_s, u"messages/trash.xml"_s};
        bool known = false;
        const uint number = request.param(u"folder"_s).toUInt(&known);
        if (!known || number >= uint(folders.size()))
            return xmlEnvelope(false, u"Unknown folder"_s);
        const int size = request.param(u"size"_s).toInt();
        if (!isWholeNumber(request.param(u"stamp"_s)) || size <= 0)
            return Response::error(400, u"BAD_PATH"_s, u"Expected a time stamp and a page size"_s);
        const QString term = request.param(u"search"_s);
        if (DemoState *demo = demoMessages(*host))
            return Response::xml(demoMessageFolder(*demo, messageSessionUser(*dir, request), int(number),
                request.param(u"stamp"_s).toLongLong(), term == u"(null)"_s ? QString() : term, size));
        const QByteArray page = *fixture(folders.at(qsizetype(number)));
        // A search keeps the folder when the term is in it, else it finds nothing.
        if (term != u"(null)"_s && !term.isEmpty() && !QString::fromUtf8(page).contains(term, Qt::CaseInsensitive))
            return Response::xml(*fixture(u"messages/trash.xml"_s));
        return Response::xml(page);
    };
    server.addRoute(
        Method::Get, base + u"getmessages/{folder}/{stamp}/{search}/{size}"_s, folderPage, Access::Protected);
    // An empty search term is an empty segment.
    server.addRoute(Method::Get, base + u"getmessages/{folder}/{stamp}//{size}"_s, folderPage, Access::Protected);
    server.addRoute(
        Method::Get, base + u"getsingle/{id}/"_s,
        [dir, host](const Request &request) {
            if (auto refused = unlessMessageSession(*dir, request))
                return *refused;
            if (DemoState *demo = demoMessages(*host)) {
                const auto found = demoSingleMessage(*demo, messageSessionUser(*dir, request), request.param(u"id"_s));
                return found ? Response::xml(*found) : goneMessage();
            }
            const auto single = fixture(u"messages/single-"_s + request.param(u"id"_s) + u".xml"_s);
            if (!knownMessageIds().contains(request.param(u"id"_s)) || !single)
                return goneMessage();
            return Response::xml(*single);
        },
        Access::Protected);
    // These GETs write (a read mark, a move, a removal): they keep the order of the writes, on the server's
    // thread, when reads run side by side.
    for (const QString &write :
        {u"status/{id}/{status}"_s, u"changestatusofmessages/{ids}/{status}/"_s, u"delete/{id}/"_s})
        server.keepOnServerThread(base + write);
    server.addRoute(
        Method::Get, base + u"status/{id}/{status}"_s,
        [dir, host](const Request &request) {
            if (auto refused = unlessMessageSession(*dir, request))
                return *refused;
            if (!isMessageStatus(request.param(u"status"_s)))
                return xmlEnvelope(false, u"Unknown status"_s);
            if (DemoState *demo = demoMessages(*host))
                return demoSetMessageStatus(*demo, messageSessionUser(*dir, request), {request.param(u"id"_s)},
                           request.param(u"status"_s).toInt())
                    ? xmlEnvelope(true)
                    : goneMessage();
            if (!knownRecipIds().contains(request.param(u"id"_s)))
                return goneMessage();
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"changestatusofmessages/{ids}/{status}/"_s,
        [dir, host](const Request &request) {
            if (auto refused = unlessMessageSession(*dir, request))
                return *refused;
            if (!isMessageStatus(request.param(u"status"_s)))
                return xmlEnvelope(false, u"Unknown status"_s);
            const QStringList ids = request.param(u"ids"_s).split(u',');
            if (DemoState *demo = demoMessages(*host))
                return demoSetMessageStatus(
                           *demo, messageSessionUser(*dir, request), ids, request.param(u"status"_s).toInt())
                    ? xmlEnvelope(true)
                    : goneMessage();
            for (const QString &id : ids)
                if (!knownRecipIds().contains(id))
                    return goneMessage();
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Get, base + u"delete/{id}/"_s,
        [dir, host](const Request &request) {
            if (auto refused = unlessMessageSession(*dir, request))
                return *refused;
            if (DemoState *demo = demoMessages(*host))
                return demoDeleteMessage(*demo, messageSessionUser(*dir, request), request.param(u"id"_s))
                    ? xmlEnvelope(true)
                    : goneMessage();
            if (!knownRecipIds().contains(request.param(u"id"_s)))
                return goneMessage();
            return xmlEnvelope(true);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base + u"sendMessage/"_s,
        [dir, host](const Request &request) {
            if (auto refused = unlessMessageSession(*dir, request, "application/x-www-form-urlencoded"))
                return *refused;
            const auto recipients = messageFormValue(request, u"recips"_s);
            const auto type = messageFormValue(request, u"type"_s);
            if (!recipients || !type || !messageFormValue(request, u"subject"_s)
                || !messageFormValue(request, u"body"_s) || !isWholeNumber(*type))
                return Response::error(400, u"BAD_FORM"_s, u"Expected recips, subject, body and type"_s);
            for (const QString &recipient : recipients->split(u','))
                if (!isWholeNumber(recipient))
                    return xmlEnvelope(false, u"Choose at least one recipient"_s);
            const auto replyTo = messageFormValue(request, u"replyTo"_s);
            if (DemoState *demo = demoMessages(*host)) {
                const auto refused = demoSendMessage(*demo, messageSessionUser(*dir, request), recipients->split(u','),
                    *messageFormValue(request, u"subject"_s), *messageFormValue(request, u"body"_s), type->toInt(),
                    replyTo);
                return refused ? xmlEnvelope(false, *refused) : xmlEnvelope(true);
            }
            if (replyTo && !knownMessageIds().contains(*replyTo))
                return goneMessage();
            return xmlEnvelope(true);
        },
        Access::Protected);
}

void registerReportRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    for (const QString &report : {u"labor_detail_by_day"_s}) {
        server.addRoute(
            Method::Get, u"/kv/rest/data/client/{client}/"_s + report + u"/{start}/{end}/"_s,
            [dir, report](const Request &request) {
                if (auto refused = unlessMessageSession(*dir, request))
                    return *refused;
                const auto session = AuthDirectory::splitSessionUser(request.user);
                if (!session || request.param(u"client"_s) != QString::number(session->second))
                    return xmlEnvelope(false, u"Not a store of this session"_s);
                const QDate start = QDate::fromString(request.param(u"start"_s), u"M.d.yyyy"_s);
                const QDate end = QDate::fromString(request.param(u"end"_s), u"M.d.yyyy"_s);
                if (!start.isValid() || !end.isValid() || end < start)
                    return Response::error(400, u"BAD_PATH"_s, u"Expected a date range"_s);
                return Response::xml(*fixture(u"reports/"_s
                    + (report == u"labor_detail"_s ? u"labor-report.xml"_s : u"labor-report-by-day.xml"_s)));
            },
            TestServer::Access::Protected);
    }
}

} // namespace kv::testserver
