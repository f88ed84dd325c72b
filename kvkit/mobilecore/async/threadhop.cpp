/*
 * Carries coroutines and functions to their target thread. An awaited hop goes on in place when
 * await_ready() finds it already there; otherwise its resumption goes through post(), which uses
 * Qt's queued calls for the main thread or an object and a private pool for workers. A
 * thread-local flag, raised while a pool job runs, is how a worker recognises itself.
 */
#include "mobilecore/async/threadhop.h"

#include "mobilecore/async/cancellationerror.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace kv {

namespace {

thread_local bool runsKitWorkerJob = false;

// A pool of its own: worker jobs may wait on other queues and must not starve the application's global pool.
QThreadPool &kitWorkerPool()
{
    // Never deleted: QThreadPool's destructor waits for running jobs, which would hold up exit.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        // At least 8 threads: 2 cores give 8, 12 cores give 24.
        p->setMaxThreadCount(std::max(8, QThread::idealThreadCount() * 2));
        return p;
    }();
    return *pool;
}

void startOnKitWorker(std::function<void()> fn)
{
    kitWorkerPool().start([fn = std::move(fn)] {
        runsKitWorkerJob = true;
        fn();
        runsKitWorkerJob = false;
    });
}

} // namespace

namespace detail {

QObject *contextOfCurrentThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return app;
    // Made in, and destroyed with, the calling thread.
    thread_local const std::unique_ptr<QObject> own = std::make_unique<QObject>();
    return own.get();
}

bool onWorkerThread()
{
    return runsKitWorkerJob;
}

} // namespace detail

ThreadHop toMainThread()
{
    return {ThreadHop::Target::mainThread, nullptr};
}

ThreadHop toWorker()
{
    return {ThreadHop::Target::worker, nullptr};
}

ThreadHop toThreadOf(QObject *context)
{
    return {ThreadHop::Target::object, context};
}

bool ThreadHop::await_ready() const noexcept
{
    switch (m_target) {
    case Target::mainThread: {
        const QCoreApplication *app = QCoreApplication::instance();
        return !app || QThread::currentThread() == app->thread();
    }
    case Target::worker:
        return runsKitWorkerJob;
    case Target::object:
        // A null context counts as ready, so nothing is posted and await_resume() throws in the
        // awaiting coroutine; suspending instead would leave it unresumed, since post() drops the
        // function.
        return !m_context || QThread::currentThread() == m_context->thread();
    }
    return true;
}

void ThreadHop::await_suspend(std::coroutine_handle<> coroutine) const
{
    post([coroutine] { coroutine.resume(); });
}

void ThreadHop::await_resume() const
{
    if (m_target == Target::object && !m_context)
        throw CancellationError();
}

void ThreadHop::post(std::function<void()> fn) const
{
    switch (m_target) {
    case Target::mainThread:
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
        else
            fn(); // no application: nothing would ever run it later
        return;
    case Target::worker:
        startOnKitWorker(std::move(fn));
        return;
    case Target::object:
        // The queued call is discarded if the object is destroyed before its event loop delivers
        // it.
        if (m_context)
            QMetaObject::invokeMethod(m_context, std::move(fn), Qt::QueuedConnection);
        return;
    }
}

} // namespace kv
