#pragma once

#include "mobilecore/cache/cacheableerror.h"
#include "mobilecore/cache/localcache.h"
#include "mobilecore/cache/refreshpolicy.h"
#include "mobilecore/network/networkservice.h"
#include "mobilecore/network/response.h"
#include "mobilecore/util/serialworkqueue.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>

namespace kv {

/** What a load writes as the new cache file. */
enum class CacheFileContent { serverBody, record };

namespace detail {
/** Refuses at once when the device has no network path (CacheableError::noNetworkConnection). */
void requireNetworkPath();
/** Waits for the started request; a 204 or an empty body is CacheableError::noContent. */
QCoro::Task<QByteArray> contentOf(QCoro::Task<Response> request);
} // namespace detail

/**
 * What a cache layer adopts to load through the cache-or-fetch engine: its request service, its serial
 * work queue (where cache files are written) and a purge of its cached data. An adopter declares its work
 * queue after its LocalCache members, so the queue (which waits for pending writes when destroyed) goes
 * first.
 */
template <NetworkFetcher Fetcher> class Cacheable {
public:
    /** Starts one request and returns it running; the engine calls it at most once. */
    using NetworkRequest = std::function<QCoro::Task<Response>()>;

    virtual ~Cacheable() = default;

    [[nodiscard]] virtual const Fetcher &service() const = 0;
    [[nodiscard]] virtual SerialWorkQueue &workQ() = 0;
    virtual void purgeAll() = 0;

    /**
     * Answers from the cache file while it is valid, decodes and `policy` allows it; otherwise asks the
     * server. Refuses with CacheableError::noNetworkConnection when offline, even with a valid file.
     * The new file is written on workQ() after the value is returned: the server's body, or with
     * CacheFileContent::record the record's own encoding (for records whose encoding leaves out what must
     * not reach a file; the memory copy keeps the whole record). Throws CacheableError, the request's
     * error or json::DecodingError; the file is untouched on any failure.
     */
    // localCache is the calling layer's: a layer destroyed mid-load leaves it dangling. A known hazard,
    // fixed by the layers' ownership rework; until then the check is silenced here only.
    template <class T>
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
    [[nodiscard]] QCoro::Task<T> loadAsync(RefreshPolicy policy, LocalCache<T> &localCache,
        NetworkRequest networkRequest, CacheFileContent fileContent = CacheFileContent::serverBody)
    {
        detail::requireNetworkPath();
        if (policy == RefreshPolicy::useCache) {
            if (auto cached = localCache.validatedStoreValue())
                co_return std::move(*cached);
        }
        auto request = networkRequest();
        auto content = detail::contentOf(std::move(request));
        const QByteArray body = co_await std::move(content);
        T value = json::decode<T>(body);
        if (fileContent == CacheFileContent::record)
            workQ().dispatchBarrier([cache = &localCache, value] { cache->save(value); });
        else
            workQ().dispatchBarrier([cache = &localCache, body] { cache->save(body); });
        co_return value;
    }
};

} // namespace kv
