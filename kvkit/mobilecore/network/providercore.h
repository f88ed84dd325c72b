#pragma once

#include "mobilecore/async/threadhop.h"
#include "mobilecore/network/endpoint.h"
#include "mobilecore/network/requestplugin.h"

#include <QCoro/QCoroFwd>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QObject;

namespace kv {

class NonFatalReporter;
enum class RedirectRule;

/** Whether a request is answered from the target's sample data instead of the network. */
enum class StubBehavior { never, immediate };

/** One target case ready to go: its endpoint (or why it could not be made), what plugins see, the stub rule. */
struct PreparedCall {
    std::optional<Endpoint> endpoint;
    std::exception_ptr buildError; ///< set when the endpoint could not be made
    TargetInfo target;
    StubBehavior stub = StubBehavior::never;
};

/**
 * The untyped part of a Provider: request mapping, plugins, in-flight tracking and
 * the transfer over the one network manager. Every step after the endpoint runs on
 * the manager's thread, whichever thread sends.
 */
class ProviderCore : public std::enable_shared_from_this<ProviderCore> {
public:
    using RequestClosure = std::function<UrlRequest(const Endpoint &)>;
    using Completion = std::function<void(RequestResult)>;

    struct Settings {
        RequestClosure requestClosure; ///< empty: defaultRequestMapping
        QNetworkAccessManager *session = nullptr; ///< required: the network manager every request goes through
        QObject *callbackQueue = nullptr; ///< empty: the application's main thread
        std::vector<std::shared_ptr<RequestPlugin>> plugins;
        bool trackInflights = false;
        std::shared_ptr<NonFatalReporter> nonFatalReporter; ///< empty: the network log
    };

    /** Throws std::invalid_argument without a network manager: the request layer has none of its own. */
    [[nodiscard]] static std::shared_ptr<ProviderCore> create(Settings settings);
    ~ProviderCore();
    ProviderCore(const ProviderCore &) = delete;
    ProviderCore &operator=(const ProviderCore &) = delete;

    /** Sends the call; `completion` runs exactly once, on the manager's thread. */
    void send(PreparedCall call, Completion completion);

    /** The result of the call, resuming the awaiting coroutine on its own thread (which must run an event loop). */
    [[nodiscard]] QCoro::Task<RequestResult> result(PreparedCall call);

    /** Where the callback forms call back: the callback queue's thread, or the main thread when none was given. */
    [[nodiscard]] ThreadHop callbackThread() const;

    [[nodiscard]] const std::vector<std::shared_ptr<RequestPlugin>> &plugins() const { return m_plugins; }
    [[nodiscard]] bool tracksInflights() const { return m_trackInflights; }
    /** Where a body that does not decode is reported; none: the network log. */
    [[nodiscard]] NonFatalReporter *nonFatalReporter() const { return m_nonFatalReporter.get(); }

private:
    explicit ProviderCore(Settings settings);
    struct Inflight;
    QCoro::Task<void> perform(PreparedCall call, Completion completion);
    QCoro::Task<RequestResult> transfer(
        UrlRequest request, QByteArray sampleData, StubBehavior stub, RedirectRule redirects);
    void finish(
        const QByteArray &inflightKey, const TargetInfo &target, RequestResult result, const Completion &completion);

    RequestClosure m_requestClosure;
    QPointer<QNetworkAccessManager> m_session;
    QPointer<QObject> m_callbackQueue;
    bool m_hasCallbackQueue = false;
    std::vector<std::shared_ptr<RequestPlugin>> m_plugins;
    bool m_trackInflights = false;
    std::unique_ptr<Inflight> m_inflight;
    std::shared_ptr<NonFatalReporter> m_nonFatalReporter;
};

} // namespace kv
