/*
 * Supplies the punch-edit web page with its token, its data reload and its way onward, all drawn
 * from objects handed in at construction. The reload answers through a callback when the cache has
 * finished, and the onward step runs at most once.
 */
#include "main/wiring/graphpuncheditswebpageenvironment.h"

#include "datacache/kvdatacache.h"
#include "dto/account/authenticateddto.h"
#include "mobilecore/async/completion.h"
#include "mobilecore/session/authcachelayer.h"

#include <QCoro/QCoroTask>

#include <utility>

namespace kv {

GraphPunchEditsWebPageEnvironment::GraphPunchEditsWebPageEnvironment(
    std::shared_ptr<AuthCacheLayer> session, KVDataCache *cache, std::function<void()> completion)
    : m_session(std::move(session)), m_cache(cache), m_completion(std::move(completion))
{
    Q_ASSERT(m_cache);
}

GraphPunchEditsWebPageEnvironment::~GraphPunchEditsWebPageEnvironment() = default;

std::optional<QString> GraphPunchEditsWebPageEnvironment::authorization()
{
    return sessionAccessToken(m_session.get());
}

void GraphPunchEditsWebPageEnvironment::reloadPunchEdits(std::function<void()> done)
{
    // The callback ignores both the result and the exception, so a failed load calls `done` just
    // as a good one does.
    completeWhenDone(m_cache->loadPunchEditsWithRefresh(KVDataCacheRefreshPolicy::always),
        [done = std::move(done)](std::optional<KVDataCacheLoadResult>, const std::exception_ptr &) { done(); });
}

// The exchange empties the member before the step is called, so a second or re-entrant call finds
// nothing to run.
void GraphPunchEditsWebPageEnvironment::completion()
{
    // Let go of the step once it has gone on.
    if (const std::function<void()> done = std::exchange(m_completion, {}))
        done();
}

} // namespace kv
