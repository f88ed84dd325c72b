#pragma once

// A signed-out session and its facade wired to the loopback server with the routes of the older
// road, and the context every older service is built from (the harness's one network manager, the
// facade, the server's address).

#include "app/authorization/facadeharness.h"

#include "services/kvwebservice.h"
#include "testserver/routes/routes.h"

#include <gtest/gtest.h>

namespace kv::test {

class OlderRoadHarness : public FacadeHarness {
public:
    OlderRoadHarness()
    {
        testserver::registerUserProfileRoutes(server);
        testserver::registerOlderAuthRoutes(server);
        testserver::registerPreloadRoutes(server);
        testserver::registerSecurityQuestionRoutes(server);
        context.network = network.manager;
        context.authorization = facade;
        context.serverURL = [data = sharedData] { return data->baseURLString(); };
    }

    // A forced refresh still running would finish in the next test, on a facade whose services point here.
    ~OlderRoadHarness()
    {
        try {
            if (session->isForcedRefreshPending())
                (void)headers();
        } catch (...) {
        }
    }
    OlderRoadHarness(const OlderRoadHarness &) = delete;
    OlderRoadHarness &operator=(const OlderRoadHarness &) = delete;

    /** Signs ann.ng in (pod "pod-7") and forgets the login's requests. */
    void signIn(
        const QString &username = QStringLiteral("ann.ng"), const QString &password = QStringLiteral("Harbour-42"))
    {
        const LoginOutcome outcome = login(username, password);
        ASSERT_TRUE(outcome.success) << (outcome.error ? "login failed" : "");
        server.clearRequests();
    }

    [[nodiscard]] QString accessToken() const { return session->authenticated()->jwt().value_or(QString()); }

    /** Ends the current access token on the server: its next use is answered 401. */
    void expireAccessToken() { server.tokens().expireToken(accessToken()); }

    /** Ends the current token as the first rejection of a new process meets it: only that one is repeated. */
    void expireAccessTokenForAFirstRejection()
    {
        context.badAuth->badAuthRepeatCount = 0;
        expireAccessToken();
    }

    /** The requests to `path`, in order. */
    [[nodiscard]] QList<testserver::Request> requestsAt(const QString &path) const
    {
        QList<testserver::Request> found;
        for (const auto &request : server.requests())
            if (request.path == path)
                found.append(request);
        return found;
    }

    KVWebServiceContext context;
};

} // namespace kv::test
