#pragma once

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/util/errormodel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace kv {

class AlertPresenter;
class ScreenRequest;

namespace detail {
template <class> struct ScreenTaskValue;
template <class T> struct ScreenTaskValue<QCoro::Task<T>> {
    using type = T;
};
template <class T>
using ScreenValueHandler = std::conditional_t<std::is_void_v<T>, std::function<void()>,
    std::function<void(std::conditional_t<std::is_void_v<T>, int, T>)>>;
using ScreenFailureHandler = std::function<void(const std::exception_ptr &)>;
/** What one wait of a request gives: its value, or none after a failure (true or false for a task of void). */
template <class T> using ScreenStep = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

template <class T>
QCoro::Task<void> awaitScreenRequest(QPointer<ScreenRequest> request, QCoro::Task<T> task,
    ScreenValueHandler<T> onValue, ScreenFailureHandler onFailure);
template <class T> QCoro::Task<ScreenStep<T>> attemptScreenStep(QPointer<ScreenRequest> request, QCoro::Task<T> task);
} // namespace detail

/**
 * The one way a screen model sends a request: `busy` while it runs, the failure kept in `error` and shown
 * once, and the owner guarded. It is made with its owner (the screen model, its parent) and dies with it:
 * a request whose owner went meanwhile calls nobody. One request at a time: run() while busy sends
 * nothing and answers false, so a second tap cannot submit twice. A task that ends in CancellationError
 * (what it worked for is gone) ends the request quietly: no error, no alert, no handler.
 *
 * Failures show as the kit's error alert on the owner's presenter (closing it clears `error`), or through
 * the owner's own routine when it passes one; without either they are only kept in `error`.
 *
 * ```cpp
 * m_request.run([this] { return m_service->release(m_shiftId); }, [this] { Q_EMIT released(); });
 * ```
 *
 * A request of several waits is one coroutine of the owner that run() starts; each of its waits goes
 * through attempt(), which shows a failure and throws CancellationError once the owner is gone, so the
 * coroutine never touches a dead owner and needs no guard of its own.
 */
class ScreenRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen model makes its own request")

    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    /** The last failure's text as the user reads it; empty when there is none. */
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    /** What the running request works on, as its owner named it to runOn(); null when none runs. */
    Q_PROPERTY(QVariant subject READ subject NOTIFY subjectChanged)

public:
    /** How a failure reaches the user when the owner shows it itself. */
    using ShowFailure = std::function<void(const std::exception_ptr &error)>;

    /** A request of `owner` whose failures show as the kit's error alert on `alerts` (none: kept only). */
    explicit ScreenRequest(QObject *owner, AlertPresenter *alerts = nullptr);
    /** A request of `owner` whose failures go to `show`, once per failure. */
    ScreenRequest(QObject *owner, ShowFailure show);
    ~ScreenRequest() override;

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool hasError() const { return m_error.has_value(); }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] const std::optional<ErrorModel> &error() const { return m_error; }
    [[nodiscard]] const QVariant &subject() const { return m_subject; }
    Q_INVOKABLE void clearError();

    /**
     * Unless a request runs: marks busy, calls `makeTask` (which starts the request and gives its
     * QCoro::Task), and when the task ends while the owner lives calls `onValue` with its value (nothing
     * for a task of void) or, on failure, keeps the error, calls `onFailure` when given (the screen
     * settles its state) and then shows the error. `busy` is off before either is called, so a handler may
     * start the next request. The handlers run on the owner's thread only while it lives: they may use
     * `this`. False when a request was already running (nothing is made or sent).
     *
     * It takes the call that makes the task, not the task: a task starts at once, so a refused run must
     * not make it.
     */
    template <class MakeTask, class OnValue, class OnFailure = std::nullptr_t>
    bool run(MakeTask makeTask, OnValue onValue, OnFailure onFailure = nullptr)
    {
        return runOn(QVariant(), std::move(makeTask), std::move(onValue), std::move(onFailure));
    }

    /**
     * run() on one thing of the screen (say, the row it writes): `subject` names it while the request
     * runs, so the screen draws that thing busy from the request alone. It is null again, with `busy`
     * off, before the handlers are called. A refused run leaves the running request's subject.
     */
    template <class MakeTask, class OnValue = std::nullptr_t, class OnFailure = std::nullptr_t>
    bool runOn(QVariant subject, MakeTask makeTask, OnValue onValue = nullptr, OnFailure onFailure = nullptr)
    {
        using Task = std::invoke_result_t<MakeTask &>;
        using T = typename detail::ScreenTaskValue<Task>::type;
        if (!begin(std::move(subject)))
            return false;
        detail::ScreenValueHandler<T> valueHandler(std::move(onValue));
        detail::ScreenFailureHandler failureHandler;
        if constexpr (!std::is_same_v<OnFailure, std::nullptr_t>)
            failureHandler = std::move(onFailure);
        std::optional<Task> task;
        try {
            task.emplace(makeTask());
        } catch (...) {
            // A request that fails before it is sent fails as the request.
            finish(std::current_exception(), failureHandler);
            return true;
        }
        (void)detail::awaitScreenRequest<T>(
            QPointer<ScreenRequest>(this), std::move(*task), std::move(valueHandler), std::move(failureHandler));
        return true;
    }

    /** run() with nothing to do on success beyond ending the request. */
    template <class MakeTask> bool run(MakeTask makeTask)
    {
        using T = typename detail::ScreenTaskValue<std::invoke_result_t<MakeTask &>>::type;
        return run(std::move(makeTask), detail::ScreenValueHandler<T>());
    }

    /**
     * One wait of a longer request of the owner: the task's value, or none (false for a task of void) once
     * its failure was kept and shown. Throws CancellationError when the task was cancelled or the owner
     * went meanwhile, so the owner's coroutine ends there without touching it (run() ends such a request
     * quietly). Leaves `busy` to the run around it.
     */
    template <class T> [[nodiscard]] QCoro::Task<detail::ScreenStep<T>> attempt(QCoro::Task<T> task)
    {
        return detail::attemptScreenStep<T>(QPointer<ScreenRequest>(this), std::move(task));
    }

Q_SIGNALS:
    void busyChanged();
    void errorChanged();
    void subjectChanged();

private:
    template <class T>
    friend QCoro::Task<void> detail::awaitScreenRequest(QPointer<ScreenRequest> request, QCoro::Task<T> task,
        detail::ScreenValueHandler<T> onValue, detail::ScreenFailureHandler onFailure);
    template <class T>
    friend QCoro::Task<detail::ScreenStep<T>> detail::attemptScreenStep(
        QPointer<ScreenRequest> request, QCoro::Task<T> task);

    bool begin(QVariant subject);
    /** Ends the request: busy off; a failure is reported. */
    void finish(const std::exception_ptr &failure, const detail::ScreenFailureHandler &onFailure);
    /** Keeps a failure, hands it to `onFailure`, then shows it; a cancellation is none. */
    void report(const std::exception_ptr &failure, const detail::ScreenFailureHandler &onFailure);
    void setBusy(bool busy);
    void setSubject(QVariant subject);

    QPointer<AlertPresenter> m_alerts;
    ShowFailure m_show;
    std::optional<ErrorModel> m_error;
    QVariant m_subject;
    bool m_busy = false;
};

namespace detail {
template <class T>
QCoro::Task<void> awaitScreenRequest(
    QPointer<ScreenRequest> request, QCoro::Task<T> task, ScreenValueHandler<T> onValue, ScreenFailureHandler onFailure)
{
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr failure;
    try {
        // Scoped, so the finished task is gone before the handlers run.
        auto pending = std::move(task);
        if constexpr (std::is_void_v<T>) {
            co_await std::move(pending);
            value.emplace(true);
        } else {
            Value awaited = co_await std::move(pending);
            value.emplace(std::move(awaited));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!request)
        co_return; // the owner went, and its request with it: nobody to tell
    request->finish(failure, onFailure);
    if (failure || !onValue)
        co_return;
    if constexpr (std::is_void_v<T>)
        onValue();
    else
        onValue(std::move(*value));
}

template <class T> QCoro::Task<ScreenStep<T>> attemptScreenStep(QPointer<ScreenRequest> request, QCoro::Task<T> task)
{
    std::exception_ptr failure;
    try {
        auto pending = std::move(task);
        if constexpr (std::is_void_v<T>) {
            co_await std::move(pending);
            if (!request)
                throw CancellationError();
            co_return true;
        } else {
            T value = co_await std::move(pending);
            if (!request)
                throw CancellationError();
            co_return ScreenStep<T>(std::move(value));
        }
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!request)
        throw CancellationError();
    request->report(failure, {});
    co_return ScreenStep<T>{};
}
} // namespace detail

} // namespace kv
