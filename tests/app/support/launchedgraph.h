#pragma once

// The app's object graph launched against the loopback server with its window on screen, and the
// user signed in through the session or the session facade: what the graph, offline and logout tests
// share. Unlike RunningApp it keeps the user's HOME and the platform's style.

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kv {

class AppGraph;
struct AppOptions;

namespace testserver {
class TestServer;
}

namespace test {

class LaunchedGraph {
public:
    LaunchedGraph() = default;
    LaunchedGraph(const LaunchedGraph &) = delete;
    LaunchedGraph &operator=(const LaunchedGraph &) = delete;
    ~LaunchedGraph();

    /**
     * Builds the graph for `server` (already listening) with an in-memory keychain and a group folder of
     * its own named after `tag`, starts it and waits for its window. Fails when either does not come.
     */
    [[nodiscard]] testing::AssertionResult launch(const testserver::TestServer &server, const QString &tag);
    /** Signs in through the session alone, as a restored session does. */
    [[nodiscard]] testing::AssertionResult signIn(const QString &user, const QString &password);
    /** Signs in as the login screen does, through the session facade. */
    [[nodiscard]] testing::AssertionResult signInThroughFacade(const QString &user, const QString &password);
    /** The signed-in session's token as requests carry it; empty when nobody is signed in. */
    [[nodiscard]] QByteArray token() const;
    /** The window goes before the objects its bindings read, then the graph. */
    void shutDown();

    QQmlApplicationEngine engine;
    std::unique_ptr<AppGraph> graph;
    /** Run on the options before the graph is made (a test's own setting). */
    std::function<void(AppOptions &)> adjustOptions;
    /** The server's address as the graph was given it (no trailing slash). */
    QString serverAddress;
};

} // namespace test
} // namespace kv
