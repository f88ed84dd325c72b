#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace kv::testserver {

class TestServer;

/**
 * Runs a TestServer on a thread of its own, for tests whose client blocks the calling thread.
 * The server is made, set up and destroyed on that thread.
 */
class ServerThread {
public:
    using Setup = std::function<void(TestServer &)>;

    ServerThread();
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;
    /** Stops the thread; the server and its connections go with it. */
    ~ServerThread();

    /** Starts the thread, runs `setup` there (to add routes) and listens; false, with `errorString()`, on failure. */
    bool start(Setup setup = {}, quint16 port = 0);
    void stop();

    /**
     * The running server; null before `start()` and after `stop()`. From this thread use only its
     * thread-safe members: routes, tokens, the request record, port and addresses.
     */
    [[nodiscard]] TestServer *server() const;
    [[nodiscard]] QString errorString() const;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace kv::testserver
