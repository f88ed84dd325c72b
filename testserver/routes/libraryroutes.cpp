#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The document of that id in a library fixture; an empty object for none.
QJsonObject libraryDocument(const QString &fixtureName, const QString &id)
{
    for (const QJsonValue &entry : fixtureArray(fixtureName))
        if (QString::number(entry[u"id"_s].toInteger()) == id)
            return entry.toObject();
    return {};
}

// The list as the server sends it: the file's name is the server's own business.
Response libraryList(const QString &fixtureName)
{
    QJsonArray documents;
    for (const QJsonValue &entry : fixtureArray(fixtureName)) {
        QJsonObject document = entry.toObject();
        document.remove(u"file"_s);
        documents.append(document);
    }
    return Response::json(documents);
}

} // namespace

void registerLibraryRoutes(TestServer &server)
{
    server.addFixtureRoute(
        Method::Get, u"/kv/rest/qtl/library"_s, u"library/documents.json"_s, TestServer::Access::Protected);
}

// The demo's list, the download address of a document whose key matches (a plain address on this server,
// fetched without the session's headers) and the files themselves.
void registerDemoLibrary(TestServer &server)
{
    using Access = TestServer::Access;
    const QString fixtureName = u"demo/library.json"_s;
    server.addRoute(
        Method::Get, u"/kv/rest/qtl/library"_s, [fixtureName](const Request &) { return libraryList(fixtureName); },
        Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/qtl/library/{id}/view"_s,
        [fixtureName](const Request &request) {
            const QJsonObject document = libraryDocument(fixtureName, request.param(u"id"_s));
            if (document.isEmpty() || request.queryValue(u"key") != document.value(u"key"_s).toString())
                return Response::error(404, u"NOT_FOUND"_s, u"No such document"_s);
            const QString host = QString::fromUtf8(request.header("Host"));
            const QString address = u"http://"_s + host + u"/kv/rest/demo/library-files/"_s + request.param(u"id"_s)
                + u"?key="_s + document.value(u"key"_s).toString();
            return Response::json(QJsonObject{{u"value"_s, address}});
        },
        Access::Protected);
    server.addRoute(Method::Get, u"/kv/rest/demo/library-files/{id}"_s, [fixtureName](const Request &request) {
        if (auto refused = unlessWithout(request, "Authorization"))
            return *refused;
        const QJsonObject document = libraryDocument(fixtureName, request.param(u"id"_s));
        const QString file = document.value(u"file"_s).toString();
        const std::optional<QByteArray> bytes = file.isEmpty() ? std::nullopt : fixture(u"library/files/"_s + file);
        if (!bytes || request.queryValue(u"key") != document.value(u"key"_s).toString())
            return Response::html(QByteArrayLiteral("<html><body>Not found</body></html>"), 404);
        return Response(200, *bytes, fixtureContentType(file));
    });
}

} // namespace kv::testserver
