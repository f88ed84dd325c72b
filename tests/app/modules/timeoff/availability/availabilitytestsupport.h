#pragma once

// What the availability tests share: the demo employee's store profile served with the effective-date
// module in place of the weekly one, and with the permissions a test gives him.

#include "testserver/fixtures.h"
#include "testserver/request.h"
#include "testserver/response.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <initializer_list>

namespace kv::test {

/**
 * Serves the demo employee's profile at the demo store with "NEW_AVAILABILITY" among its modules and the
 * extra client and employee permissions added, as the server would for a store using effective dates.
 */
inline void serveEffectiveDateProfile(testserver::TestServer &server, std::initializer_list<int> clientPermissions,
    std::initializer_list<int> employeePermissions)
{
    QJsonObject profile
        = QJsonDocument::fromJson(*testserver::fixture(QStringLiteral("demo/employee-profile.json"))).object();
    QJsonArray modules;
    for (const QJsonValue &module : profile.value(QStringLiteral("mobileModules")).toArray())
        modules.append(
            module.toString() == QStringLiteral("AVAILABILITY") ? QStringLiteral("NEW_AVAILABILITY") : module);
    profile.insert(QStringLiteral("mobileModules"), modules);
    QJsonArray client = profile.value(QStringLiteral("clientPermissions")).toArray();
    for (const int p : clientPermissions)
        client.append(p);
    profile.insert(QStringLiteral("clientPermissions"), client);
    QJsonObject employee = profile.value(QStringLiteral("employeeInfo")).toObject();
    QJsonArray own = employee.value(QStringLiteral("employeePermissions")).toArray();
    for (const int p : employeePermissions)
        own.append(p);
    employee.insert(QStringLiteral("employeePermissions"), own);
    profile.insert(QStringLiteral("employeeInfo"), employee);
    server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/client/info"),
        [profile](const testserver::Request &) { return testserver::Response::json(profile); },
        testserver::TestServer::Access::Protected);
}

} // namespace kv::test
