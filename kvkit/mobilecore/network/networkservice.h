#pragma once

#include "mobilecore/network/authinjectorplugin.h"
#include "mobilecore/network/provider.h"

#include <concepts>
#include <memory>

namespace kv {

class AuthSession;

/** Anything that holds a Provider for one target type (every cache layer's service). */
template <class F>
concept NetworkFetcher = requires(const F &fetcher) {
    typename F::FetchTarget;
    {
        fetcher.provider()
    } -> std::convertible_to<const Provider<typename F::FetchTarget> &>;
};

/**
 * The usual way to get a ready Provider: default mappings, no stubbing, exactly
 * one AuthInjectorPlugin bound to the session, in-flight tracking off.
 */
template <RestTarget Target> class NetworkService {
public:
    using FetchTarget = Target;

    /** `session` null: the request layer's default network manager. */
    explicit NetworkService(std::weak_ptr<AuthSession> authCache = {}, QObject *callbackQueue = nullptr,
        QNetworkAccessManager *session = nullptr)
        : m_provider(makeOptions(std::move(authCache), callbackQueue, session))
    {
    }

    [[nodiscard]] const Provider<Target> &provider() const { return m_provider; }

private:
    static typename Provider<Target>::Options makeOptions(
        std::weak_ptr<AuthSession> authCache, QObject *callbackQueue, QNetworkAccessManager *session)
    {
        typename Provider<Target>::Options options;
        options.session = session;
        options.callbackQueue = callbackQueue;
        options.plugins.push_back(std::make_shared<AuthInjectorPlugin>(std::move(authCache)));
        options.trackInflights = false;
        return options;
    }

    Provider<Target> m_provider;
};

} // namespace kv
