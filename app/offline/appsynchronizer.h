#pragma once

#include "mobilecore/network/networkenvironment.h"
#include "offline/requestqueuestore.h"
#include "offline/syncresult.h"

#include <QCoro/QCoroFwd>

#include <atomic>
#include <chrono>
#include <memory>

namespace kv {

class AppSynchronizerEnvironment;
class AuthSession;

/**
 * Replays the stored writes of one module, oldest first, one at a time: each waits for the answer to the
 * one before. Accepted writes (2xx), conflicts (409) and payloads the server fails on (500) leave the
 * queue; other refusals (4xx) are moved out of the way with their reason; a write that cannot be
 * delivered now (no network, 401, other 5xx) stays, backs off, and holds back the writes behind it.
 */
class AppSynchronizer {
public:
    struct Settings {
        NetworkEnvironment environment;
        std::weak_ptr<AuthSession> session;
        std::shared_ptr<RequestQueueStore> store;
        QueueFilter filter;
        /** Rows stored this many calendar days ago or more are dropped unsent; 0 keeps them. */
        int daysToKeepRequest = 5;
        /** Time of each call's whole transfer. */
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(30);
    };

    AppSynchronizer(Settings settings, std::shared_ptr<AppSynchronizerEnvironment> environment);
    ~AppSynchronizer();
    AppSynchronizer(const AppSynchronizer &) = delete;
    AppSynchronizer &operator=(const AppSynchronizer &) = delete;

    /**
     * One run over the rows stored now. Run it on a thread with an event loop; hold the synchronizer in a
     * std::shared_ptr (the run holds it weakly and ends with CancellationError when it goes).
     */
    [[nodiscard]] static QCoro::Task<SyncResult> run(std::weak_ptr<AppSynchronizer> self);

    /** The run ends before its next row. */
    void stop() { m_shouldStop = true; }
    [[nodiscard]] bool shouldStop() const { return m_shouldStop; }
    [[nodiscard]] const Settings &settings() const { return m_settings; }

    /** The wait before the next try of a row that failed `failedAttempts` times: 2^n seconds, at most 10 minutes. */
    [[nodiscard]] static std::chrono::seconds backoff(int failedAttempts);

private:
    Settings m_settings;
    std::shared_ptr<AppSynchronizerEnvironment> m_environment;
    std::atomic_bool m_shouldStop{false};
};

} // namespace kv
