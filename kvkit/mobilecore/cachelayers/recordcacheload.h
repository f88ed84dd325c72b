#pragma once

#include "mobilecore/cache/cacheable.h"

#include <QCoro/QCoroTask>

namespace kv {

/**
 * The cache-or-fetch steps of Cacheable::loadAsync, except that the cache file gets the record's own
 * JSON encoding instead of the server's body: for records whose encoding leaves out what must not
 * reach a file (a credential) or whose file holds the record as the app writes it. The memory copy
 * keeps the whole record.
 */
template <class Fetcher, class T>
QCoro::Task<T> loadKeepingRecord(Cacheable<Fetcher> &adopter, RefreshPolicy policy, LocalCache<T> &localCache,
    typename Cacheable<Fetcher>::NetworkRequest networkRequest)
{
    detail::requireNetworkPath();
    if (policy == RefreshPolicy::useCache) {
        auto cached = localCache.validatedStoreValue();
        if (cached)
            co_return std::move(*cached);
    }
    auto request = networkRequest();
    auto content = detail::contentOf(std::move(request));
    const QByteArray body = co_await std::move(content);
    T value = json::decode<T>(body);
    adopter.workQ().dispatchBarrier([cache = &localCache, value] { cache->save(value); });
    co_return value;
}

} // namespace kv
