#include "testserver/serverthread.h"

#include "testserver/testserver.h"

#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <exception>

namespace kv::testserver {

class ServerThread::Worker final : public QThread {
public:
    Worker(Setup setup, quint16 port) : m_setup(std::move(setup)), m_port(port) {}

    ~Worker() override
    {
        quit();
        wait();
    }

    /** Blocks until the server listens (or has failed to). */
    bool waitUntilReady()
    {
        m_ready.acquire();
        return m_server.load() != nullptr;
    }

    [[nodiscard]] TestServer *server() const { return m_server.load(); }
    [[nodiscard]] QString errorString() const { return m_errorString; }

protected:
    void run() override
    {
        {
            TestServer server;
            try {
                if (m_setup)
                    m_setup(server);
            } catch (const std::exception &e) {
                // Thrown on this thread it would end the process; report it to the starter instead.
                m_errorString = QString::fromUtf8(e.what());
                m_ready.release();
                return;
            }
            if (!server.listen(m_port)) {
                m_errorString = server.errorString();
                m_ready.release();
                return;
            }
            m_server = &server;
            m_ready.release();
            exec();
            m_server = nullptr;
        }
    }

private:
    Setup m_setup;
    quint16 m_port;
    QSemaphore m_ready;
    std::atomic<TestServer *> m_server{nullptr};
    QString m_errorString; // written before m_ready is released, read after it is acquired
};

ServerThread::ServerThread() = default;

ServerThread::~ServerThread()
{
    stop();
}

bool ServerThread::start(Setup setup, quint16 port)
{
    stop();
    m_worker = std::make_unique<Worker>(std::move(setup), port);
    m_worker->start();
    return m_worker->waitUntilReady();
}

void ServerThread::stop()
{
    m_worker.reset();
}

TestServer *ServerThread::server() const
{
    return m_worker ? m_worker->server() : nullptr;
}

QString ServerThread::errorString() const
{
    return m_worker ? m_worker->errorString() : QString();
}

} // namespace kv::testserver
