#pragma once

// The demo employee's profile served as another store would have it, for the time-off and availability tests.

#include "testserver/fixtures.h"
#include "testserver/request.h"
#include "testserver/response.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace kv::test {

/** Serves the demo employee's profile (his home store's), changed by `change`, to every session. */
inline void serveDemoEmployeeProfile(testserver::TestServer &server, const std::function<void(QJsonObject &)> &change)
{
    QJsonObject profile
        = QJsonDocument::fromJson(*testserver::fixture(QStringLiteral("demo/employee-profile.json"))).object();
    change(profile);
    server.addRoute(
        testserver::Method::Get, QStringLiteral("/kv/rest/client/info"),
        [profile](const testserver::Request &) { return testserver::Response::json(profile); },
        testserver::TestServer::Access::Protected);
}

/** The demo employee's profile without the store's permission for times of day in requests. */
inline void serveDemoProfileWithoutTimeRanges(testserver::TestServer &server)
{
    serveDemoEmployeeProfile(server, [](QJsonObject &profile) {
        QJsonArray kept;
        for (const QJsonValue &permission : profile.value(QStringLiteral("clientPermissions")).toArray())
            if (permission.toInt() != 30)
                kept.append(permission);
        profile.insert(QStringLiteral("clientPermissions"), kept);
    });
}

} // namespace kv::test
