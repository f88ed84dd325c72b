#pragma once

#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/session/sessionpurgeable.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kv {

struct VoluntaryStandbyListDTO;
struct VSLValue;

/**
 * The signed-in employee's stores, preload count, voluntary stand-by and the store's employee id
 * lists. Cached loads throw CacheableError, the request's or the decoding error.
 */
class EmployeeCacheLayerProtocol : public SessionPurgeable {
public:
    using StandbyCompletion = std::function<void(std::optional<VSLValue>, std::exception_ptr)>;

    virtual ~EmployeeCacheLayerProtocol();

    /** Requests the stores, then the preload count; keeps both; throws the first error. */
    [[nodiscard]] virtual QCoro::Task<void> bootstrapEmpInfo() = 0;

    /** Store id (as the server writes it, decimal text) to store name. */
    [[nodiscard]] virtual LocalCache<std::map<QString, QString>> &storesCache() = 0;
    /** The pending preload pop-ups of the last bootstrap; 0 before one. */
    [[nodiscard]] virtual std::int64_t preloadsCount() const = 0;

    [[nodiscard]] virtual QCoro::Task<std::vector<VoluntaryStandbyListDTO>> loadVoluntaryStandbyList(
        RefreshPolicy policy)
        = 0;
    /** Employees whose shifts the signed-in user must not see. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::int64_t>> loadHiddenPeers(RefreshPolicy policy) = 0;
    /** Employees whose scheduling is inactive. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::int64_t>> loadScheduleInactivation(RefreshPolicy policy) = 0;
    /** Employees who need a regular schedule for the week of the store date text; not cached. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::int64_t>> loadRequireRegularScheduleEmployees(QString weekStart)
        = 0;
    /** Employees who need a good-faith estimate for the week of the store date text; not cached. */
    [[nodiscard]] virtual QCoro::Task<std::vector<std::int64_t>> loadRequireGFEEmployees(QString weekStart) = 0;

    /** The employee's current stand-by value, none when the server sends none; not cached. */
    [[nodiscard]] virtual QCoro::Task<std::optional<VSLValue>> voluntaryStandby() = 0;
    /** Sends the entry; throws the request's error. */
    [[nodiscard]] virtual QCoro::Task<void> updateVoluntaryStandby(VoluntaryStandbyListDTO value) = 0;
    /** As above; `completion` runs once on the main thread with the entry's optIn as current value, or the error. */
    virtual void updateVoluntaryStandby(VoluntaryStandbyListDTO value, StandbyCompletion completion) = 0;

    /** Forgets every cached value, in memory and on disk. */
    void purgeAll() override = 0;
};

} // namespace kv
