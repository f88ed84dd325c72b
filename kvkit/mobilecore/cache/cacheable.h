#pragma once

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/async/serialqueue.h"
#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/response.h"

#include <QByteArray>
#include <QDateTime>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kv {

class ReachabilityBridge;

/** What a load writes as the new cache file. */
enum class CacheFileContent { serverBody, record };

namespace detail {
/** Refuses at once when the path monitor says the device has no network path (CacheableError::noNetworkConnection). */
void requireNetworkPath(const ReachabilityBridge *reachability);
/** Waits for the started request; a 204 or an empty body is CacheableError::noContent. */
QCoro::Task<QByteArray> contentOf(QCoro::Task<Response> request);
/** The adopter asked to load is not owned by a std::shared_ptr. */
[[noreturn]] void throwUnsharedAdopter();
} // namespace detail

/**
 * What a cache layer adopts to load through the cache-or-fetch engine: its request service, its serial
 * work queue (where cache files are written) and a purge of its cached data. An adopter is owned by a
 * std::shared_ptr (the engine holds it weakly while a load waits for the server) and declares its work
 * queue after its LocalCache members, so the queue, which waits for pending writes when destroyed, goes
 * first.
 */
template <NetworkFetcher Fetcher> class Cacheable : public std::enable_shared_from_this<Cacheable<Fetcher>> {
public:
    /** Starts one request and returns it running; the engine calls it at most once, before it first waits. */
    using NetworkRequest = std::function<QCoro::Task<Response>()>;

    virtual ~Cacheable() = default;

    [[nodiscard]] virtual const Fetcher &service() const = 0;
    [[nodiscard]] virtual SerialQueue &workQ() = 0;
    virtual void purgeAll() = 0;

    /**
     * Answers from the cache file while it is valid, decodes and `policy` allows it; otherwise asks the
     * server. Refuses with CacheableError::noNetworkConnection when the service's network environment
     * reports no path, even with a valid file.
     * The new file is written on workQ() after the value is returned: the server's body, or with
     * CacheFileContent::record the record's own encoding (for records whose encoding leaves out what must
     * not reach a file; the memory copy keeps the whole record). Throws CacheableError, the request's
     * error or json::DecodingError; the file is untouched on any failure.
     *
     * `localCache` belongs to this adopter. The load keeps nothing of the adopter alive: when the adopter
     * is destroyed while the server is asked, the load writes nothing and throws CancellationError. A
     * completion form that must answer anyway holds the adopter until it has answered.
     */
    template <class T>
    [[nodiscard]] QCoro::Task<T> loadAsync(RefreshPolicy policy, LocalCache<T> &localCache,
        NetworkRequest networkRequest, CacheFileContent fileContent = CacheFileContent::serverBody)
    {
        // Not owning: the cache lives exactly as long as the adopter, which the load checks after waiting.
        std::shared_ptr<LocalCache<T>> cache(std::shared_ptr<LocalCache<T>>(), &localCache);
        return load<T>(owner(), std::move(cache), policy, std::move(networkRequest), fileContent);
    }

    /** The same for a cache that belongs to someone else; the load holds it until its file is written. */
    template <class T>
    [[nodiscard]] QCoro::Task<T> loadAsync(RefreshPolicy policy, std::shared_ptr<LocalCache<T>> localCache,
        NetworkRequest networkRequest, CacheFileContent fileContent = CacheFileContent::serverBody)
    {
        return load<T>(owner(), std::move(localCache), policy, std::move(networkRequest), fileContent);
    }

private:
    std::weak_ptr<Cacheable> owner()
    {
        std::weak_ptr<Cacheable> self = this->weak_from_this();
        if (self.expired())
            detail::throwUnsharedAdopter();
        return self;
    }

    // Everything it uses after waiting is a parameter held by value, and the adopter is checked first.
    template <class T>
    static QCoro::Task<T> load(std::weak_ptr<Cacheable> owner, std::shared_ptr<LocalCache<T>> cache,
        RefreshPolicy policy, NetworkRequest networkRequest, CacheFileContent fileContent)
    {
        detail::requireNetworkPath(lockOrCancel(owner)->service().environment().reachability);
        if (policy == RefreshPolicy::useCache) {
            if (auto cached = cache->validatedStoreValue())
                co_return std::move(*cached);
        }
        auto request = networkRequest();
        networkRequest = nullptr; // what it captured may belong to the adopter
        auto content = detail::contentOf(std::move(request));
        QByteArray body;
        std::exception_ptr failure;
        try {
            body = co_await std::move(content);
        } catch (...) {
            failure = std::current_exception();
        }
        // Whatever the server said, an adopter gone meanwhile ends the load here.
        const auto adopter = lockOrCancel(owner);
        if (failure)
            std::rethrow_exception(failure);
        T value = json::decode<T>(body);
        // Known at once: a caller showing when the data was fetched asks before the queued write lands. The
        // system's clock, as the file's modification time that takes over from this note is.
        cache->noteAnswered(QDateTime::currentDateTimeUtc());
        // Held until the file is written, as records of the cache's own: the caller may change its value.
        auto held = std::make_shared<const T>(detail::CacheCopy<T>::copy(value));
        cache->hold(held);
        // The queue outlives none of the adopter's caches and waits for its jobs, so `cache` is safe there.
        if (fileContent == CacheFileContent::record)
            adopter->workQ().dispatchBarrier([cache, held] { cache->save(*held); });
        else
            adopter->workQ().dispatchBarrier([cache, body] { cache->save(body); });
        co_return value;
    }
};

} // namespace kv
