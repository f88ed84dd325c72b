#pragma once

#include "mobilecore/network/authinjectorplugin.h"
#include "mobilecore/network/networkenvironment.h"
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
    {
        fetcher.environment()
    } -> std::convertible_to<const NetworkEnvironment &>;
};

/**
 * The usual way to get a ready Provider: default mappings over the environment's shared request data,
 * the environment's network manager, no stubbing, exactly one AuthInjectorPlugin bound to the session,
 * in-flight tracking off.
 */
template <RestTarget Target> class NetworkService {
public:
    using FetchTarget = Target;

    /** Throws std::invalid_argument when the environment has no network manager. */
    explicit NetworkService(
        const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache = {}, QObject *callbackQueue = nullptr)
        : m_network(network), m_provider(makeOptions(network, std::move(authCache), callbackQueue))
    {
    }

    [[nodiscard]] const Provider<Target> &provider() const { return m_provider; }
    /** What the provider was built with; the cache engine reads the network path from it. */
    [[nodiscard]] const NetworkEnvironment &environment() const { return m_network; }

private:
    static typename Provider<Target>::Options makeOptions(
        const NetworkEnvironment &network, std::weak_ptr<AuthSession> authCache, QObject *callbackQueue)
    {
        typename Provider<Target>::Options options;
        options.session = network.manager;
        options.sharedData = network.sharedData;
        options.nonFatalReporter = network.nonFatalReporter;
        options.callbackQueue = callbackQueue;
        options.plugins.push_back(std::make_shared<AuthInjectorPlugin>(std::move(authCache)));
        options.trackInflights = false;
        return options;
    }

    NetworkEnvironment m_network;
    Provider<Target> m_provider;
};

} // namespace kv
