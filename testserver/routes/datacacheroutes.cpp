#include "testserver/routes/routes.h"
#include "testserver/routes/demomessages.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/olderroad.h"
#include "testserver/testserver.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

bool isOlderPathDate(const QString &text)
{
    static const QRegularExpression pattern(u"^\\d{1,2}\\.\\d{1,2}\\.\\d{4}$"_s);
    return pattern.match(text).hasMatch();
}

} // namespace

void registerDataCacheRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;

    server.addRoute(
        Method::Get, u"/kv/rest/contacts/getAllContactsBySchedule/"_s,
        [dir, host = &server](const Request &request) {
            if (auto refused = unlessHeader(request, "Content-type", "text/xml"))
                return *refused;
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            // The demo's outlet store (the older roster's) keeps the fixture's people its schedule names.
            constexpr qint64 demoOutletStoreId = 9300;
            const auto session = AuthDirectory::splitSessionUser(request.user);
            const bool outlet = session && session->second == demoOutletStoreId;
            if (auto demo = outlet ? std::nullopt : demoContactsXml(*host))
                return Response::xml(*demo);
            return Response::fixture(u"contacts/contacts.xml"_s);
        },
        Access::Protected);

    server.addRoute(
        Method::Get, u"/kv/rest/data/client/{client}/labor_detail/{start}/{end}/"_s,
        [dir](const Request &request) {
            if (auto refused = unlessUsersPod(*dir, request))
                return *refused;
            if (!isOlderPathDate(request.param(u"start"_s)) || !isOlderPathDate(request.param(u"end"_s)))
                return xmlEnvelope(false, u"Dates are written M.d.yyyy"_s);
            return Response::fixture(u"reports/labor-report.xml"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
