#pragma once

#include "testserver/handlers.h"
#include "testserver/request.h"
#include "testserver/tokenregistry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace kv::testserver {

/**
 * The loopback HTTP server of the tests and the demo: bound to 127.0.0.1, routes by method and
 * path pattern, records every request, guards protected routes with the tokens it issued.
 *
 * Lives in one thread (the one it was made in): listen there, and handlers run there, one request at a
 * time, unless reads run side by side (`setConcurrentReads`). Routes, tokens and the request record may
 * be used from any thread.
 */
class TestServer : public QObject {
    Q_OBJECT

public:
    /** Protected routes answer 401 unless "Authorization" holds a valid token of `tokens()`. */
    enum class Access { Open, Protected };

    explicit TestServer(QObject *parent = nullptr);
    ~TestServer() override;

    /** Listens on 127.0.0.1; port 0 picks a free port. False, with `errorString()`, when that fails. */
    bool listen(quint16 port = 0);
    [[nodiscard]] QString errorString() const;
    /** The port listened on; 0 before `listen()`. */
    [[nodiscard]] quint16 port() const;
    /** "http://127.0.0.1:<port>" without a trailing slash. */
    [[nodiscard]] QUrl baseUrl() const;
    /** The base address followed by an encoded path and query ("/kv/rest/offers?x=1"). */
    [[nodiscard]] QUrl url(const QString &pathAndQuery) const;

    /**
     * Adds a route; a route of the same method and the same path shape (placeholder names aside)
     * is replaced, so a test can override a default route. When several routes fit a path, exact
     * segments win over placeholders. Throws std::invalid_argument for a malformed pattern.
     */
    void addRoute(Method method, const QString &pattern, Handler handler, Access access = Access::Open);
    void addAsyncRoute(Method method, const QString &pattern, AsyncHandler handler, Access access = Access::Open);
    /** A route that answers 200 with a fixture file (see `Response::fixture`). */
    void addFixtureRoute(
        Method method, const QString &pattern, const QString &fixtureName, Access access = Access::Open);
    /**
     * Every route replaced by a later one since the start, as "<METHOD> <pattern of the newer route>",
     * in order: a route file registering a path another area already serves shows up here.
     */
    [[nodiscard]] QStringList replacedRoutes() const;

    [[nodiscard]] TokenRegistry &tokens();

    /** Every request received since the start or the last `clearRequests()`, in arrival order. */
    [[nodiscard]] QList<Request> requests() const;
    [[nodiscard]] std::optional<Request> lastRequest() const;
    [[nodiscard]] qsizetype requestCount() const;
    void clearRequests();
    /**
     * Waits until at least `count` requests are recorded; false on time-out. On the server's own
     * thread it runs the event loop meanwhile, elsewhere it blocks.
     */
    bool waitForRequests(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    /** Demo mode logs one line per answer; route files may also seed demo data when it is on. */
    void setDemoMode(bool demo);
    [[nodiscard]] bool isDemoMode() const;

    /**
     * With it on, the handlers of GET requests run on a pool of worker threads, side by side as a real
     * server answers, and answer through their responder from there; every other method still runs on the
     * server's thread in arrival order. Token checks and the request record stay on the server's thread,
     * before the handler. A GET handler must then be safe beside other reads and the writes; one that is
     * not is kept on the server's thread with `keepOnServerThread`. Off by default, so tests see the
     * order they send.
     */
    void setConcurrentReads(bool on);
    [[nodiscard]] bool hasConcurrentReads() const;
    /** Runs the GET route of that pattern on the server's thread even with concurrent reads on. */
    void keepOnServerThread(const QString &pattern);

Q_SIGNALS:
    /** A request was recorded (emitted on the server's thread). */
    void requestRecorded();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kv::testserver
