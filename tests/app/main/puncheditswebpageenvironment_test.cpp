// The launch pop-ups' punch-edit page over the signed-in graph: the session's token at each ask, the
// data cache's reload answering once whatever the server says, and the pop-up step going on.
#include "main/appgraph.h"
#include "main/wiring/graphpuncheditswebpageenvironment.h"

#include "datacache/kvdatacache.h"
#include "mobilecore/session/authcachelayer.h"
#include "shell/user/kvusermanager.h"
#include "app/support/launchedgraph.h"
#include "testserver/routes/routes.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace Qt::StringLiterals;

// The request count and the failing route share this path, so both watch the same endpoint.
const QString graphPunchEditsPath = u"/kv/rest/new/userpunch/punchedits"_s;

class GraphPunchEditsPage : public testing::Test {
protected:
    void SetUp() override
    {
        testserver::registerAuthRoutes(server);
        testserver::registerClientRoutes(server);
        testserver::registerEmployeeRoutes(server);
        testserver::registerOlderAuthRoutes(server);
        testserver::registerDataCacheRoutes(server);
        testserver::registerPunchEditRoutes(server);
        // A failed assertion here skips the test body, but TearDown still runs and shuts the app
        // down.
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(app.launch(server, u"graph-punch-edits"_s));
        ASSERT_TRUE(app.signIn(u"ann.ng"_s, u"Harbour-42"_s));
    }

    void TearDown() override { app.shutDown(); }

    // Counts by exact path over everything the server has recorded, whatever the method, so
    // requests sent during launch or sign-in would count too.
    [[nodiscard]] qsizetype reloadsSent() const
    {
        qsizetype sent = 0;
        for (const auto &request : server.requests())
            sent += request.path == graphPunchEditsPath ? 1 : 0;
        return sent;
    }

    // Declared before the app and so destroyed after it: the server outlives its client.
    testserver::TestServer server;
    test::LaunchedGraph app;
};

TEST_F(GraphPunchEditsPage, SendsTheSessionsTokenReloadsOnceAndGoesOnWithItsStep)
{
    int completions = 0;
    GraphPunchEditsWebPageEnvironment page(
        app.graph->session(), app.graph->dataCache(), [&completions] { ++completions; });
    // A missing authorization becomes an empty string below, which would match an empty token;
    // this check rules that out.
    ASSERT_FALSE(app.token().isEmpty());
    EXPECT_EQ(page.authorization().value_or(QString()).toUtf8(), app.token());

    int reloaded = 0;
    page.reloadPunchEdits([&reloaded] { ++reloaded; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloaded > 0; }, 20000));
    EXPECT_EQ(reloaded, 1);
    EXPECT_GE(reloadsSent(), 1);

    // A failed reload answers too, or the page would never go.
    server.addRoute(testserver::Method::Get, graphPunchEditsPath,
        [](const testserver::Request &) { return testserver::Response(500, "", "text/plain"); });
    // A counter of its own, since the first reload already left the other at 1 and a wait on that
    // would end at once.
    int failed = 0;
    page.reloadPunchEdits([&failed] { ++failed; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed > 0; }, 20000));
    EXPECT_EQ(failed, 1);

    page.dismiss();
    EXPECT_EQ(completions, 0) << "the page leaves with its step, not before";
    // The first call takes the count from 0 to 1; the second must leave it there.
    page.completion();
    page.completion();
    EXPECT_EQ(completions, 1) << "the step goes on once";

    // Comes last because it ends the session the earlier steps need. The same page object gave a
    // token above and must now give none, so it cannot rely on a copy taken at construction.
    QCoro::waitFor(app.graph->userManager().finishLogout());
    EXPECT_FALSE(page.authorization()) << "signed out, the page sends no token";
}

} // namespace
} // namespace kv
