#pragma once

// The whole app as a user starts it, for the offscreen screen tests: its own empty folders, the
// loopback server's address, and the root window shown.

#include "main/appoptions.h"

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QQuickWindow;

namespace kv {

class AppGraph;

namespace testserver {
class TestServer;
}

namespace test {

class RunningApp {
public:
    RunningApp() = default;
    RunningApp(const RunningApp &) = delete;
    RunningApp &operator=(const RunningApp &) = delete;
    ~RunningApp();

    /**
     * Starts the app against `server` (already listening) in folders of its own named after `tag`, so
     * test programs running at the same time share nothing. `configure` adjusts the options before the
     * graph is built. Fails when the app did not start or show its window.
     */
    [[nodiscard]] testing::AssertionResult start(const testserver::TestServer &server, const QString &tag,
        UserInterfaceIdiom idiom, const std::function<void(AppOptions &)> &configure = {});
    /** The window goes before the objects its bindings read; the user's HOME and data folder come back. */
    void stop();

    [[nodiscard]] AppGraph *graph() const { return m_graph.get(); }
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    /** Whether the app reported its first screen loaded. */
    [[nodiscard]] bool loaded() const { return m_loaded; }
    /** The server's address as the app was given it (no trailing slash). */
    [[nodiscard]] QString serverAddress() const { return m_serverAddress; }

    /**
     * Saves the window, once running animations have settled, as <name>.png in the test build's
     * screenshots folder, or in its subfolder `folder`.
     */
    [[nodiscard]] testing::AssertionResult saveScreenshot(const QString &folder, const QString &name) const;

private:
    QQmlApplicationEngine m_engine;
    std::unique_ptr<AppGraph> m_graph;
    QQuickWindow *m_window = nullptr;
    QByteArray m_home;
    QByteArray m_dataHome;
    bool m_homeReplaced = false;
    bool m_loaded = false;
    QString m_serverAddress;
};

} // namespace test
} // namespace kv
