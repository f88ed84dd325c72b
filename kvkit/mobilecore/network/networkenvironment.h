#pragma once

#include <memory>

class QNetworkAccessManager;

namespace kv {

class NonFatalReporter;
class ReachabilityBridge;
class SharedDataSource;

/**
 * What every request of a process shares, built once by whoever builds the object graph (the app's
 * main, an extension executable, a test) and passed to every provider, service and cache layer: the
 * one network manager (with its cookie jar), the shared request data the targets read (server
 * address and basic headers), the device's network path and where non-fatal failures are reported.
 * The kit reads none of these from anywhere else. The objects must outlive everything built with them.
 */
struct NetworkEnvironment {
    NetworkEnvironment() = default;
    NetworkEnvironment(QNetworkAccessManager *manager, std::shared_ptr<const SharedDataSource> sharedData,
        ReachabilityBridge *reachability = nullptr, std::shared_ptr<NonFatalReporter> nonFatalReporter = nullptr)
        : manager(manager)
        , sharedData(std::move(sharedData))
        , reachability(reachability)
        , nonFatalReporter(std::move(nonFatalReporter))
    {
    }

    QNetworkAccessManager *manager = nullptr;
    std::shared_ptr<const SharedDataSource> sharedData;
    /** None: nothing refuses a request for want of a network path. */
    ReachabilityBridge *reachability = nullptr;
    /** None: non-fatal failures go to the network log. */
    std::shared_ptr<NonFatalReporter> nonFatalReporter;
};

} // namespace kv
