#include "testserver/routes/routes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// The signed-in user's store profile: the user's fixture, for the store the session opened.
std::optional<QJsonObject> profileOf(AuthDirectory &directory, const Request &request)
{
    const auto session = AuthDirectory::splitSessionUser(request.user);
    const auto user = session ? directory.user(session->first) : std::nullopt;
    if (!user)
        return std::nullopt;
    const auto bytes = fixture(user->profileFixture);
    if (!bytes)
        return std::nullopt;
    QJsonObject profile = QJsonDocument::fromJson(*bytes).object();
    profile.insert(u"clientId"_s, qint64(session->second));
    QJsonObject employee = profile.value(u"employeeInfo"_s).toObject();
    employee.insert(u"userId"_s, qint64(user->userId));
    employee.insert(u"homeStoreId"_s, qint64(user->clientId));
    profile.insert(u"employeeInfo"_s, employee);
    if (const auto name = user->stores.find(QString::number(session->second)); name != user->stores.end())
        profile.insert(u"clientName"_s, name->second);
    return profile;
}

Response noProfile()
{
    return Response::error(404, u"NOT_FOUND"_s, u"No profile for this session"_s);
}

} // namespace

void registerClientRoutes(TestServer &server)
{
    AuthDirectory *dir = &AuthDirectory::ensure(server);
    using Access = TestServer::Access;

    server.addRoute(Method::Get, u"/kv/rest/client/info"_s, [dir](const Request &request) {
        const auto profile = profileOf(*dir, request);
        return profile ? Response::json(*profile) : noProfile();
    }, Access::Protected);

    server.addRoute(Method::Get, u"/kv/rest/client/settings"_s, [dir](const Request &request) {
        const auto profile = profileOf(*dir, request);
        return profile ? Response::json(profile->value(u"settings"_s)) : noProfile();
    }, Access::Protected);

    server.addRoute(Method::Get, u"/kv/rest/client/permissions"_s, [dir](const Request &request) {
        const auto profile = profileOf(*dir, request);
        return profile ? Response::json(profile->value(u"clientPermissions"_s)) : noProfile();
    }, Access::Protected);
}

} // namespace kv::testserver
