/*
 * Supplies the steps of a cached load that need no record type: a check for a network path before
 * anything else, then the wait that turns a response into a body or an error.
 */
#include "mobilecore/cache/cacheable.h"

#include "reachability/reachabilitybridge.h"

namespace kv::detail {

void requireNetworkPath(const ReachabilityBridge *reachability)
{
    // A null bridge counts as having a path, so the load goes on.
    if (reachability && !reachability->isReachable())
        throw CacheableError(CacheableError::noNetworkConnection);
}

QCoro::Task<QByteArray> contentOf(QCoro::Task<Response> request)
{
    const Response response = co_await std::move(request);
    if (response.statusCode == 204 || response.data.isEmpty())
        throw CacheableError(CacheableError::noContent);
    co_return response.data;
}

void throwUnsharedAdopter()
{
    throw std::logic_error("a cache-or-fetch adopter must be owned by a std::shared_ptr");
}

} // namespace kv::detail
