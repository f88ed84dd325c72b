#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class KVRequestOperationQueue;

/**
 * A unit of background work of the older screens: the work starts in `executionBlock` and reports its
 * end exactly once through `completeOperationWithSuccess`, from any thread. `copyBlock` makes the fresh
 * operation that replaces this one after a failure.
 */
class KVAsynchronousNetworkOperation : public std::enable_shared_from_this<KVAsynchronousNetworkOperation> {
public:
    KVAsynchronousNetworkOperation() = default;
    KVAsynchronousNetworkOperation(const KVAsynchronousNetworkOperation &) = delete;
    KVAsynchronousNetworkOperation &operator=(const KVAsynchronousNetworkOperation &) = delete;
    virtual ~KVAsynchronousNetworkOperation() = default;

    std::function<void()> executionBlock;
    std::function<std::shared_ptr<KVAsynchronousNetworkOperation>()> copyBlock;
    /** Set by the queue when the operation is added; a caller may take the success reaction over later. */
    std::function<void()> successBlock;
    std::function<void()> failureBlock;
    std::uint64_t priority = 0;

    /** Reports the end of the work; only the first report of a started operation counts. */
    void completeOperationWithSuccess(bool success);
    void cancel();

    [[nodiscard]] bool isExecuting() const { return m_executing; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

private:
    friend class KVRequestOperationQueue;
    void start();
    void finishOnQueueThread(bool success);

    bool m_executing = false;
    bool m_finished = false;
    bool m_cancelled = false;
    QPointer<KVRequestOperationQueue> m_queue;
};

/**
 * Runs network operations one at a time in the order they were added. A failure suspends the queue and
 * puts a fresh copy of the failed operation in its place; the copy runs after `retryFailedOperations`
 * and is dropped by `clear`. Owned and driven from one thread; work reports back on any thread and
 * is handed over without waiting, so the reporting thread is never blocked.
 */
class KVRequestOperationQueue final : public QObject {
    Q_OBJECT

public:
    enum class State : unsigned { idle = 0, retrying = 1, suspendedAfterFailure = 2 };

    explicit KVRequestOperationQueue(QObject *parent = nullptr);
    ~KVRequestOperationQueue() override;

    void addOperation(std::shared_ptr<KVAsynchronousNetworkOperation> operation);
    void addOperations(const std::vector<std::shared_ptr<KVAsynchronousNetworkOperation>> &operations);
    void retryFailedOperations();
    void clear();

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] std::uint64_t currentPriority() const { return m_currentPriority; }
    [[nodiscard]] bool isSuspended() const { return m_suspended; }
    /** An operation is waiting or running (a suspended retry copy counts). */
    [[nodiscard]] bool hasUnsavedOperation() const { return m_running || !m_waiting.empty(); }

Q_SIGNALS:
    /** The queue ran dry. */
    void drained();

private:
    friend class KVAsynchronousNetworkOperation;
    void assignBlocksToOperation(const std::shared_ptr<KVAsynchronousNetworkOperation> &operation);
    void operationSucceeded();
    void operationFailed(const std::shared_ptr<KVAsynchronousNetworkOperation> &failed);
    void operationFinished(const KVAsynchronousNetworkOperation *operation);
    void scheduleNext();
    void startNext();

    std::deque<std::shared_ptr<KVAsynchronousNetworkOperation>> m_waiting;
    std::shared_ptr<KVAsynchronousNetworkOperation> m_running;
    State m_state = State::idle;
    std::uint64_t m_currentPriority = 0;
    bool m_suspended = false;
    bool m_startScheduled = false;
};

} // namespace kv
