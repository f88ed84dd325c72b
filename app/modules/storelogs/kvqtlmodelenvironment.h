#pragma once

#include "dto/account/kvperm.h"
#include "foundation/instant.h"

#include <QString>

namespace kv {

/** What the store-log model reads of the session's rights, the store's zone and the clock. */
class KVQTLModelEnvironment {
public:
    virtual ~KVQTLModelEnvironment();

    [[nodiscard]] virtual bool hasEmployeePermission(KV_PERM permission) = 0;
    [[nodiscard]] virtual bool hasClientPermission(KV_PERM permission) = 0;
    /** The store's time-zone name. */
    [[nodiscard]] virtual QString timeZoneName() = 0;
    [[nodiscard]] virtual Instant now() = 0;
};

} // namespace kv
