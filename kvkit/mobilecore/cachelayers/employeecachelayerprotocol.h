#pragma once

#include "mobilecore/cache/localcache.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <map>

namespace kv {

/** The signed-in employee's stores and pending preload count. */
class EmployeeCacheLayerProtocol {
public:
    virtual ~EmployeeCacheLayerProtocol();

    /** Requests the stores, then the preload count; keeps both; throws the first error. */
    [[nodiscard]] virtual QCoro::Task<void> bootstrapEmpInfo() = 0;

    /** Store id (as the server writes it, decimal text) to store name. */
    [[nodiscard]] virtual LocalCache<std::map<QString, QString>> &storesCache() = 0;
    /** The pending preload pop-ups of the last bootstrap; 0 before one. */
    [[nodiscard]] virtual std::int64_t preloadsCount() const = 0;

    /** Forgets every cached value, in memory and on disk. */
    virtual void purgeAll() = 0;
};

} // namespace kv
