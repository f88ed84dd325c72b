#pragma once

#include "mobilecore/async/completion.h"
#include "mobilecore/network/providercore.h"
#include "mobilecore/network/resttarget.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace kv {

/**
 * The typed-target request layer: turns a case of `Target` into an endpoint and a
 * request, runs the plugins and the transfer, and reports a response of any
 * status or its own error. Cheap to copy; copies share one core.
 */
template <RestTarget Target> class RequestProvider {
public:
    using EndpointClosure = std::function<Endpoint(const Target &)>;
    using StubClosure = std::function<StubBehavior(const Target &)>;

    struct Options {
        EndpointClosure endpointClosure; ///< empty: defaultEndpointMapping over `sharedData`
        ProviderCore::RequestClosure requestClosure; ///< empty: defaultRequestMapping
        StubClosure stubClosure; ///< empty: never stub
        QNetworkAccessManager *session = nullptr; ///< required: the network manager every request goes through
        /** The server address and basic headers the default endpoint mapping reads. */
        std::shared_ptr<const SharedDataSource> sharedData;
        QObject *callbackQueue = nullptr; ///< empty: the main thread
        std::vector<std::shared_ptr<RequestPlugin>> plugins;
        bool trackInflights = false;
        std::shared_ptr<NonFatalReporter> nonFatalReporter; ///< empty: the network log
    };

    explicit RequestProvider(Options options = {})
        : m_endpointClosure(options.endpointClosure ? std::move(options.endpointClosure)
                                                    : defaultMapping(std::move(options.sharedData)))
        , m_stubClosure(std::move(options.stubClosure))
        , m_core(ProviderCore::create({std::move(options.requestClosure), options.session, options.callbackQueue,
              std::move(options.plugins), options.trackInflights, std::move(options.nonFatalReporter)}))
    {
    }

    /**
     * Sends the case; `completion` runs once, on the provider's callback queue (or the main thread). Call it
     * from a thread that runs an event loop.
     */
    void request(Target target, std::function<void(RequestResult)> completion) const
    {
        // The result never throws: the request layer's own failures are part of it.
        completeWhenDone(
            result(std::move(target)),
            [completion = std::move(completion)](
                std::optional<RequestResult> result, std::exception_ptr) { completion(std::move(*result)); },
            m_core->callbackThread());
    }

    /** The outcome of the case, resuming the caller on its own thread. */
    [[nodiscard]] QCoro::Task<RequestResult> result(Target target) const { return m_core->result(prepare(target)); }

    /** The case resolved against the shared request data, as the request would carry it. */
    [[nodiscard]] Endpoint endpoint(const Target &target) const { return m_endpointClosure(target); }

    [[nodiscard]] const std::shared_ptr<ProviderCore> &core() const { return m_core; }

    /** Resolves the case now, on the caller's thread; a failure travels with the call. */
    [[nodiscard]] PreparedCall prepare(const Target &target) const
    {
        PreparedCall call;
        call.target = targetTypeInfo<Target>();
        try {
            call.endpoint = m_endpointClosure(target);
            call.target = targetInfo(target, *call.endpoint);
        } catch (...) {
            call.buildError = std::current_exception();
            call.endpoint.reset();
        }
        if (m_stubClosure)
            call.stub = m_stubClosure(target);
        return call;
    }

private:
    static EndpointClosure defaultMapping(std::shared_ptr<const SharedDataSource> shared)
    {
        return
            [shared = std::move(shared)](const Target &target) { return defaultEndpointMapping(target, shared.get()); };
    }

    EndpointClosure m_endpointClosure;
    StubClosure m_stubClosure;
    std::shared_ptr<ProviderCore> m_core;
};

} // namespace kv
