/*
 * Serves the signed-in user's preferences from the PreferenceBook, and a fixed show/hide list for
 * a numeric user id.
 */
#include "testserver/routes/routes.h"

#include "testserver/routes/preferencebook.h"
#include "testserver/testserver.h"

using namespace Qt::StringLiterals;

namespace kv::testserver {

void registerPreferencesRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    // The signed-in user's preferences as the writes of this run left them.
    PreferenceBook *book = &PreferenceBook::ensure(server);
    server.addRoute(
        Method::Get, u"/kv/rest/preferences"_s,
        [book](const Request &request) { return Response::json(book->records(request.user)); }, Access::Protected);
    server.addRoute(
        Method::Get, u"/kv/rest/new/userprofile/getProfileShowHidePreferences/{userId}"_s,
        [](const Request &request) {
            // Converting to a number and back lets only the plain spelling through: "007" comes
            // back as "7" and "abc" as "0", so both are refused.
            if (request.param(u"userId"_s) != QString::number(request.param(u"userId"_s).toLongLong()))
                return Response::error(400, u"BAD_REQUEST"_s, u"Not a user id"_s);
            return Response::fixture(u"preferences/show-hide.json"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
