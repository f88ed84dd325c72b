/*
 * Runs jobs in order on a shared thread pool. dispatch appends to a mutex-guarded deque and starts
 * a drain on the pool only when none is active; the drain pops jobs one by one until the deque is
 * empty. runAndWait builds on dispatch and blocks on a local condition variable. The running drain
 * shares ownership of State, so State can outlive the queue object.
 */
#include "mobilecore/util/serialworkqueue.h"

#include <QLoggingCategory>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <mutex>

Q_LOGGING_CATEGORY(lcWorkQueue, "kv.mobilecore.workqueue")

namespace kv {

namespace {
// A pool of its own: jobs may wait on other queues, and must not starve the application's global pool.
QThreadPool &workerPool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        // At least eight threads, since a job blocked in another queue's sync holds its thread
        // while that queue needs one as well.
        p->setMaxThreadCount(std::max(8, QThread::idealThreadCount() * 2));
        return p;
    }();
    return *pool;
}

// Identifies the queue whose job this thread is running, so isCurrent needs no lock.
thread_local const void *currentQueueState = nullptr;
} // namespace

struct SerialWorkQueue::State {
    QString label;
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool draining = false;

    // Runs on a pool thread until the queue is empty; only one drain runs per queue at a time.
    static void drain(const std::shared_ptr<State> &self)
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(self->mutex);
                if (self->jobs.empty()) {
                    // Cleared under the same lock as the empty check, so a concurrent dispatch
                    // either has its job seen here or starts a new drain.
                    self->draining = false;
                    self->idle.notify_all();
                    return;
                }
                job = std::move(self->jobs.front());
                self->jobs.pop_front();
            }
            // The lock is released by now, so the job may dispatch to its own queue.
            currentQueueState = self.get();
            try {
                job();
            } catch (const std::exception &e) {
                qCWarning(lcWorkQueue) << "job on" << self->label << "failed:" << e.what();
            } catch (...) {
                qCWarning(lcWorkQueue) << "job on" << self->label << "failed";
            }
            currentQueueState = nullptr;
        }
    }
};

SerialWorkQueue::SerialWorkQueue(QString label) : m_label(std::move(label)), m_state(std::make_shared<State>())
{
    m_state->label = m_label;
}

SerialWorkQueue::~SerialWorkQueue()
{
    if (isCurrent()) {
        // Destroyed by one of its own jobs: the remaining jobs still run, the pool keeps the state alive.
        return;
    }
    std::unique_lock lock(m_state->mutex);
    m_state->idle.wait(lock, [this] { return !m_state->draining && m_state->jobs.empty(); });
}

void SerialWorkQueue::dispatch(std::function<void()> job)
{
    if (!job)
        return;
    bool start = false;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->jobs.push_back(std::move(job));
        if (!m_state->draining) {
            m_state->draining = true;
            start = true;
        }
    }
    if (start)
        workerPool().start([state = m_state] { State::drain(state); });
}

bool SerialWorkQueue::isCurrent() const
{
    return currentQueueState == m_state.get();
}

void SerialWorkQueue::runAndWait(const std::function<void()> &job)
{
    if (isCurrent()) {
        job();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    std::exception_ptr failure;
    dispatch([&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // Notifying under the lock keeps the waiter from returning and destroying these locals
        // before notify_all has finished.
        const std::lock_guard lock(doneMutex);
        done = true;
        doneSignal.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kv
