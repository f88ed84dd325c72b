#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/testserver.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// A picture of fixtures/media/ with a strong validator; "?fresh=0" asks the client to revalidate each time.
Response mediaFile(const Request &request, const QString &name)
{
    const std::optional<QByteArray> bytes = fixture(u"media/"_s + name);
    if (!bytes)
        return Response::error(404, u"NOT_FOUND"_s, u"No such picture"_s);
    const QByteArray etag = '"' + QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex().left(16) + '"';
    const bool revalidate = request.queryValue(u"fresh") == u"0"_s;
    if (request.header("If-None-Match") == etag) {
        Response notModified(304);
        notModified.setHeader("ETag", etag);
        return notModified;
    }
    Response response(200, *bytes, fixtureContentType(name));
    response.setHeader("ETag", etag);
    response.setHeader("Cache-Control", revalidate ? "no-cache" : "max-age=3600");
    return response;
}

} // namespace

void registerMediaRoutes(TestServer &server)
{
    server.addRoute(Method::Get, u"/kv/rest/media/{name}"_s,
        [](const Request &request) { return mediaFile(request, request.param(u"name"_s)); });
    // Moved pictures: answered with a redirect to their place.
    server.addRoute(Method::Get, u"/kv/rest/media/moved/{name}"_s, [](const Request &request) {
        Response moved(302);
        moved.setHeader("Location", "/kv/rest/media/" + request.param(u"name"_s).toUtf8());
        return moved;
    });
}

} // namespace kv::testserver
