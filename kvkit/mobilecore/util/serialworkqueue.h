#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace kv {

/**
 * A labelled serial queue of plain jobs: they run one after another, in the order they were handed in,
 * on a thread of the kit's worker pool (never the caller's). Owners such as the cache layers write their
 * files here. Destroying the queue waits until every job already handed in has run, so no write is lost.
 */
class SerialWorkQueue {
public:
    explicit SerialWorkQueue(QString label);
    ~SerialWorkQueue();
    SerialWorkQueue(const SerialWorkQueue &) = delete;
    SerialWorkQueue &operator=(const SerialWorkQueue &) = delete;

    [[nodiscard]] const QString &label() const { return m_label; }

    /** Appends a job and returns at once. An exception leaving the job is logged and dropped. */
    void dispatch(std::function<void()> job);
    /** On a serial queue a barrier job is an ordinary job; kept so callers can say what they mean. */
    void dispatchBarrier(std::function<void()> job) { dispatch(std::move(job)); }

    /**
     * Runs the job on the queue after everything handed in before it and waits for it, passing on its
     * result or exception. Called from a job of this same queue it runs in place instead of waiting for
     * itself. The job must not need the waiting thread (for example its event loop) to finish.
     */
    template <class F> auto sync(F &&job) -> std::invoke_result_t<F &>
    {
        using R = std::invoke_result_t<F &>;
        if constexpr (std::is_void_v<R>) {
            runAndWait([&job] { job(); });
        } else {
            std::optional<R> result;
            runAndWait([&job, &result] { result.emplace(job()); });
            return std::move(*result);
        }
    }

    /** True while the calling thread runs a job of this queue. */
    [[nodiscard]] bool isCurrent() const;

private:
    struct State;
    void runAndWait(const std::function<void()> &job);

    QString m_label;
    std::shared_ptr<State> m_state;
};

} // namespace kv
