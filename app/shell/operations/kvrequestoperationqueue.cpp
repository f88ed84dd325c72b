#include "shell/operations/kvrequestoperationqueue.h"

#include "shell/shelllog.h"

#include <QThread>

namespace kv {

void KVAsynchronousNetworkOperation::start()
{
    if (m_cancelled) {
        m_finished = true;
        return;
    }
    m_executing = true;
    if (executionBlock)
        executionBlock();
    else
        completeOperationWithSuccess(true);
}

void KVAsynchronousNetworkOperation::completeOperationWithSuccess(bool success)
{
    KVRequestOperationQueue *queue = m_queue.data();
    if (queue && QThread::currentThread() != queue->thread()) {
        // Handed to the queue's thread without waiting: the reporting thread goes on at once.
        QMetaObject::invokeMethod(
            queue, [self = shared_from_this(), success] { self->finishOnQueueThread(success); }, Qt::QueuedConnection);
        return;
    }
    finishOnQueueThread(success);
}

void KVAsynchronousNetworkOperation::finishOnQueueThread(bool success)
{
    if (!m_executing || m_finished)
        return;
    // Keep this operation alive while the blocks run: the queue drops it when it finishes.
    const auto self = shared_from_this();
    if (m_cancelled) {
        // A cleared queue no longer cares how the work ended: a late failure must not suspend it again.
    } else if (success) {
        if (successBlock)
            successBlock();
    } else if (failureBlock) {
        failureBlock();
    }
    m_finished = true;
    m_executing = false;
    if (KVRequestOperationQueue *queue = m_queue.data())
        queue->operationFinished(this);
}

void KVAsynchronousNetworkOperation::cancel()
{
    m_cancelled = true;
}

KVRequestOperationQueue::KVRequestOperationQueue(QObject *parent) : QObject(parent)
{
}

KVRequestOperationQueue::~KVRequestOperationQueue() = default;

void KVRequestOperationQueue::assignBlocksToOperation(const std::shared_ptr<KVAsynchronousNetworkOperation> &operation)
{
    operation->m_queue = this;
    const std::weak_ptr<KVAsynchronousNetworkOperation> weak = operation;
    QPointer<KVRequestOperationQueue> queue(this);
    operation->successBlock = [queue] {
        if (queue)
            queue->operationSucceeded();
    };
    operation->failureBlock = [queue, weak] {
        const auto failed = weak.lock();
        if (queue && failed)
            queue->operationFailed(failed);
    };
}

void KVRequestOperationQueue::addOperation(std::shared_ptr<KVAsynchronousNetworkOperation> operation)
{
    if (!operation)
        return;
    operation->priority = m_currentPriority;
    assignBlocksToOperation(operation);
    ++m_currentPriority;
    m_waiting.push_back(std::move(operation));
    scheduleNext();
}

void KVRequestOperationQueue::addOperations(
    const std::vector<std::shared_ptr<KVAsynchronousNetworkOperation>> &operations)
{
    for (const auto &operation : operations)
        addOperation(operation);
}

void KVRequestOperationQueue::retryFailedOperations()
{
    m_state = State::retrying;
    m_suspended = false;
    scheduleNext();
}

void KVRequestOperationQueue::clear()
{
    for (const auto &operation : m_waiting)
        operation->cancel();
    m_waiting.clear();
    if (m_running)
        m_running->cancel();
    m_suspended = false;
    m_state = State::idle;
    m_currentPriority = 0;
}

void KVRequestOperationQueue::operationSucceeded()
{
    m_state = State::idle;
}

void KVRequestOperationQueue::operationFailed(const std::shared_ptr<KVAsynchronousNetworkOperation> &failed)
{
    m_suspended = true;
    m_state = State::suspendedAfterFailure;
    std::shared_ptr<KVAsynchronousNetworkOperation> fresh = failed->copyBlock ? failed->copyBlock() : nullptr;
    if (!fresh) {
        // Work that cannot be repeated is lost; the rest waits for retry or clear like after any failure.
        qCCritical(lcShell, "a queued operation failed and cannot be copied for a retry; it is dropped");
        return;
    }
    fresh->priority = failed->priority;
    assignBlocksToOperation(fresh);
    // The copy takes the failed operation's place ahead of its followers.
    m_waiting.push_front(std::move(fresh));
}

void KVRequestOperationQueue::operationFinished(const KVAsynchronousNetworkOperation *operation)
{
    if (m_running.get() != operation)
        return;
    m_running.reset();
    scheduleNext();
}

void KVRequestOperationQueue::scheduleNext()
{
    if (m_startScheduled || m_running || m_suspended)
        return;
    m_startScheduled = true;
    // Work never starts inside the caller's add or retry: it begins on the next turn of the event loop.
    QMetaObject::invokeMethod(
        this, [this] { startNext(); }, Qt::QueuedConnection);
}

void KVRequestOperationQueue::startNext()
{
    m_startScheduled = false;
    while (!m_running && !m_suspended && !m_waiting.empty()) {
        auto next = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (next->isCancelled())
            continue;
        m_running = next;
        next->start();
        if (next->isFinished() && m_running == next)
            m_running.reset();
    }
    if (!m_running && m_waiting.empty())
        Q_EMIT drained();
}

} // namespace kv
