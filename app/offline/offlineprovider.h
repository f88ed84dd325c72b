#pragma once

#include "mobilecore/network/networkenvironment.h"
#include "mobilecore/network/networkloggerplugin.h"
#include "mobilecore/network/provider.h"
#include "offline/offlineplugin.h"

#include <functional>
#include <memory>
#include <vector>

namespace kv {

class AuthSession;
class RequestQueueStore;

/** What every offline-capable provider of one session shares. */
struct OfflineProviderSettings {
    NetworkEnvironment environment;
    std::weak_ptr<AuthSession> session;
    std::shared_ptr<RequestQueueStore> store; ///< none: the queue could not be opened
    std::function<void()> offlineBroken; ///< told when a write fails that cannot be kept
};

/** The request logger of the offline writes: redacting always, headers and bodies only in debug builds. */
[[nodiscard]] std::shared_ptr<RequestPlugin> offlineRequestLogger();

/**
 * A provider for one write: the offline plugin first (it stores the write under `context`), then the
 * logger, then `plugins`.
 */
template <RestTarget Target>
[[nodiscard]] Provider<Target> makeOfflineProvider(const OfflineProviderSettings &settings, NetworkQueueContext context,
    std::vector<std::shared_ptr<RequestPlugin>> plugins = {})
{
    typename Provider<Target>::Options options;
    options.session = settings.environment.manager;
    options.sharedData = settings.environment.sharedData;
    options.nonFatalReporter = settings.environment.nonFatalReporter;
    options.plugins.push_back(
        std::make_shared<OfflinePlugin>(settings.store, settings.session, std::move(context), settings.offlineBroken));
    options.plugins.push_back(offlineRequestLogger());
    for (auto &plugin : plugins)
        options.plugins.push_back(std::move(plugin));
    return Provider<Target>(std::move(options));
}

} // namespace kv
