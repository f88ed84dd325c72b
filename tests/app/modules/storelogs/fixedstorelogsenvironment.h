#pragma once

#include "storelogs/kvqtlmodelenvironment.h"
#include "storelogs/storelogsenvironment.h"

#include <optional>
#include <set>

namespace kv::test {

/** The store-log screens' and model's environment as a test pins it: rights, zone and clock; no user or viewer. */
class FixedStoreLogsEnvironment final : public StoreLogsEnvironment, public KVQTLModelEnvironment {
public:
    KVQTLHelper::User user() override { return {}; }
    bool openWithDesktop(const QUrl &) override { return false; }
    bool photosEnabled() override { return false; }
    void logStoreLogsViewed() override { ++pageViews; }
    bool hasEmployeePermission(KV_PERM) override { return employeeRights; }
    bool hasClientPermission(KV_PERM permission) override { return clientRights.contains(permission); }
    QString timeZoneName() override { return zone; }
    Instant now() override { return clock.value_or(Instant::now()); }

    /** Every employee right, or none. */
    bool employeeRights = false;
    std::set<KV_PERM> clientRights;
    QString zone;
    /** The system clock when not pinned. */
    std::optional<Instant> clock;
    /** How often the module's page view was logged. */
    int pageViews = 0;
};

} // namespace kv::test
