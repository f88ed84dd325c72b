/*
 * Serves one static HTML support page at a fixed address and refuses a request that carries an
 * Authorization header.
 */
#include "testserver/routes/routes.h"

#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerSupportPageRoutes(TestServer &server)
{
    // The settings' support page: a page of the store's pod, never of a signed-in token.
    server.addRoute(Method::Get, u"/kv/jsp/preload/iPlanex/about.html"_s, [](const Request &request) {
        // A value here is the refusal, sent as it stands; an empty result lets the request go on
        // to the page, which reads nothing else from the request.
        if (auto refused = unlessWithout(request, "Authorization"))
            return *refused;
        return Response::html(QByteArrayLiteral(
            "<html><head><meta name=\"viewport\" content=\"width=device-width\"></head>"
            "<body style=\"font-family: sans-serif; padding: 16px\"><h3>Kelvaro Support</h3>"
            "<p>Questions about your schedule go to your store manager.</p>"
            "<p>For help with the app, write to <a href=\"mailto:support@kelvaro.example\">support@kelvaro.example</a>."
            "</p></body></html>"));
    });
}

} // namespace kv::testserver
