#pragma once

// The session harness of the kit's session tests with the routes the extensions read: the app's side
// signs in through `session`, and each extension request makes its own session over the same keychain
// and group folder, as the extension executables do.

#include "kvkit/mobilecore/session/sessionharness.h"
#include "testserver/fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kv::test {

class ExtensionHarness : public SessionHarness {
public:
    ExtensionHarness()
    {
        testserver::registerScheduleRoutes(server);
        setOnline(true);
    }

    /** Signs the fixture employee (store 4021, America/Chicago, permissions 2, 152 and 400) in. */
    void signIn()
    {
        const LoginOutcome outcome = login(QStringLiteral("ann.ng"), QStringLiteral("Harbour-42"), 4021);
        if (!outcome.success)
            throw std::runtime_error("the fixture employee could not sign in");
    }

    /** The store profile with other permissions, for every user of this server. */
    void serveProfileWithPermissions(const QJsonArray &employee, const QJsonArray &client)
    {
        QJsonObject profile
            = QJsonDocument::fromJson(*testserver::fixture(QStringLiteral("client/info.json"))).object();
        QJsonObject info = profile.value(QStringLiteral("employeeInfo")).toObject();
        info.insert(QStringLiteral("employeePermissions"), employee);
        profile.insert(QStringLiteral("employeeInfo"), info);
        profile.insert(QStringLiteral("clientPermissions"), client);
        server.addRoute(
            testserver::Method::Get, QStringLiteral("/kv/rest/client/info"),
            [profile](const testserver::Request &) { return testserver::Response::json(profile); },
            testserver::TestServer::Access::Protected);
    }

    /** Lets the device clock run past the access token (the server's clock stays); the renewal lives longer. */
    void expireAccessToken()
    {
        directory->setAccessTokenLifetime(std::chrono::hours(4));
        advanceClock(std::chrono::hours(2));
    }

    /** The refresh tokens the server issued so far stop working: the next renewal is refused. */
    void refuseRenewals(const QString &refreshToken) { directory->refreshTokens().revokeToken(refreshToken); }
};

} // namespace kv::test
