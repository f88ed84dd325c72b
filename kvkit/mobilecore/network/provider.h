#pragma once

#include "dto/coding/json.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/network/requestprovider.h"
#include "mobilecore/network/responsefilter.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace kv {

namespace detail {
/** The raw result with the status filter applied; throws the transport error, the request layer's error or KVBasicError. */
QCoro::Task<Response> filteredResponse(QCoro::Task<RequestResult> pending);
/** The raw result unfiltered; throws only the transport error or the request layer's error. */
QCoro::Task<Response> unfilteredResponse(QCoro::Task<RequestResult> pending);
QCoro::Task<void> droppedResponse(QCoro::Task<Response> pending);
/** Throws SessionEndedError for the request layer's word that the session has ended. */
void throwSessionEnded(const RequestLayerError &error);
/** Records a body that did not decode as a non-fatal report ("path", "baseURL"); no reporter: the log. */
void logDecodingError(const json::DecodingError &error, const TargetInfo &target, NonFatalReporter *reporter);

template <class T>
T decodeBody(const QByteArray &body, const TargetInfo &target, const std::shared_ptr<ProviderCore> &core)
{
    try {
        return json::decode<T>(body);
    } catch (const json::DecodingError &error) {
        logDecodingError(error, target, core->nonFatalReporter());
        throw;
    }
}
} // namespace detail

/**
 * The one road by which the newer code talks to the REST server: sends a case of
 * `Target` through its request provider, checks the status and, when asked,
 * decodes the body. Asynchronous forms throw TransportError, RequestLayerError,
 * KVBasicError or json::DecodingError, and SessionEndedError for a refused token
 * the session could not renew; they resume the caller on its own thread.
 * Every request runs under the transfer rules of guardedTransfer (redirects, the
 * manager's time-out and answer size cap). Cheap to copy.
 */
template <RestTarget Target> class Provider {
public:
    using Options = typename RequestProvider<Target>::Options;

    explicit Provider(Options options = {}) : m_provider(std::move(options)) {}

    [[nodiscard]] const RequestProvider<Target> &provider() const { return m_provider; }

    /** The response of a 2xx answer. */
    [[nodiscard]] QCoro::Task<Response> asyncRequest(Target target) const
    {
        return detail::filteredResponse(m_provider.result(std::move(target)));
    }

    /** The body of a 2xx answer decoded as T; a body that does not decode is reported, then thrown. */
    template <class T> [[nodiscard]] QCoro::Task<T> asyncRequest(Target target) const
    {
        PreparedCall call = m_provider.prepare(target);
        TargetInfo info = call.target;
        return decoded<T>(
            detail::filteredResponse(m_provider.core()->result(std::move(call))), std::move(info), m_provider.core());
    }

    /** The response of any status; throws only transport and request-layer failures. */
    [[nodiscard]] QCoro::Task<Response> asyncRequestWithoutFilterResponse(Target target) const
    {
        return detail::unfilteredResponse(m_provider.result(std::move(target)));
    }

    /** As asyncRequest, dropping the response. */
    [[nodiscard]] QCoro::Task<void> postAsyncRequest(Target target) const
    {
        return detail::droppedResponse(asyncRequest(std::move(target)));
    }

    /**
     * Callback form of the typed request: `completion` runs once, on the callback
     * queue of the provider (or the main thread), with a value or an error: the
     * request layer's error as it is, KVBasicError, or the decoding error. Call it
     * from a thread that runs an event loop.
     */
    template <class T>
    void request(Target target, std::function<void(std::optional<T>, std::exception_ptr)> completion) const
    {
        PreparedCall call = m_provider.prepare(target);
        TargetInfo info = call.target;
        const auto core = m_provider.core();
        completeWhenDone(layerDecoded<T>(core->result(std::move(call)), std::move(info), core), std::move(completion),
            core->callbackThread());
    }

private:
    template <class T>
    static QCoro::Task<T> decoded(QCoro::Task<Response> pending, TargetInfo info, std::shared_ptr<ProviderCore> core)
    {
        const Response response = co_await std::move(pending);
        co_return detail::decodeBody<T>(response.data, info, core);
    }

    // As decoded(), with a failure of the request layer handed on as it is.
    template <class T>
    static QCoro::Task<T> layerDecoded(
        QCoro::Task<RequestResult> pending, TargetInfo info, std::shared_ptr<ProviderCore> core)
    {
        RequestResult result = co_await std::move(pending);
        if (auto *failure = std::get_if<RequestLayerError>(&result)) {
            detail::throwSessionEnded(*failure);
            throw *failure;
        }
        const Response response = filterResponse(std::get<Response>(std::move(result)));
        co_return detail::decodeBody<T>(response.data, info, core);
    }

    RequestProvider<Target> m_provider;
};

} // namespace kv
