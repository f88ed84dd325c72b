#pragma once

// A signed-in session against the loopback server with the routes the data caches load from, the
// module data cache built on it, what its alerts and analytics record, and a clock tests move on.

#include "app/services/olderroadharness.h"
#include "recordingdatacacheenvironment.h"

#include "datacache/kvdatacache.h"
#include "datacache/kvqtldatacache.h"
#include "foundation/deviceenvironment.h"
#include "kvkit/mobilecore/session/awaittask.h"
#include "testserver/routes/routes.h"
#include "services/kvwebclienthost.h"
#include "testserver/testserver.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace kv::test {

class DataCacheHarness : public OlderRoadHarness {
public:
    DataCacheHarness() : clock(withMovableClock())
    {
        testserver::registerLogBookRoutes(server);
        testserver::registerLibraryRoutes(server);
        testserver::registerAvailabilityRoutes(server);
        testserver::registerDataCacheRoutes(server);
        testserver::registerTimeOffRequestRoutes(server);
        // The task lists' employees are served with the store log's.
        testserver::registerStoreLogRoutes(server);
        testserver::registerPunchEditRoutes(server);
        testserver::registerApprovalRoutes(server);
        testserver::registerOlderTradeRoutes(server);
        testserver::registerOlderShiftRoutes(server);
        testserver::registerMessageRoutes(server);
        testserver::registerAvailabilityCalendarRoutes(server);
        testserver::registerRequestRoutes(server);
        testserver::registerAutoRequestRoutes(server);
        testserver::registerReportRoutes(server);
        clients = std::make_unique<KVWebClientHost>(context, &center);
        KVDataCache::Dependencies deps;
        deps.services = context;
        deps.webClients = clients.get();
        deps.center = &center;
        cache = std::make_unique<KVDataCache>(std::move(deps), environment);
        center.observe(QStringLiteral("KVAppDidCleanCachedData"), &center,
            [this](const Notification &n) { cleanedNotifications.push_back(n); });
    }

    /** Moves the cache's clock (and the session's) on. */
    void advance(double seconds) { *offset += seconds; }

    /** The requests to `path` since the last clearRequests(). */
    [[nodiscard]] qsizetype countAt(const QString &path) const { return requestsAt(path).size(); }

    std::shared_ptr<RecordingDataCacheEnvironment> environment = std::make_shared<RecordingDataCacheEnvironment>();
    bool &reachable = environment->reachable;
    std::vector<std::pair<QString, QString>> &shownAlerts = environment->shownAlerts;
    std::vector<std::pair<QString, QVariantMap>> &tracked = environment->tracked;
    std::vector<Notification> cleanedNotifications;
    int &schedulePurges = environment->schedulePurges;
    std::shared_ptr<double> offset = std::make_shared<double>(0);
    ScopedDeviceEnvironment clock;
    std::unique_ptr<KVWebClientHost> clients;
    std::unique_ptr<KVDataCache> cache;

private:
    [[nodiscard]] DeviceEnvironment withMovableClock() const
    {
        DeviceEnvironment environment = DeviceEnvironment::system();
        // A clock that stands still between moves, so "exactly the age" is exact. It starts at the clock in force,
        // so that a moment a test pins for the device and the server together holds here too.
        environment.clock = [offset = offset, start = Instant::now()] { return start.addingSeconds(*offset); };
        return environment;
    }
};

} // namespace kv::test
