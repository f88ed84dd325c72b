/*
 * Drives one app graph through its life in a test: launch() builds it and brings its window on
 * screen, a sign-in follows, token() reads the session and shutDown() takes everything apart. The
 * asynchronous steps spin the event loop for up to ten seconds until a callback has stored its
 * answer, and failures come back as assertion results that say which step went wrong.
 */
#include "app/support/launchedgraph.h"

#include "authorization/kvauthorization.h"
#include "dto/account/authenticateddto.h"
#include "main/appgraph.h"
#include "mobilecore/session/authcachelayer.h"
#include "support/testenv.h"
#include "testserver/testserver.h"

#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace kv::test {

// Safe to reach after a test's own shutDown(): the second pass finds no roots and an empty graph
// pointer.
LaunchedGraph::~LaunchedGraph()
{
    shutDown();
}

testing::AssertionResult LaunchedGraph::launch(const testserver::TestServer &server, const QString &tag)
{
    // Set for the whole process and left in place by shutDown().
    qputenv("KELVARO_GROUP_DIR", makeTempDir(tag).toUtf8());
    serverAddress = server.baseUrl().toString(QUrl::StripTrailingSlash);

    AppOptions options;
    options.serverAddress = serverAddress;
    options.inMemoryKeychain = true;
    // Runs last, so a test can override the address and keychain set above; serverAddress still
    // keeps the server's own.
    if (adjustOptions)
        adjustOptions(options);
    graph = std::make_unique<AppGraph>(options);
    bool launched = false;
    // The reported bool is ignored: a start that loaded nothing shows up below as a missing root
    // window.
    graph->start(engine, [&](bool) { launched = true; });
    if (!QTest::qWaitFor([&] { return launched; }, 10000))
        return testing::AssertionFailure() << "the graph did not report its start";
    // A window taken down before its first frame leaves the scene graph's textures behind.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return testing::AssertionFailure() << "the graph has no root window";
    if (!QTest::qWaitForWindowExposed(window))
        return testing::AssertionFailure() << "the root window was never shown";
    return testing::AssertionSuccess();
}

testing::AssertionResult LaunchedGraph::signIn(const QString &user, const QString &password)
{
    if (!graph || !graph->session())
        return testing::AssertionFailure() << "no launched graph to sign in";
    // Shared with the answer, which may still come after the wait below gave up.
    const auto signedIn = std::make_shared<std::optional<bool>>();
    graph->session()->authorize(user, password, std::nullopt,
        [signedIn](bool success, std::exception_ptr, std::optional<QString>, auto) { *signedIn = success; });
    if (!QTest::qWaitFor([&] { return signedIn->has_value(); }, 10000))
        return testing::AssertionFailure() << "the sign-in never answered";
    if (!**signedIn)
        return testing::AssertionFailure() << "the sign-in of " << user.toStdString() << " failed";
    return testing::AssertionSuccess();
}

testing::AssertionResult LaunchedGraph::signInThroughFacade(const QString &user, const QString &password)
{
    // An empty optional means no answer yet; one holding a null exception_ptr means success.
    const auto done = std::make_shared<std::optional<std::exception_ptr>>();
    KVAuthorization::sharedInstance()->authorizeWithUsername(
        user, password, std::nullopt, false, false, [done](std::exception_ptr error) { *done = error; });
    if (!QTest::qWaitFor([&] { return done->has_value(); }, 10000))
        return testing::AssertionFailure() << "the sign-in never answered";
    if (**done)
        return testing::AssertionFailure() << "the sign-in of " << user.toStdString() << " failed";
    return testing::AssertionSuccess();
}

QByteArray LaunchedGraph::token() const
{
    if (!graph || !graph->session() || !graph->session()->authenticated())
        return {};
    // A session without a jwt gives empty bytes too, just like no session.
    return graph->session()->authenticated()->jwt().value_or(QString()).toUtf8();
}

void LaunchedGraph::shutDown()
{
    const QList<QObject *> roots = engine.rootObjects();
    for (QObject *root : roots)
        delete root;
    engine.clearComponentCache();
    graph.reset();
}

} // namespace kv::test
