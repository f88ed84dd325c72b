/*
 * Serves the preload list, the "viewed" mark and the images and pages that go with them. The first
 * two are protected and check the user's pod, while images and pages refuse a request that carries
 * an Authorization header.
 */
#include "testserver/routes/routes.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerPreloadRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;

    server.addRoute(
        Method::Get, u"/kv/rest/preload/employee/v2"_s,
        [dir](const Request &request) {
            if (auto refused = unlessHeader(request, "Content-type", "text/xml"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            return Response::fixture(u"preload/preloads.xml"_s);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/preload/employee/viewed/{id}"_s,
        [dir](const Request &request) {
            // Unlike the list above, this call has no content type to check.
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            bool ok = false;
            // Any id that fits a 64-bit integer is accepted, and nothing is recorded about it.
            request.param(u"id"_s).toLongLong(&ok);
            return ok ? xmlEnvelope(true) : xmlEnvelope(false, u"No such preload"_s);
        },
        Access::Protected);

    // Images are not authorised: the server knows the client by its pod alone.
    server.addRoute(Method::Get, u"/kv/images/{name}"_s, [](const Request &request) {
        if (auto refused = unlessWithout(request, "Authorization"))
            return *refused;
        // Only the header's presence counts; its value is not compared.
        if (!request.hasHeader("Client-Pod"))
            return Response::error(403, u"POD_MISSING"_s, u"Images are served to a client pod"_s);
        if (request.param(u"name"_s) != u"logo.png"_s)
            return Response::error(404, u"NOT_FOUND"_s, u"No such image"_s);
        return Response::fixture(u"preload/logo.png"_s);
    });

    server.addRoute(Method::Get, u"/kv/jsp/preload/mlurvane/{page}"_s, [](const Request &request) {
        if (auto refused = unlessWithout(request, "Authorization"))
            return *refused;
        // The page name comes from the request path, so it is escaped to appear as text and not as
        // markup.
        return Response::html(QByteArrayLiteral("<html><body>") + request.param(u"page"_s).toHtmlEscaped().toUtf8()
            + QByteArrayLiteral("</body></html>"));
    });
}

} // namespace kv::testserver
